#!/usr/bin/env bash
# Measures the built game under Wine + Xvfb: time from process start to the first paint of
# the main window, CPU use while idle and while playing (30 s each), and peak memory, all of
# the one process it starts.
# Usage: tools/measure-game.sh [path/to/vorbin.exe]   (run after the test command)
# VORBIN_SCREEN_TOOL names the vorbin-screen.exe that tells where the window's elements stand,
# VORBIN_IDENTITY_TXT the identity file that names the window (default: those of build/win64).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
EXE=${1:-$ROOT/build/win64/mainform/vorbin.exe}
SCREEN_TOOL=${VORBIN_SCREEN_TOOL:-$ROOT/build/win64/tools/screen/vorbin-screen.exe}
IDENTITY=${VORBIN_IDENTITY_TXT:-$ROOT/build/win64/generated/vorbin_identity.txt}
SECONDS_EACH=${VORBIN_MEASURE_SECONDS:-30}
. tools/wine-common.sh
. tests/e2e/game_window.sh
[ -f "$EXE" ] || { echo "no $EXE: run tools/test-all.sh first" >&2; exit 1; }
[ -f "$SCREEN_TOOL" ] || { echo "no $SCREEN_TOOL: run tools/test-all.sh first" >&2; exit 1; }
load_identity "$IDENTITY" || { echo "run tools/test-all.sh first" >&2; exit 1; }

PREFIX=${VORBIN_TEST_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/vorbin/wine-test}
vorbin_wine_env "$PREFIX"
# A wineserver left from an earlier run would keep its desktop on an old display.
if "$VORBIN_WINESERVER" -k 2>/dev/null; then "$VORBIN_WINESERVER" -w 2>/dev/null || true; fi
vorbin_wine_prefix "$PREFIX"
PID=""
XVFB=""
cleanup() {
    if [ -n "$PID" ]; then kill "$PID" 2>/dev/null || true; fi
    "$VORBIN_WINESERVER" -k 2>/dev/null || true
    if [ -n "$XVFB" ]; then kill "$XVFB" 2>/dev/null || true; fi
}
trap cleanup EXIT
trap 'exit 130' INT
vorbin_start_xvfb
XVFB=$VORBIN_XVFB_PID
"$VORBIN_WINESERVER" -p
"$VORBIN_WINE" cmd /c ver >/dev/null 2>&1
load_screen "$VORBIN_WINE" "$SCREEN_TOOL"

now_ms() { date +%s%3N; }
# CPU time (ns) of every thread of the game's process.
cpu_ns() {
    local total=0 t
    for t in /proc/"$PID"/task/*/schedstat; do
        [ -r "$t" ] && total=$((total + $(cut -d' ' -f1 "$t")))
    done
    echo "$total"
}

VORBIN_POLL_SECONDS=0.02 # the start-up figure is at most this late
start=$(now_ms)
"$VORBIN_WINE" "$EXE" &
PID=$!
wait_until 30 main_window || { echo "no window after 30 s"; exit 1; }
wait_until 10 client_sized "$WIN" || { echo "the window did not take its size"; exit 1; }
wait_until 30 logo_drawn || { echo "no paint after 30 s"; exit 1; }
echo "start to first paint: $(($(now_ms) - start)) ms"

measure() { # label
    local c0 t0 c1 t1
    c0=$(cpu_ns); t0=$(now_ms)
    sleep "$SECONDS_EACH" # the measuring interval itself
    c1=$(cpu_ns); t1=$(now_ms)
    awk -v c=$((c1 - c0)) -v t=$((t1 - t0)) -v l="$1" \
        'BEGIN { printf "CPU while %s: %.2f %% of one core over %d s\n", l, c / (t * 1e4), t / 1000 }'
}
measure idle
click_client "$VORBIN_PLAY_X" "$VORBIN_PLAY_Y"
measure playing
echo "peak memory (VmHWM): $(($(awk '/VmHWM/ {print $2}' /proc/"$PID"/status) / 1024)) MB"
