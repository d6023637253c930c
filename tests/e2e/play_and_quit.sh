#!/usr/bin/env bash
# Starts vorbin.exe, checks the window and its caption buttons, starts a game with a click on
# "GIOCA", walks a few steps, takes screenshots, then leaves with "Chiudi" and Yes and expects
# exit code 0. Needs DISPLAY and the Wine environment of the test command; uses xdotool and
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
echo "screenshots in $OUT"

quit_with_yes "$PID" || fail "leaving with Chiudi and Yes"
PID=""
echo "PASS"
