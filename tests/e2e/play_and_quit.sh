#!/usr/bin/env bash
# Starts vorbin.exe, checks the window and its caption buttons, starts a game with a click on
# "GIOCA", walks a few steps, pauses it with P (and again by bringing another window to the
# front), takes screenshots, then leaves with "Chiudi" and Yes and expects exit code 0. Needs DISPLAY and the Wine environment of the test command; uses xdotool and
# ImageMagick. Usage: play_and_quit.sh EXE SCREENSHOT_DIR RUNNER SCREEN_TOOL IDENTITY
# (SCREEN_TOOL: the build's vorbin-screen, which tells where the window's elements stand;
# IDENTITY: the build's generated/vorbin_identity.txt, which names the window).
set -euo pipefail
EXE=$1
OUT=$2
RUN=$3
. "$(dirname "$0")/game_window.sh"
load_screen "$RUN" "$4"
load_identity "$5"
mkdir -p "$OUT"

PID=""
fail() {
    echo "FAIL: $*"
    [ -n "$PID" ] && kill "$PID" 2>/dev/null
    exit 1
}

"$RUN" "$EXE" &
PID=$!

wait_until 30 game_window_up "$PID" || fail "no game window"
wait_until 10 client_sized "$WIN" || fail "the client area is not 640 x 480"
echo "window ${WIDTH}x${HEIGHT} at ${X},${Y}; client origin +${BORDER},+${TOP}"
[ "$BORDER" -eq 3 ] || fail "client width is not 640 (window width $WIDTH)"
[ "$TOP" -ge 35 ] && [ "$TOP" -le 60 ] || fail "client height is not 480 (window height $HEIGHT)"
wait_until 20 all_drawn || fail "the window was not painted"

shot() { import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$OUT/$1.png"; }
# Mean colour of one field cell (column, row) as "R G B" in 0..255.
cell_rgb() {
    local x=$((CX + VORBIN_FIELD_X + VORBIN_CELL * $1)) y=$((CY + VORBIN_FIELD_Y + VORBIN_CELL * $2))
    import -window root -crop "${VORBIN_CELL}x${VORBIN_CELL}+${x}+${y}" +repage -resize 1x1\! \
        -depth 8 txt:- | sed -n 2p | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/'
}
is_black() { read -r r g b <<<"$1"; [ $((r + g + b)) -lt 30 ]; }
cell_black() { is_black "$(cell_rgb "$1" "$2")"; }
cell_not_black() { ! cell_black "$1" "$2"; }

# The close button shows the caption-button font's cross, which is the same mirrored left to
# right; the letter that stands in for it without that font ("r") is not.
close_button_is_a_cross() {
    local box="14x12+$((X + WIDTH - 3 - 18))+$((Y + 5))" dark differ
    import -window root -crop "$box" +repage "$OUT/close_button.png"
    convert "$OUT/close_button.png" -colorspace gray -threshold 30% -trim +repage "$OUT/close_glyph.png"
    dark=$(convert "$OUT/close_glyph.png" -negate -format '%[fx:round(mean*w*h)]' info:)
    differ=$(convert "$OUT/close_glyph.png" \( +clone -flop \) -compose difference -composite \
        -format '%[fx:round(mean*w*h)]' info:)
    echo "close button: $dark dark pixels, $differ differ from their mirror image"
    [ "$dark" -ge 8 ] && [ "$differ" -le 1 ]
}

# Idle picture: row 1 of the field is empty, the player stands at (8, 8).
shot idle
close_button_is_a_cross || fail "the close button shows a letter, not its symbol (fonts-wine missing?)"
cell_black 5 1 || fail "cell (5, 1) is not empty on the idle screen"
cell_black 8 8 && fail "no player at (8, 8) on the idle screen"

# "GIOCA": level 1 has a wall at (5, 1); the player starts at (1, 13).
click_client "$VORBIN_PLAY_X" "$VORBIN_PLAY_Y"
wait_until 10 cell_not_black 5 1 || fail "the click on GIOCA did not start level 1"
# A few steps to the right along row 13: hold the key until the player has left (1, 13) and
# reached (4, 13) or the wall's side at (5, 13), where it stops.
walked_right() { cell_black 1 13 && { cell_not_black 4 13 || cell_not_black 5 13; }; }
xdotool windowfocus --sync "$WIN" 2>/dev/null || true
xdotool keydown Right
wait_until 10 walked_right || { xdotool keyup Right; fail "the player did not walk to the right"; }
xdotool keyup Right
shot playing

# P pauses: the field stands still for two seconds, the left arrow held all the while, and
# the message line reads "Pausa" (its cell, empty while playing, has text). P again and the
# player walks left.
field_box="$((VORBIN_CELL * 15))x$((VORBIN_CELL * 15))+$((CX + VORBIN_FIELD_X))+$((CY + VORBIN_FIELD_Y))"
field_shot() { import -window root -crop "$field_box" +repage "$OUT/$1.png"; }
same_field() { [ "$(compare -metric AE "$OUT/$1.png" "$OUT/$2.png" null: 2>&1)" = 0 ]; }
message_shown() { drawn "$VORBIN_MESSAGE"; }
message_gone() { ! message_shown; }
xdotool windowfocus --sync "$WIN" 2>/dev/null || true
xdotool key p
wait_until 5 message_shown || fail "P did not show the pause on the message line"
field_shot paused-1
xdotool keydown Left
sleep 2
field_shot paused-2
xdotool keyup Left
shot paused
same_field paused-1 paused-2 || fail "the field moved during the pause"
xdotool key p
wait_until 5 message_gone || fail "the message line still shows the pause"
walked_left() { ! same_field paused-2 going-on; }
xdotool keydown Left
sleep 1
field_shot going-on
xdotool keyup Left
walked_left || fail "the player did not walk again after P"
# Another window in front pauses the game: an X window of its own takes the focus.
xmessage -geometry +700+40 "altra finestra" &
OTHER=$!
other_up() { OTHER_WIN=$(xdotool search --class Xmessage 2>/dev/null | head -1); [ -n "$OTHER_WIN" ]; }
wait_until 10 other_up || { kill "$OTHER"; fail "the other window did not show"; }
xdotool windowfocus --sync "$OTHER_WIN" 2>/dev/null || true
wait_until 10 message_shown || { kill "$OTHER"; fail "the game did not pause behind another window"; }
kill "$OTHER" 2>/dev/null || true
wait "$OTHER" 2>/dev/null || true
echo "screenshots in $OUT"

quit_with_yes "$PID" || fail "leaving with Chiudi and Yes"
PID=""
echo "PASS"
