#!/usr/bin/env bash
# Builds Vorbin for 64-bit Windows (when needed) and starts it. On Linux the game runs under
# wine64 in a Wine prefix of its own under the user's data folder, with Wine's own window
# frame and fonts, metric-compatible replacements for the other fonts the game uses, and an
# Italian locale where one can be had, so that Wine's own buttons speak the game's language.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD=${VORBIN_BUILD_DIR:-$ROOT/build}/play
. tools/wine-common.sh

vorbin_install_missing cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
    wine64 fonts-wine fonts-liberation fonts-dejavu-core locales

echo "Building the game..."
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw-x86_64.cmake" >/dev/null
cmake --build "$BUILD" --target vorbin >/dev/null || { echo "build failed" >&2; exit 1; }
EXE=$BUILD/mainform/vorbin.exe
[ -f "$EXE" ] || { echo "vorbin.exe was not built" >&2; exit 1; }

if [ -z "${DISPLAY:-}" ]; then
    echo "Built $EXE. No X display is set (DISPLAY): start the game from a desktop session." >&2
    exit 1
fi
PREFIX=${VORBIN_WINEPREFIX:-${XDG_DATA_HOME:-$HOME/.local/share}/vorbin/wineprefix}
vorbin_wine_prefix "$PREFIX"

# Wine takes its dialogs' language ("Sì"/"No") from the locale; make it_IT.UTF-8 if missing.
italian() { locale -a 2>/dev/null | grep -ix 'it_IT\.utf-\?8' >/dev/null; }
if ! italian; then
    localedef -i it_IT -f UTF-8 it_IT.UTF-8 2>/dev/null || echo "(no Italian locale: Wine's buttons stay in English)"
fi
if italian; then export LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8; fi
echo "Starting Vorbin..."
exec "$VORBIN_WINE" "$EXE"
