#!/usr/bin/env bash
# load_screen (game_window.sh) takes what vorbin-screen prints: every position the
# end-to-end tests use, in its form; and it refuses output that is not plain assignments.
# load_identity takes the program's name from the build's identity file, and refuses a name
# that could not stand in a window-caption pattern.
# Usage: load_screen_test.sh RUNNER SCREEN_TOOL IDENTITY
# (RUNNER: env natively, the Wine runner else; IDENTITY: the build's vorbin_identity.txt)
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

# The build's own identity, then small files of our own: the name line is found among the
# others, a key given twice gives both lines, and a missing or unusable name is refused.
load_identity "$3" || fail "load_identity $3"
[[ $VORBIN_APP_NAME =~ ^[A-Za-z][A-Za-z0-9]*$ ]] || fail "the build's name is '$VORBIN_APP_NAME'"
printf '# a comment\nversion=1.2\nname=Gioco2\nnotice=uno\nnotice=due = tre\n' >"$dir/id.txt"
load_identity "$dir/id.txt" && [ "$VORBIN_APP_NAME" = Gioco2 ] || fail "name from $(cat "$dir/id.txt")"
[ "$(vorbin_identity "$dir/id.txt" notice | tr '\n' '|')" = "uno|due = tre|" ] || fail "two notice lines"
for bad in 'name=Due parole' 'name=.*' 'version=1.2'; do
    echo "$bad" >"$dir/bad.txt"
    if load_identity "$dir/bad.txt" 2>/dev/null; then fail "load_identity took '$bad'"; fi
done
if load_identity "$dir/missing.txt" 2>/dev/null; then fail "load_identity took a missing file"; fi
echo "PASS"
