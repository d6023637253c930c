#!/usr/bin/env bash
# Checks the C++ sources as the test command does: clang-format's layout (.clang-format) on
# every C++ file of the tree, and clang-tidy's checks (.clang-tidy) over every file of the tree
# that the native build compiles, with the headers of the tree they include. Any finding fails.
#   tools/lint.sh [NATIVE_BUILD_FOLDER]   (default build/native, configured already)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$(pwd)
build=${1:-$root/build/native}
jobs=${VORBIN_JOBS:-$(nproc)}
status=0

# Every C++ file git knows of or would add (a new file before its first commit included).
mapfile -d '' sources < <(git ls-files -z --cached --others --exclude-standard -- \
    '*.cpp' '*.h' '*.cc' '*.hpp')
[ ${#sources[@]} -gt 0 ] || { echo "lint: no C++ files found" >&2; exit 1; }
if clang-format --dry-run --Werror "${sources[@]}"; then
    echo "clang-format: ${#sources[@]} files as .clang-format lays them out"
else
    echo "clang-format: the files above differ from .clang-format's layout (clang-format -i FILE)"
    status=1
fi

[ -f "$build/compile_commands.json" ] \
    || { echo "lint: no $build/compile_commands.json (configure the native build first)" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
start=$(date +%s)
# The patterns pick the files of this tree from the compile commands (not the test
# framework's). The analyzer follows every gtest assertion of a test body into the framework's
# templates (20 s and more per test file); in tests/ it looks at one function at a time
# instead (ipa=none), which still finds dead stores, null dereferences and leaks there, at a
# tenth of the time. Everything else gets the full depth.
tidy() { run-clang-tidy -quiet -j "$jobs" -p "$build" -header-filter="^$root/" "$@" >>"$log" 2>&1; }
found=0
tidy "^$root/(?!tests/)" || found=1
tidy -extra-arg=-Xclang -extra-arg=-analyzer-config -extra-arg=-Xclang -extra-arg=ipa=none \
    "^$root/tests/" || found=1
if [ $found -eq 0 ]; then
    echo "clang-tidy: no findings ($(($(date +%s) - start)) s)"
else
    # Colour codes out, then each finding with the lines clang-tidy shows under it.
    sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '(warning|error): ' -A3 | grep -v '^--$' | head -200
    echo "clang-tidy: findings above ($(($(date +%s) - start)) s); fix them, or add a NOLINT with its reason"
    status=1
fi
exit $status
