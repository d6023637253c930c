#!/usr/bin/env bash
# Builds the browser edition with Emscripten and writes the complete static site.
#   bash tools/build-web.sh [OUTDIR]      (default: build/web-site)
# VORBIN_WASM_BUILD_DIR names the build folder (default: build/wasm).
# The node runner vorbin-sim.js is built beside it in build/wasm (ctest --test-dir build/wasm).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$root/build/web-site}
build=${VORBIN_WASM_BUILD_DIR:-$root/build/wasm}

for tool in emcmake emcc cmake ninja node; do
  if ! command -v "$tool" >/dev/null; then
    echo "build-web: $tool is missing (apt-get install emscripten cmake ninja-build nodejs)" >&2
    exit 1
  fi
done

# Debian's emcc runs on node, and the machine's node may not search Debian's modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

if [[ ! -f $build/CMakeCache.txt ]]; then
  emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORBIN_WERROR=ON \
    >/dev/null
fi
cmake --build "$build" -j2

# The site: the page's own files, the module and the program's pictures and sounds.
page_files=(index.html style.css vorbin-page.js)
assets=(tiles.bmp logo.bmp about.bmp help.bmp key.wav door.wav caught.wav vorbin.ico)
missing=0
for f in "${page_files[@]}"; do
  [[ -f $root/web/page/$f ]] || { echo "build-web: web/page/$f is missing" >&2; missing=1; }
done
for f in "${assets[@]}"; do
  [[ -f $root/res/$f ]] || { echo "build-web: res/$f is missing" >&2; missing=1; }
done
((missing == 0)) || exit 1

mkdir -p "$out/assets"
for f in "${page_files[@]}"; do
  cp "$root/web/page/$f" "$out/$f"
done
cp "$build/web/vorbin.js" "$build/web/vorbin.wasm" "$out/"
# BMP and 16-bit PCM WAVE files work in current browsers as they are.
for f in "${assets[@]}"; do
  cp "$root/res/$f" "$out/assets/$f"
done
echo "build-web: site written to $out"
