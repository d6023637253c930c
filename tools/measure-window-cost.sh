#!/usr/bin/env bash
# Start-up and idle cost of the game window against two minimal programs of the same shape
# (tools/window-cost/comparison.c): A, a bare 640 x 480 window with a 30 ms timer; B, the
# same with 225 27 x 27 child windows, one repainted per tick. All three run interleaved
# under wine64 + a private Xvfb for several rounds; the table gives medians and per-round
# ratios. A benchmark: it reports numbers and never fails on them.
# Usage: tools/measure-window-cost.sh [path/to/vorbin.exe]
#   Without an exe it builds a Release one (build/release) and measures a stripped copy.
#   VORBIN_COST_ROUNDS (5), VORBIN_COST_IDLE_SECONDS (10), VORBIN_MEASURE_WINEPREFIX.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
ROUNDS=${VORBIN_COST_ROUNDS:-5}
IDLE_SECONDS=${VORBIN_COST_IDLE_SECONDS:-10}
QUIET_MS=2000     # the picture counts as complete after this long without a change
DEADLINE_MS=20000 # per start
OUT=$ROOT/build/window-cost
. tools/wine-common.sh

vorbin_install_missing cmake ninja-build gcc libx11-dev g++-mingw-w64-x86-64-posix \
    binutils-mingw-w64-x86-64 wine64 xvfb fonts-liberation fonts-dejavu-core
mkdir -p "$OUT"

if [ $# -ge 1 ]; then
    GAME=$(realpath "$1")
else
    echo "Building the Release game (build/release)..."
    cmake -S "$ROOT" -B "$ROOT/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_TESTING=OFF -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw-x86_64.cmake" >/dev/null
    cmake --build "$ROOT/build/release" -j 2 --target vorbin >/dev/null
    GAME=$OUT/vorbin.exe
    x86_64-w64-mingw32-strip -o "$GAME" "$ROOT/build/release/mainform/vorbin.exe"
fi
[ -f "$GAME" ] || { echo "no game exe at $GAME" >&2; exit 1; }

CC_WIN=x86_64-w64-mingw32-gcc-posix
command -v "$CC_WIN" >/dev/null || CC_WIN=x86_64-w64-mingw32-gcc
SRC=$ROOT/tools/window-cost
"$CC_WIN" -O2 -s -mwindows -o "$OUT/cost-a.exe" "$SRC/comparison.c"
"$CC_WIN" -O2 -s -mwindows -DCELLS -o "$OUT/cost-b.exe" "$SRC/comparison.c"
gcc -O2 -o "$OUT/pixel_watch" "$SRC/pixel_watch.c" -lX11

PREFIX=${VORBIN_MEASURE_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/vorbin/wine-measure}
vorbin_wine_env "$PREFIX"
"$VORBIN_WINESERVER" -k 2>/dev/null && "$VORBIN_WINESERVER" -w 2>/dev/null || true
vorbin_wine_prefix "$PREFIX"
RUNNING=""
VORBIN_XVFB_PID=""
cleanup() {
    [ -n "$RUNNING" ] && kill "$RUNNING" 2>/dev/null
    "$VORBIN_WINESERVER" -k 2>/dev/null
    [ -n "$VORBIN_XVFB_PID" ] && kill "$VORBIN_XVFB_PID" 2>/dev/null
    return 0
}
trap cleanup EXIT
vorbin_start_xvfb
"$VORBIN_WINESERVER" -p
"$VORBIN_WINE" cmd /c ver >/dev/null 2>&1 || true

cpu_ns() { # pid: run time of all its threads
    local total=0 t
    for t in /proc/"$1"/task/*/schedstat; do
        [ -r "$t" ] && total=$((total + $(cut -d' ' -f1 "$t" 2>/dev/null || echo 0)))
    done
    echo "$total"
}

# One start of one program; appends "round name first_ms last_ms cpu_ms idle_pct rss_kb".
measure_one() { # round name exe
    local start pid watched first last cpu c0 c1 t0 t1 idle rss
    start=$(date +%s%N)
    "$VORBIN_WINE" "$3" >/dev/null 2>&1 &
    pid=$!
    RUNNING=$pid
    # The window stands at (100, 100): the region covers it, frame and menu included.
    watched=$("$OUT/pixel_watch" 100 100 660 560 "$pid" "$start" "$QUIET_MS" "$DEADLINE_MS" || true)
    read -r first last cpu <<<"$watched" || true
    [ "${last:--1}" -ge $((DEADLINE_MS - QUIET_MS)) ] && echo "  ($2: still changing at the deadline)" >&2
    c0=$(cpu_ns "$pid"); t0=$(date +%s%N)
    sleep "$IDLE_SECONDS"
    c1=$(cpu_ns "$pid"); t1=$(date +%s%N)
    idle=$(awk -v c=$((c1 - c0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.3f", 100 * c / t }')
    rss=$(awk '/VmHWM/ {print $2}' /proc/"$pid"/status 2>/dev/null || echo -1)
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    RUNNING=""
    echo "$1 $2 ${first:--1} ${last:--1} $(( ${cpu:--1} / 1000000 )) $idle $rss" >>"$RESULTS"
    echo "  round $1 $2: picture $first..$last ms, start-up CPU $((${cpu:--1} / 1000000)) ms, idle $idle %, VmHWM $rss kB" >&2
}

RESULTS=$OUT/results.txt
: >"$RESULTS"
names=(game A B)
exes=("$GAME" "$OUT/cost-a.exe" "$OUT/cost-b.exe")
for round in $(seq 1 "$ROUNDS"); do
    # The order turns each round, so no program always runs first after another.
    for k in 0 1 2; do
        i=$(((round + k) % 3))
        measure_one "$round" "${names[$i]}" "${exes[$i]}"
    done
done

echo
echo "Game: $GAME ($(stat -c %s "$GAME") bytes); $ROUNDS rounds, idle over $IDLE_SECONDS s"
awk '
function median(list, n,   i, j, t, v) {
    n = split(list, v, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
}
function ratio(a, b) { return b > 0 ? sprintf("%.2f", a / b) : "-" }
{
    r = $1; p = $2; rounds[r] = 1
    for (m = 1; m <= 5; m++) { val[r, p, m] = $(m + 2); all[p, m] = all[p, m] " " $(m + 2) }
}
END {
    split("first change of the picture (ms)|start -> picture complete (ms)|start-up CPU (ms)|idle CPU (% of a core)|peak RSS (MB)", label, "|")
    printf "| | game | A | B | game/A | game/B |\n|---|---|---|---|---|---|\n"
    for (m = 1; m <= 5; m++) {
        g = median(all["game", m]); a = median(all["A", m]); b = median(all["B", m])
        if (m == 5) { g /= 1024; a /= 1024; b /= 1024 }
        f = m <= 3 ? "%.0f" : (m == 4 ? "%.2f" : "%.1f")
        printf "| %s | " f " | " f " | " f " | %s | %s |\n", label[m], g, a, b, ratio(g, a), ratio(g, b)
    }
    printf "\nPer-round ratios game/A and game/B:\n| round | picture complete | start-up CPU | idle CPU | peak RSS |\n|---|---|---|---|---|\n"
    for (r in rounds) order[++n] = r + 0
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (order[j] < order[i]) { t = order[i]; order[i] = order[j]; order[j] = t }
    for (i = 1; i <= n; i++) {
        r = order[i]; line = "| " r
        for (m = 2; m <= 5; m++)
            line = line " | " ratio(val[r, "game", m], val[r, "A", m]) " / " ratio(val[r, "game", m], val[r, "B", m])
        print line " |"
    }
}' "$RESULTS"
