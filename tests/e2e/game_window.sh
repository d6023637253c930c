# Where things are in the game's main window and how to wait for it (sourced, not run):
# shared by the end-to-end tests and tools/measure-game.sh. Needs DISPLAY, xdotool and
# ImageMagick, and load_screen and load_identity before anything else.

# load_screen RUNNER SCREEN_TOOL: sets the positions below from the screen description, as
# vorbin-screen (tools/screen) prints them, run with RUNNER (the Wine runner for the Windows
# build). Pixels from the client's top-left corner: VORBIN_CLIENT_W and _H, the field's
# VORBIN_FIELD_X, _Y and VORBIN_CELL, the centres VORBIN_PLAY_X/_Y, VORBIN_INFO_X/_Y and
# VORBIN_CLOSE_X/_Y, the rectangles (WxH+X+Y) VORBIN_LOGO, VORBIN_HELP, VORBIN_PLAY and
# VORBIN_LAST_CELL (the field's bottom-right cell, its last child window), and the captions
# VORBIN_EXIT_CAPTION and VORBIN_NAME_CAPTION (the exit question's and the name form's).
load_screen() {
    local assignments
    assignments=$("$1" "$2" | tr -d '\r') || { echo "vorbin-screen failed: $2" >&2; return 1; }
    # Only assignments of our own variables are taken.
    if grep -qvE "^VORBIN_[A-Z_]+=([0-9]+|'[^']*')$" <<<"$assignments"; then
        echo "vorbin-screen printed something else: $assignments" >&2
        return 1
    fi
    eval "$assignments"
}

. "$(dirname "${BASH_SOURCE[0]}")/../../tools/identity.sh"

# load_identity FILE: sets VORBIN_APP_NAME from the build's generated/vorbin_identity.txt. The
# name is the first word of the main window's caption and names the game's folder of local
# application data.
load_identity() {
    VORBIN_APP_NAME=$(vorbin_identity "$1" name) || return 1
    # Letters and digits only (the build refuses any other name), so it is safe in a pattern.
    [[ $VORBIN_APP_NAME =~ ^[A-Za-z][A-Za-z0-9]*$ ]] \
        || { echo "$1 names no program: '$VORBIN_APP_NAME'" >&2; return 1; }
}

# score_folder RUNNER: sets SCORE to the game's leaderboard folder on this side (a Unix path,
# no trailing slash): "Score" in the game's folder of the user's local application data, as
# the runner's Wine sees it. Needs load_identity.
score_folder() {
    local app_data
    app_data=$("$1" cmd /c echo %LOCALAPPDATA% | tr -d '\r')
    SCORE=$("$1" winepath -u "$app_data\\$VORBIN_APP_NAME\\Score" | tr -d '\r')
    SCORE=${SCORE%/}
}

# wait_until SECONDS COMMAND...: runs COMMAND every VORBIN_POLL_SECONDS (0.1 s) until it
# succeeds; fails after SECONDS.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep "${VORBIN_POLL_SECONDS:-0.1}"
    done
}

# find_window NAME_REGEX: sets WIN to the first visible window whose name matches.
find_window() {
    WIN=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$WIN" ]
}

# main_window: sets WIN to the game's main window (its caption: the name, a blank, ...).
main_window() {
    find_window "^${VORBIN_APP_NAME:?load_identity first} "
}

# game_window_up PID: sets WIN once the game's main window shows; calls `fail` (the script's
# own) when the game ended first.
game_window_up() {
    main_window && return 0
    kill -0 "$1" 2>/dev/null || fail "the game ended before its window showed"
    return 1
}

# client_origin WIN: sets X, Y, WIDTH, HEIGHT (the X window, with Wine's frame) and CX, CY
# (the client area's top-left corner on the screen). Wine draws a frame of equal width at the
# sides and the bottom; the caption and the menu bar sit above the client area.
client_origin() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    BORDER=$(((WIDTH - VORBIN_CLIENT_W) / 2))
    TOP=$((HEIGHT - VORBIN_CLIENT_H - BORDER))
    CX=$((X + BORDER))
    CY=$((Y + TOP))
}

# client_sized WIN: client_origin, true once the client area has the game's size.
client_sized() {
    client_origin "$1"
    [ "$BORDER" -eq 3 ] && [ "$TOP" -ge 35 ] && [ "$TOP" -le 60 ]
}

# drawn WxH+X+Y: true once that client rectangle is no longer a flat background (after
# client_origin).
drawn() {
    local box=${1%%+*} rest=${1#*+}
    local x=${rest%%+*} y=${rest#*+} colours
    colours=$(import -window root -crop "${box}+$((CX + x))+$((CY + y))" -format '%k' info: 2>/dev/null)
    [ "${colours:-1}" -gt 4 ]
}
logo_drawn() { drawn "$VORBIN_LOGO"; }
# The whole window painted: the logo, the help panel and the field's last cell.
all_drawn() { drawn "$VORBIN_LOGO" && drawn "$VORBIN_HELP" && drawn "$VORBIN_LAST_CELL"; }

# click_client X Y: a left click at a client position of the main window (after client_origin).
# The pointer comes in from outside the window: one left inside by an earlier run, over a
# window that appeared under it, does not bring Wine the click.
click_client() {
    xdotool mousemove 0 0 mousemove "$((CX + $1))" "$((CY + $2))" click 1
}

# quit_with_yes PID: "Chiudi", then Yes in the exit question; waits for PID to end and
# fails unless its exit code is 0.
quit_with_yes() {
    local pid=$1 code=0
    # Without a window manager the X focus may still name a window of an earlier run, and
    # Wine then lets no click through.
    xdotool windowfocus --sync "$WIN" 2>/dev/null || true
    # "Chiudi" again until the question shows: a click on a window that has only just been
    # painted can be lost, and one more on the disabled main window does nothing.
    asked() {
        find_window "^${VORBIN_EXIT_CAPTION}\$" && return 0
        click_client "$VORBIN_CLOSE_X" "$VORBIN_CLOSE_Y"
        return 1
    }
    VORBIN_POLL_SECONDS=1 wait_until 20 asked || { echo "no exit question"; return 1; }
    # Enter on the question's default button (Yes), again while the box is still there: a
    # box that has only just appeared may not take the first key yet.
    answered() {
        kill -0 "$pid" 2>/dev/null || return 0
        if find_window "^${VORBIN_EXIT_CAPTION}\$"; then
            # A real key press and release (XTEST), not one sent to the box: the box closes on
            # the press, and a release sent after it to the gone window would leave Enter held
            # down in Wine for the next program.
            xdotool windowfocus --sync "$WIN" 2>/dev/null && xdotool key Return 2>/dev/null || true
        fi
        return 1
    }
    VORBIN_POLL_SECONDS=0.5 wait_until 20 answered || { echo "the game did not end after Yes"; return 1; }
    wait "$pid" || code=$?
    [ "$code" -eq 0 ] || { echo "exit code $code"; return 1; }
}
