#!/usr/bin/env bash
# One game across the editions. A counted game is played in the Windows build's real window
# under Wine + Xvfb, with clicks and keys sent by xdotool (window_player.js steers from the
# screen), and saved with the name "WINE"; the game then leaves with "Chiudi" and Yes. The
# leaderboard line and the recording it saved are then played back by the native runner, the
# node runner and the page, which must all end as the window did, and `verify` must confirm
# the line (replay_everywhere.js).
# Needs DISPLAY and the Wine environment of the test command (WINEPREFIX, VORBIN_WINE), the
# browser edition built (build/web-site, or VORBIN_WEB_SITE) and its test packages.
# Usage: windows_game_replayed.sh EXE RUNNER SCREEN_TOOL NATIVE_SIM NODE_SIM OUT IDENTITY
# (RUNNER: the Wine runner; SCREEN_TOOL: the Windows build's vorbin-screen; NATIVE_SIM and
# NODE_SIM: the runner built natively and as vorbin-sim.js; OUT: a folder for what the game
# left: the window's last field, its leaderboard folder and screenshots; IDENTITY: the
# Windows build's generated/vorbin_identity.txt, which names the window and its folder).
set -euo pipefail
EXE=$1
RUN=$(realpath "$2")
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../e2e/game_window.sh"
load_screen "$RUN" "$3"
load_identity "$7"
NATIVE_SIM=$4
NODE_SIM=$5
OUT=$6
rm -rf "$OUT"
mkdir -p "$OUT"

# The game keeps its leaderboard in the user's local application data, in a folder named
# after it. One found there is set aside for the game and put back afterwards.
score_folder "$RUN"
KEPT=""
PID=""
finish() {
    if [ -n "$PID" ]; then kill "$PID" 2>/dev/null || true; fi
    if [ -n "$KEPT" ]; then rm -rf "$SCORE" && mv "$KEPT" "$SCORE"; fi
}
trap finish EXIT
fail() {
    echo "FAIL: $*"
    [ -d "$SCORE" ] && cp -r "$SCORE" "$OUT/Score-at-failure" 2>/dev/null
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

export VORBIN_FIELD_X VORBIN_FIELD_Y VORBIN_CELL VORBIN_PLAY VORBIN_PLAY_X VORBIN_PLAY_Y \
    VORBIN_NAME_CAPTION
node "$HERE/window_player.js" "$WIN" "$CX" "$CY" >"$OUT/window.json" || fail "no counted game"
echo "the window's game: $(grep -o '"games":[0-9]*' "$OUT/window.json" | cut -d: -f2) game(s) played, the name form shows"
import -window root "$OUT/game-over.png"

# The name, typed into the name form as a player would, then Enter.
find_window "^${VORBIN_NAME_CAPTION}\$" || fail "the name form went away"
named() {
    [ -s "$SCORE/Classifica.txt" ] && [ -n "$(ls "$SCORE/Replay" 2>/dev/null)" ] && return 0
    # A form that has only just appeared may not take the keys yet: while it is there, clear
    # the box (it holds ten characters at most) and type the name again.
    if find_window "^${VORBIN_NAME_CAPTION}\$"; then
        xdotool windowfocus --sync "$WIN" 2>/dev/null && xdotool key --repeat 10 BackSpace \
            && xdotool type --delay 30 WINE && xdotool key Return || true
    fi
    return 1
}
FORM_WIN=$WIN
VORBIN_POLL_SECONDS=1 wait_until 20 named || fail "no line and recording after the name was given"
main_window || fail "the main window is gone"
[ "$WIN" != "$FORM_WIN" ] || fail "the main window is gone"
client_origin "$WIN"
quit_with_yes "$PID" || fail "leaving with Chiudi and Yes"
PID=""
cp -r "$SCORE" "$OUT/Score"

node "$HERE/replay_everywhere.js" "$OUT" "$NATIVE_SIM" "$NODE_SIM" || exit 1
echo "PASS: a game played in the window is replayed alike by both runners and the page"
