#!/usr/bin/env bash
# Runs every test of Vorbin on a Debian 12 machine (as root): installs what is missing,
# builds the native, 64-bit Windows and 32-bit Windows configurations, runs the native
# tests (AddressSanitizer + UBSan), clang-format and clang-tidy (tools/lint.sh), the fuzzers,
# the browser edition (its node runner and its page in headless chromium), the release build
# twice (the zips must be byte-identical), and the Windows tests under wine64 + Xvfb (each
# test executable also whole and shuffled), then one game across the editions (played in the
# Windows window, replayed by both runners and the page), ending with the 64-bit zip's game
# started from the zip. A failed test stage is reported at the end; a broken machine set-up
# (packages, Wine prefix, Xvfb) stops the command at once.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD=${VORBIN_BUILD_DIR:-$ROOT/build}
JOBS=${VORBIN_JOBS:-$(nproc)}
FUZZ_SECONDS=${VORBIN_FUZZ_SECONDS:-25}
. tools/wine-common.sh

start=$(date +%s)
failed=()
flaky=() # Windows tests that passed only on their second run
stage() { echo; echo "=== $* ($(($(date +%s) - start)) s)"; }
die() { echo "FAILED: $*" >&2; exit 1; }

# Whatever this command started is stopped on every way out, interrupts included.
XVFB_STARTED=""
WINESERVER_STARTED=""
cleanup() {
    if [ -n "$WINESERVER_STARTED" ]; then "$VORBIN_WINESERVER" -k 2>/dev/null || true; fi
    if [ -n "$XVFB_STARTED" ]; then kill "$XVFB_STARTED" 2>/dev/null || true; fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# --- Packages -------------------------------------------------------------------------
stage "Packages"
vorbin_install_missing cmake ninja-build g++ clang libclang-rt-14-dev clang-format clang-tidy \
    googletest libbenchmark-dev \
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64 \
    binutils-mingw-w64-i686 wine64 fonts-wine xvfb xdotool x11-utils imagemagick python3-xlib \
    fonts-liberation fonts-dejavu-core python3 git zip unzip || die "packages"

# --- Wine prefix: set up first, so that a broken set-up step stops the command at once -----
stage "Wine prefix"
PREFIX=${VORBIN_TEST_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/vorbin/wine-test}
export VORBIN_EXTRA_OVERRIDES="winebrowser.exe=d;"
vorbin_wine_env "$PREFIX"
# A wineserver left from an earlier run would keep its desktop on an old display.
if "$VORBIN_WINESERVER" -k 2>/dev/null; then "$VORBIN_WINESERVER" -w 2>/dev/null || true; fi
vorbin_wine_prefix "$PREFIX" || die "the Wine prefix $PREFIX could not be set up"

# The output a test printed in a ctest log (Testing/Temporary/LastTest.log).
test_output() { # log, test name
    awk -v name="$2" '
        $0 ~ /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); mine = ($0 == name); next }
        mine && /^Output:$/ { getline; out = 1; next }
        mine && /^<end of output>$/ { out = 0; mine = 0 }
        out { print }' "$1"
}

# The Windows tests, one at a time. A Wine process very rarely fails to start at all (seen
# once in hundreds of runs: no output, 0.02 s), so the failed tests run once more. A test that
# passes only then is flaky: it is named in the summary and its first run's output kept. When
# its first run printed nothing, Wine never started it, and it does not fail the run; when it
# did run and fail, it failed by itself (a race, a timing dependence), which a second pass
# does not make right, and it fails the run.
windows_tests() {
    local dir=$BUILD/win64 first=$BUILD/win64/windows-tests-first-run.log
    (cd "$dir" && ctest --output-on-failure -j 1) && return 0
    cp "$dir/Testing/Temporary/LastTest.log" "$first"
    local -a first_failed=()
    mapfile -t first_failed < <(cut -d: -f2- "$dir/Testing/Temporary/LastTestsFailed.log")
    echo "-- running the ${#first_failed[@]} failed Windows test(s) once more"
    local -a still_failed=()
    # ctest leaves the list of failed tests as it was when every test passes again.
    (cd "$dir" && ctest --output-on-failure -j 1 --rerun-failed) \
        || mapfile -t still_failed < <(cut -d: -f2- "$dir/Testing/Temporary/LastTestsFailed.log")
    local name result=0
    for name in "${first_failed[@]}"; do
        if printf '%s\n' "${still_failed[@]}" | grep -qxF -- "$name"; then
            result=1
        elif [ -z "$(test_output "$first" "$name" | tr -d '[:space:]')" ]; then
            flaky+=("$name (Wine did not start it)")
        elif test_output "$first" "$name" | grep -q '^X Error of failed request'; then
            # Wine itself lost an X call under it (seen under a heavy load): not the test's.
            flaky+=("$name (Wine's X connection failed)")
        else
            flaky+=("$name (failed its first run)")
            result=1
        fi
    done
    [ ${#flaky[@]} -eq 0 ] || echo "-- flaky; the first run's output is in $first"
    return $result
}

configure() { # dir, extra cmake args...
    local dir=$1; shift
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORBIN_WERROR=ON "$@" >/dev/null
}
# Builds quietly: compiler messages are shown, the progress lines are not.
build() { cmake --build "$1" -j "$JOBS" 2>&1 | { grep -vE '^\[[0-9]+/[0-9]+\] ' || true; }; }

# --- Native: portable libraries and their tests ------------------------------------------
stage "Native build (AddressSanitizer + UBSan)"
if configure "$BUILD/native" -DVORBIN_SANITIZE=ON && build "$BUILD/native"; then
    stage "Native tests"
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    (cd "$BUILD/native" && ctest --output-on-failure -j "$JOBS") || failed+=("native tests")
    stage "C++ layout and static checks (clang-format, clang-tidy)"
    bash tools/lint.sh "$BUILD/native" || failed+=("lint")
else
    failed+=("native build")
fi

# --- Fuzzers (clang's libFuzzer), each for a bounded time ------------------------------
stage "Fuzzers (${FUZZ_SECONDS} s each)"
if CC=clang CXX=clang++ configure "$BUILD/fuzz" -DVORBIN_FUZZ=ON -DBUILD_TESTING=OFF \
    && build "$BUILD/fuzz"; then
    mkdir -p "$BUILD/fuzz/corpus"
    for f in "$BUILD"/fuzz/tests/fuzz/fuzz_*; do
        [ -x "$f" ] || continue
        name=$(basename "$f")
        mkdir -p "$BUILD/fuzz/corpus/$name"
        echo "-- $name"
        # New finds go to the build's corpus; the committed seeds, when any, are read too.
        seeds=()
        [ -d "$ROOT/tests/fuzz/corpus/$name" ] && seeds=("$ROOT/tests/fuzz/corpus/$name")
        if "$f" -max_total_time="$FUZZ_SECONDS" -print_final_stats=0 \
             "$BUILD/fuzz/corpus/$name" "${seeds[@]}" >"$BUILD/fuzz/$name.log" 2>&1; then
            # The last line of the run: its coverage (cov:), features (ft:) and corpus.
            grep -E '^#[0-9]+[[:space:]]+DONE' "$BUILD/fuzz/$name.log" | tail -1 || true
        else
            tail -40 "$BUILD/fuzz/$name.log"
            failed+=("$name")
        fi
    done
else
    failed+=("fuzz build")
fi

# --- The browser edition: node runner, module smoke test and the page in headless chromium --
stage "Browser edition"
bash tools/test-web.sh || failed+=("browser edition")

# --- 32-bit Windows: compile and link only (cannot run here) --------------------------
stage "Windows i686 build (compile and link)"
configure "$BUILD/win32" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw-i686.cmake" \
    -DBUILD_TESTING=OFF && build "$BUILD/win32" || failed+=("i686 build")

# --- Release zips: built twice from scratch in different folders, compared byte for byte --
stage "Release zips (built twice, compared)"
ZIPS=""
rm -rf "$BUILD/release-a" "$BUILD/release-b"
if bash tools/release.sh --build "$BUILD/release-a/build" --out "$BUILD/release-a/dist" \
    && bash tools/release.sh --build "$BUILD/release-b/build" --out "$BUILD/release-b/dist" >/dev/null; then
    ZIPS=$BUILD/release-a/dist
    for zip in "$ZIPS"/*.zip; do
        cmp "$zip" "$BUILD/release-b/dist/$(basename "$zip")" \
            && echo "$(basename "$zip"): the same bytes twice" \
            || failed+=("reproducible $(basename "$zip")")
    done
else
    failed+=("release build")
fi

# --- 64-bit Windows: build, then run its tests under wine64 + Xvfb --------------------
stage "Windows x86_64 build"
if configure "$BUILD/win64" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw-x86_64.cmake" \
    && build "$BUILD/win64"; then
    stage "Xvfb and wineserver"
    vorbin_start_xvfb || die "Xvfb"
    XVFB_STARTED=$VORBIN_XVFB_PID
    # A persistent wineserver and one warm-up call, so that Wine's background services do
    # not inherit ctest's output pipe (ctest would wait for them).
    WINESERVER_STARTED=yes
    "$VORBIN_WINESERVER" -p || die "wineserver"
    "$VORBIN_WINE" cmd /c ver >/dev/null 2>&1 || die "Wine does not run programs in $PREFIX"
    stage "Windows tests under Wine (display $DISPLAY)"
    windows_tests || failed+=("Windows tests")
    stage "Windows test executables, each whole in one process and shuffled"
    # ctest runs every test in a process of its own; run whole and in a random order, a test
    # that leans on another's leftovers, or on running alone, fails here.
    for exe in "$BUILD"/win64/tests/*/*_tests.exe; do
        log="$BUILD/win64/$(basename "$exe" .exe)-shuffled.log"
        if "$VORBIN_WINE" "$exe" --gtest_shuffle >"$log" 2>&1; then
            echo "$(basename "$exe"): $(grep -E '^\[  PASSED  \]' "$log")"
        else
            grep -E 'random seed|Failure|^\[  FAILED  \]' -A3 "$log" | tail -40
            failed+=("$(basename "$exe") shuffled")
        fi
    done
    stage "One game across the editions: played in the window, replayed by the runners and the page"
    if [ -x "$BUILD/native/tools/sim/vorbin-sim" ] && [ -f "$ROOT/build/wasm/tools/sim/vorbin-sim.js" ]; then
        bash tests/cross/windows_game_replayed.sh "$BUILD/win64/mainform/vorbin.exe" \
            "$ROOT/cmake/wine-run.sh" "$BUILD/win64/tools/screen/vorbin-screen.exe" \
            "$BUILD/native/tools/sim/vorbin-sim" "$ROOT/build/wasm/tools/sim/vorbin-sim.js" \
            "$BUILD/win64/cross-edition" "$BUILD/win64/generated/vorbin_identity.txt" \
            || failed+=("game across the editions")
    else
        echo "the native or the node runner was not built"
        failed+=("game across the editions")
    fi
    if [ -n "$ZIPS" ]; then
        stage "The 64-bit download, unpacked and started under Wine"
        bash tests/e2e/zip_smoke.sh "$ZIPS"/vorbin-*-win64.zip "$ROOT/cmake/wine-run.sh" \
            "$BUILD/win64/tools/screen/vorbin-screen.exe" \
            "$BUILD/win64/generated/vorbin_identity.txt" || failed+=("win64 zip")
    fi
else
    failed+=("x86_64 build")
fi

stage "Done"
flaky_note=""
if [ ${#flaky[@]} -gt 0 ]; then
    flaky_note=" Flaky (passed only on their second run): $(printf '%s; ' "${flaky[@]}" | sed 's/; $//')."
fi
if [ ${#failed[@]} -gt 0 ]; then
    echo "FAILED: ${failed[*]}.$flaky_note"
    exit 1
fi
echo "All test stages passed.$flaky_note"
