#!/usr/bin/env bash
# The download as a player gets it: unpacks the zip into an empty folder, starts its
# vorbin.exe, waits for the main window and its first paint, then leaves with "Chiudi" and
# Yes and expects exit code 0. Needs DISPLAY and the Wine environment of the test command.
# Usage: zip_smoke.sh ZIP RUNNER SCREEN_TOOL IDENTITY (the Windows build's vorbin-screen and
# generated/vorbin_identity.txt)
set -euo pipefail
ZIP=$1
RUN=$(realpath "$2")
. "$(dirname "$0")/game_window.sh"
load_screen "$RUN" "$3"
load_identity "$4"

DIR=$(mktemp -d /tmp/vorbin-zip.XXXXXX)
PID=""
finish() {
    if [ -n "$PID" ]; then kill "$PID" 2>/dev/null || true; fi
    rm -rf "$DIR"
}
trap finish EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

unzip -q "$ZIP" -d "$DIR"
[ "$(cd "$DIR" && ls | LC_ALL=C sort | tr '\n' ' ')" = "LEGGIMI.txt vorbin.exe " ] \
    || fail "the zip holds $(ls "$DIR"), not LEGGIMI.txt and vorbin.exe"

(cd "$DIR" && exec "$RUN" ./vorbin.exe) &
PID=$!
wait_until 30 game_window_up "$PID" || fail "no game window"
wait_until 10 client_sized "$WIN" || fail "the client area is not 640 x 480"
wait_until 20 all_drawn || fail "the window was not painted"
quit_with_yes "$PID" || fail "leaving with Chiudi and Yes"
PID=""
echo "PASS: $(basename "$ZIP") runs from its folder and ends with exit code 0"
