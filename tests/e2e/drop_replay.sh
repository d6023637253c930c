#!/usr/bin/env bash
# A recording dropped on the game's window as a file manager drops it (XDND, which Wine hands
# the window as WM_DROPFILES): RECORDING plays beside the playback controls, and the picture
# goes to SCREENSHOT_DIR (dropped-playing.png); "Stop" takes the controls away, and a text file
# dropped then is refused in the "Replay" message box. Needs DISPLAY and the Wine environment of
# the test command, xdotool, ImageMagick and python3-xlib.
# Usage: drop_replay.sh EXE SCREENSHOT_DIR RUNNER SCREEN_TOOL IDENTITY RECORDING
set -euo pipefail
EXE=$1
OUT=$2
RUN=$(realpath "$3")
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/game_window.sh"
load_screen "$RUN" "$4"
load_identity "$5"
RECORDING=$6
rm -rf "$OUT"
mkdir -p "$OUT"

PID=""
finish() { if [ -n "$PID" ]; then kill "$PID" 2>/dev/null || true; fi; }
trap finish EXIT
fail() {
    echo "FAIL: $*"
    import -window root "$OUT/at-failure.png" 2>/dev/null || true
    exit 1
}

# The dropped files lie in a folder of their own, as a player's downloads would.
cp "$RECORDING" "$OUT/shared.replay"
printf 'Classifica\r\n' >"$OUT/notes.txt"

"$RUN" "$EXE" &
PID=$!
wait_until 30 game_window_up "$PID" || fail "no game window"
wait_until 10 client_sized "$WIN" || fail "the client area is not 640 x 480"
wait_until 20 all_drawn || fail "the window was not painted"
MAIN=$WIN
# On the middle of the field.
DROP_X=$((CX + VORBIN_FIELD_X + VORBIN_CELL * 15 / 2))
DROP_Y=$((CY + VORBIN_FIELD_Y + VORBIN_CELL * 15 / 2))
drop() { /usr/bin/python3 "$HERE/xdnd_drop.py" "$MAIN" "$DROP_X" "$DROP_Y" "$@"; }

drop "$OUT/shared.replay" || fail "the window did not take the drop"
playback_up() { find_window "^${VORBIN_PLAYBACK_CAPTION}\$"; }
wait_until 10 playback_up || fail "the dropped recording brought no playback controls"
PB=$WIN
sleep 2 # a little of the game, and the verdict under the controls
eval "$(xdotool getwindowgeometry --shell "$PB" | sed 's/^/PB_/')"
client_origin "$MAIN"
right=$((PB_X + PB_WIDTH))
import -window root -crop "$((right - X))x${HEIGHT}+${X}+${Y}" +repage "$OUT/dropped-playing.png"
PB_BORDER=$(((PB_WIDTH - VORBIN_PLAYBACK_W) / 2))
PB_CX=$((PB_X + PB_BORDER))
PB_CY=$((PB_Y + PB_HEIGHT - VORBIN_PLAYBACK_H - PB_BORDER))
xdotool mousemove 0 0 mousemove "$((PB_CX + VORBIN_PLAYBACK_STOP_X))" "$((PB_CY + VORBIN_PLAYBACK_STOP_Y))" \
    click 1 mousemove 0 0
playback_gone() { ! xdotool search --onlyvisible --name "^${VORBIN_PLAYBACK_CAPTION}\$" >/dev/null 2>&1; }
wait_until 10 playback_gone || fail "Stop did not take the controls away"

# A file that holds no recording: the message box names why, and nothing plays.
drop "$OUT/notes.txt" || fail "the window did not take the second drop"
refused() { find_window "^Replay\$"; }
wait_until 10 refused || fail "no message box for a text file"
import -window root "$OUT/dropped-refused.png"
xdotool windowfocus --sync "$WIN" 2>/dev/null && xdotool key Return 2>/dev/null || true
WIN=$MAIN
quit_with_yes "$PID" || fail "the game did not quit"
PID=""
echo "drop_replay: the dropped recording played; a text file was refused"
