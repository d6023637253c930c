#!/usr/bin/env bash
# Builds the downloads: dist/vorbin-<version>-win64.zip and dist/vorbin-<version>-win32.zip,
# each holding vorbin.exe (Release, static, stripped) and LEGGIMI.txt, and
# dist/vorbin-<version>-web.zip, the browser edition's static folder. The same sources give
# the same bytes: no link time stamp, entries in a fixed order dated at the last commit.
# Usage: tools/release.sh [--out DIR] [--build DIR]
#   --out DIR    where the zips go (default dist/)
#   --build DIR  the build folders' parent (default build/release/)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
OUT=$ROOT/dist
BUILD=$ROOT/build/release
while [ $# -gt 0 ]; do
    case "$1" in
    --out) OUT=$(realpath -m "$2"); shift 2 ;;
    --build) BUILD=$(realpath -m "$2"); shift 2 ;;
    *) echo "usage: $0 [--out DIR] [--build DIR]" >&2; exit 2 ;;
    esac
done
JOBS=${VORBIN_JOBS:-$(nproc)}
MAX_EXE_BYTES=$((600 * 1024))
. tools/wine-common.sh
. tools/identity.sh

vorbin_install_missing cmake ninja-build git zip g++-mingw-w64-x86-64-posix \
    g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 emscripten flac
# The site build installs esbuild with npm.
command -v npm >/dev/null || vorbin_install_missing npm

# Every date in the zips: the last commit's time (or SOURCE_DATE_EPOCH when given).
EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$ROOT" log -1 --format=%ct)}
export TZ=UTC
unset ZIPOPT ZIP # zip's own environment options would change the archive

# build_exe ARCH DIR: configures and builds the release vorbin.exe for x86_64 or i686.
build_exe() {
    local arch=$1 dir=$2
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DVORBIN_RELEASE=ON -DVORBIN_WERROR=ON \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw-$arch.cmake" >/dev/null
    cmake --build "$dir" -j "$JOBS" --target vorbin >"$dir/build.log" 2>&1 \
        || { cat "$dir/build.log" >&2; echo "the $arch build failed" >&2; return 1; }
}

# check_exe ARCH EXE: imports only system DLLs; prints the size and what fills it.
check_exe() {
    local arch=$1 exe=$2 dll bytes
    for dll in $("$arch-w64-mingw32-objdump" -p "$exe" | awk '/DLL Name:/ {print $3}'); do
        case "${dll,,}" in
        kernel32.dll | user32.dll | gdi32.dll | shell32.dll | winmm.dll | msvcrt.dll | comctl32.dll \
            | advapi32.dll | ole32.dll) ;; # comdlg32 is loaded only when a file is opened
        *) echo "$exe imports $dll, which Windows does not have" >&2; return 1 ;;
        esac
    done
    bytes=$(stat -c %s "$exe")
    echo "$arch vorbin.exe: $bytes bytes ($((bytes / 1024)) KB)"
    "$arch-w64-mingw32-objdump" -h "$exe" | while read -r _ section size _; do
        if [[ "$section" == .* ]]; then printf '    %-8s %7d\n' "$section" "$((16#$size))"; fi
    done
    [ "$bytes" -le "$MAX_EXE_BYTES" ] || echo "    (more than $((MAX_EXE_BYTES / 1024)) KB)"
}

# pack NAME FOLDER: zips the folder's files as OUT/NAME, in name order, with fixed dates and
# permissions and no extra attributes (owner, extended times).
pack() {
    local name=$1 folder=$2 stage
    stage=$(mktemp -d "$BUILD/pack.XXXXXX")
    cp -r "$folder/." "$stage/"
    find "$stage" -type d -exec chmod 755 {} + -o -type f -exec chmod 644 {} +
    find "$stage" -exec touch -h -d "@$EPOCH" {} +
    rm -f "$OUT/$name"
    (cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | zip -X -D -q "$OUT/$name" -@)
    rm -rf "$stage"
    echo "$OUT/$name: $(stat -c %s "$OUT/$name") bytes"
}

# The program's version and the zips' first word (its name in small letters), as CMake
# generated them from project() into the build folder's identity file.
identity_of() {
    local file=$1/generated/vorbin_identity.txt name
    version=$(vorbin_identity "$file" version) && [ -n "$version" ] \
        || { echo "no version in $file" >&2; return 1; }
    name=$(vorbin_identity "$file" name) && [ -n "$name" ] || { echo "no name in $file" >&2; return 1; }
    zip_name=${name,,}
}

mkdir -p "$OUT" "$BUILD"
for pair in x86_64:win64 i686:win32; do
    arch=${pair%%:*}
    edition=${pair#*:}
    dir=$BUILD/$edition
    echo "Building the $edition edition..."
    build_exe "$arch" "$dir"
    identity_of "$dir"
    check_exe "$arch" "$dir/mainform/vorbin.exe"
    rm -rf "$dir/package" && mkdir -p "$dir/package"
    cp "$dir/mainform/vorbin.exe" "$dir/package/vorbin.exe"
    # LEGGIMI.txt, as CMake filled it in, for Windows' Notepad: CR LF line ends, UTF-8 with
    # its byte-order mark.
    {
        printf '\xEF\xBB\xBF'
        sed -e 's/$/\r/' "$dir/res/LEGGIMI.txt"
    } >"$dir/package/LEGGIMI.txt"
    pack "$zip_name-$version-$edition.zip" "$dir/package"
done
echo "Building the browser edition..."
# A fresh folder: the zip holds exactly the site's files: those its offline worker lists, the worker
# and the scripts' source maps.
rm -rf "$BUILD/web-site"
VORBIN_WASM_BUILD_DIR=$BUILD/wasm bash tools/build-web.sh "$BUILD/web-site" >"$BUILD/web.log" 2>&1 \
    || { cat "$BUILD/web.log" >&2; echo "the browser build failed" >&2; exit 1; }
identity_of "$BUILD/wasm"
pack "$zip_name-$version-web.zip" "$BUILD/web-site"
