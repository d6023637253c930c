#!/usr/bin/env bash
# Watching recordings in the built game, as a person would (Wine + Xvfb, xdotool): the idle
# screen is IDLE_PICTURE pixel for pixel but for the menu bar's row. A counted game (the
# autoplayer's ten levels, played by the Windows runner and kept as the window keeps its own:
# its line in Classifica.txt, its recording in Replay) is then in "Classifica": Alt+C opens the
# menu and Enter on its first line plays that game beside the playback controls: P holds the
# field still, "Passo" moves it on, at 8x it plays to its end ("Passo" greyed), and that end is
# the one "Inizio" and "+10 s" clicked to the end land on, pixel for pixel; "Stop" takes the
# controls away; "Apri replay..." opens RECORDING (the committed recording whose bytes every
# build's runner writes, the browser's included) through the system's open dialog, and it
# plays. Screenshots go to SCREENSHOT_DIR (menu-classifica.png, playback-paused.png). Needs
# DISPLAY and the Wine environment of the test command, xdotool and ImageMagick. The game's
# leaderboard folder is set aside meanwhile.
# Usage: watch_replay.sh EXE SCREENSHOT_DIR RUNNER SCREEN_TOOL IDENTITY IDLE_PICTURE RECORDING
#        SIM (SIM: the Windows build's vorbin-sim)
set -euo pipefail
EXE=$1
OUT=$2
RUN=$(realpath "$3")
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/game_window.sh"
load_screen "$RUN" "$4"
load_identity "$5"
IDLE=$6
RECORDING=$7
SIM=$8
rm -rf "$OUT"
mkdir -p "$OUT"

score_folder "$RUN"
case $SCORE in */"$VORBIN_APP_NAME"/Score) ;; *) echo "FAIL: no leaderboard folder ($SCORE)"; exit 1 ;; esac
KEPT=""
PID=""
finish() {
    if [ -n "$PID" ]; then kill "$PID" 2>/dev/null || true; fi
    rm -rf "$SCORE"
    if [ -n "$KEPT" ]; then mv "$KEPT" "$SCORE"; fi
}
trap finish EXIT
fail() {
    echo "FAIL: $*"
    import -window root "$OUT/at-failure.png" 2>/dev/null || true
    exit 1
}
if [ -e "$SCORE" ]; then
    KEPT="$SCORE.kept-$$"
    mv "$SCORE" "$KEPT"
fi

"$RUN" "$EXE" &
PID=$!
wait_until 30 game_window_up "$PID" || fail "no game window"
wait_until 10 client_sized "$WIN" || fail "the client area is not 640 x 480"
wait_until 20 all_drawn || fail "the window was not painted"
MAIN=$WIN

shot() { import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$OUT/$1.png"; }
# A client rectangle (WxH+X+Y) of the main window, as $OUT/NAME.png.
crop() {
    local box=${2%%+*} rest=${2#*+}
    import -window root -crop "${box}+$((CX + ${rest%%+*}))+$((CY + ${rest#*+}))" +repage \
        "$OUT/$1.png"
}
same() { [ "$(compare -metric AE "$OUT/$1.png" "$OUT/$2.png" null: 2>&1)" = 0 ]; }
field_box="$((VORBIN_CELL * 15))x$((VORBIN_CELL * 15))+$VORBIN_FIELD_X+$VORBIN_FIELD_Y"
# For comparing ends: the field short of the score boxes' frames, which overlap its last two
# pixel columns (whichever was painted last shows there), and the score box inside its frame.
score_box=${VORBIN_SCORE%%+*}
score_at=${VORBIN_SCORE#*+}
score_inside="$((${score_box%x*} - 6))x$((${score_box#*x} - 6))+$((${score_at%+*} + 3))+$((${score_at#*+} + 3))"
field_short="$((${score_at%+*} - VORBIN_FIELD_X))x$((VORBIN_CELL * 15))+$VORBIN_FIELD_X+$VORBIN_FIELD_Y"
focus_main() { xdotool windowfocus --sync "$MAIN" 2>/dev/null || true; }

# --- The idle screen: the picture, but for the menu bar's row (Wine's caption ends 22 pixels
# down, the client area begins at TOP), which now holds "Classifica" too.
without_menu_bar() { convert "$1" -fill black -draw "rectangle 0,22 $((WIDTH - 1)),$((TOP - 1))" "$2"; }
without_menu_bar "$IDLE" "$OUT/idle-expected.png"
idle_as_pictured() {
    shot idle
    without_menu_bar "$OUT/idle.png" "$OUT/idle-shown.png"
    same idle-shown idle-expected
}
wait_until 10 idle_as_pictured \
    || fail "the idle screen differs from $IDLE outside the menu bar: $(compare -metric AE \
        "$OUT/idle-shown.png" "$OUT/idle-expected.png" null: 2>&1) pixels"

# --- A counted game on the leaderboard, with its recording.
mkdir -p "$SCORE/Replay"
saved=$(printf 'autoplay\nsavereplay %s AUTO\n' "$("$RUN" winepath -w "$SCORE/Replay" | tr -d '\r')" \
    | "$RUN" "$SIM" | tr -d '\r' | grep ' -> ') || fail "the runner did not save its game"
LINE=${saved%% -> *}
printf '%s\r\n' "$LINE" >"$SCORE/Classifica.txt"
echo "the line: $LINE"
WIN=$MAIN
client_origin "$WIN"

# --- "Classifica": its first line, Enter plays it.
focus_main
xdotool key alt+c
sleep 1
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$OUT/menu-classifica.png"
xdotool key Return
playback_up() { find_window "^${VORBIN_PLAYBACK_CAPTION}\$"; }
wait_until 10 playback_up || fail "Rivedi did not bring the playback controls"
PB=$WIN
eval "$(xdotool getwindowgeometry --shell "$PB" | sed 's/^/PB_/')"
PB_BORDER=$(((PB_WIDTH - VORBIN_PLAYBACK_W) / 2))
PB_CX=$((PB_X + PB_BORDER))
PB_CY=$((PB_Y + PB_HEIGHT - VORBIN_PLAYBACK_H - PB_BORDER))
[ "$PB_X" -ge $((X + WIDTH - 1)) ] || fail "the controls stand over the main window ($PB_X)"
# A click on a control of the playback form; the pointer leaves at once, so that no tip stands
# over the controls or in the pictures.
press() {
    xdotool mousemove 0 0 mousemove "$((PB_CX + $1))" "$((PB_CY + $2))" click 1 mousemove 0 0
}
WIN=$MAIN

# It plays; a minute on ("+10 s" five times), P holds the field still; "Passo" moves it on.
crop start-field "$field_box"
sleep 2
crop going-field "$field_box"
same start-field going-field && fail "the recording does not play"
for _ in 1 2 3 4 5; do press "$VORBIN_PLAYBACK_FORWARD_X" "$VORBIN_PLAYBACK_FORWARD_Y"; done
focus_main
xdotool key p
# On a busy machine the window may still be painting the seeks' field: paused, it settles.
settled() {
    crop paused-1 "$field_box"
    sleep 0.5
    crop paused-0 "$field_box"
    same paused-0 paused-1
}
wait_until 10 settled || fail "the field never stood still after P"
sleep 2
crop paused-2 "$field_box"
same paused-1 paused-2 || fail "the field moved while the playback was paused"
right=$((PB_X + PB_WIDTH))
import -window root -crop "$((right - X))x${HEIGHT}+${X}+${Y}" +repage "$OUT/playback-paused.png"
stepped() {
    press "$VORBIN_PLAYBACK_STEP_X" "$VORBIN_PLAYBACK_STEP_Y"
    sleep 0.2
    crop stepped "$field_box"
    ! same paused-2 stepped
}
wait_until 15 stepped || fail "Passo did not move the field"
sleep 1
crop stepped-later "$field_box"
same stepped stepped-later || fail "the playback went on by itself after a step"

# At 8x, going on, it plays to its end, where "Passo" is greyed: the end "Inizio" and "+10 s"
# to the end land on too.
pb_crop() {
    local box=${2%%+*} rest=${2#*+}
    import -window root -crop "${box}+$((PB_CX + ${rest%%+*}))+$((PB_CY + ${rest#*+}))" +repage \
        "$OUT/$1.png"
}
ends() {
    crop "$1-message" "$VORBIN_MESSAGE"
    crop "$1-score" "$score_inside"
    crop "$1-field" "$field_short"
}
crop start-score "$score_inside"
press "$VORBIN_PLAYBACK_FASTEST_X" "$VORBIN_PLAYBACK_FASTEST_Y"
press "$VORBIN_PLAYBACK_PAUSE_X" "$VORBIN_PLAYBACK_PAUSE_Y"
sleep 0.3
pb_crop step-going "$VORBIN_PLAYBACK_STEP_BOX" # without the focus, which went on with the clicks
at_the_end() { pb_crop step-now "$VORBIN_PLAYBACK_STEP_BOX"; ! same step-now step-going; }
wait_until 90 at_the_end || fail "the playback did not reach its end"
sleep 0.5
ends played
same played-score start-score && fail "the score at the end is the score at the start"
press "$VORBIN_PLAYBACK_PAUSE_X" "$VORBIN_PLAYBACK_PAUSE_Y" # paused, so that only seeks move it
press "$VORBIN_PLAYBACK_RESTART_X" "$VORBIN_PLAYBACK_RESTART_Y"
sleep 0.5
ends restarted
same restarted-field played-field && fail "Inizio did not go back to the start"
sought() {
    press "$VORBIN_PLAYBACK_FORWARD_X" "$VORBIN_PLAYBACK_FORWARD_Y"
    sleep 0.1
    ends sought
    same sought-message played-message && same sought-score played-score \
        && same sought-field played-field
}
wait_until 60 sought || fail "+10 s to the end lands elsewhere than the straight play"
echo "Rivedi: played to its end; +10 s lands on the same end"
press "$VORBIN_PLAYBACK_STOP_X" "$VORBIN_PLAYBACK_STOP_Y"
playback_gone() { ! playback_up; }
wait_until 10 playback_gone || fail "Stop left the playback controls up"

# --- "Apri replay...": the system's open dialog, the file typed in, and it plays.
WIN=$MAIN
focus_main
xdotool key alt+c
sleep 0.5
xdotool key a
dialog_up() { find_window "^Apri replay\$"; }
wait_until 10 dialog_up || fail "Apri replay... did not open the open dialog"
xdotool windowfocus --sync "$WIN" 2>/dev/null || true
xdotool type --delay 10 "$("$RUN" winepath -w "$RECORDING" | tr -d '\r')"
xdotool key Return
wait_until 10 playback_up || fail "the chosen recording did not play"
WIN=$MAIN
crop opened-score "$VORBIN_SCORE"
scored() { crop later-score "$VORBIN_SCORE"; ! same opened-score later-score; }
press "$VORBIN_PLAYBACK_FASTEST_X" "$VORBIN_PLAYBACK_FASTEST_Y"
wait_until 30 scored || fail "the opened recording does not play"
echo "Apri replay...: $(basename "$RECORDING") plays"
press "$VORBIN_PLAYBACK_STOP_X" "$VORBIN_PLAYBACK_STOP_Y"
wait_until 10 playback_gone || fail "Stop left the playback controls up"

WIN=$MAIN
client_origin "$WIN"
quit_with_yes "$PID" || fail "leaving with Chiudi and Yes"
PID=""
echo "PASS"
