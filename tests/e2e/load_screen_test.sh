#!/usr/bin/env bash
# load_screen (game_window.sh) takes what vorbin-screen prints: every position the
# end-to-end tests use, in its form; and it refuses output that is not plain assignments.
# Usage: load_screen_test.sh RUNNER SCREEN_TOOL   (RUNNER: env natively, the Wine runner else)
set -euo pipefail
. "$(dirname "$0")/game_window.sh"
fail() { echo "FAIL: $*"; exit 1; }

load_screen "$1" "$2" || fail "load_screen"
for name in CLIENT_W CLIENT_H FIELD_X FIELD_Y CELL PLAY_X PLAY_Y INFO_X INFO_Y CLOSE_X CLOSE_Y; do
    var=VORBIN_$name
    [[ ${!var:-} =~ ^[0-9]+$ ]] || fail "$var is '${!var:-}', not a number"
done
for name in LOGO HELP LAST_CELL PLAY; do
    var=VORBIN_$name
    [[ ${!var:-} =~ ^[0-9]+x[0-9]+\+[0-9]+\+[0-9]+$ ]] || fail "$var is '${!var:-}', not WxH+X+Y"
done
[ -n "${VORBIN_EXIT_CAPTION:-}" ] || fail "no exit question caption"
[ -n "${VORBIN_NAME_CAPTION:-}" ] || fail "no name form caption"
# The last cell ends where the client area's field does: inside the client area.
last=${VORBIN_LAST_CELL#*+}
[ $((${last%+*} + VORBIN_CELL)) -le "$VORBIN_CLIENT_W" ] || fail "the last cell lies right of the client"
[ $((${last#*+} + VORBIN_CELL)) -le "$VORBIN_CLIENT_H" ] || fail "the last cell lies below the client"

# Output that is more than assignments is refused, and nothing of it runs.
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '#!/bin/sh\necho "VORBIN_CELL=1; touch %s/ran"\n' "$dir" >"$dir/bad"
chmod +x "$dir/bad"
if load_screen env "$dir/bad" 2>/dev/null; then fail "a command in the output was taken"; fi
[ ! -e "$dir/ran" ] || fail "a command in the output ran"
echo "PASS"
