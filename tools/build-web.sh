#!/usr/bin/env bash
# Builds the browser edition with Emscripten and writes the complete static site, its page
# bundled by esbuild (web/package.json, installed here with npm ci).
#   bash tools/build-web.sh [OUTDIR]      (default: build/web-site)
# VORBIN_WASM_BUILD_DIR names the build folder (default: build/wasm).
# The node runner vorbin-sim.js is built beside it in build/wasm (ctest --test-dir build/wasm).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$root/build/web-site}
build=${VORBIN_WASM_BUILD_DIR:-$root/build/wasm}

for tool in emcmake emcc cmake ninja node npm flac; do
  if ! command -v "$tool" >/dev/null; then
    echo "build-web: $tool is missing (apt-get install emscripten cmake ninja-build nodejs npm flac)" >&2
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

# esbuild as web/package-lock.json pins it, installed once (again when the lock changes); npm
# takes it from its own cache when it can.
if [[ ! -d $root/web/node_modules/esbuild || $root/web/package-lock.json -nt $root/web/node_modules/.package-lock.json ]]; then
  echo "build-web: installing esbuild (npm ci)"
  (cd "$root/web" && npm ci --prefer-offline --no-audit --no-fund --loglevel=error)
fi

# The site: the page's own files with its help page, the module, the app manifest, the
# program's pictures and sounds; then the page's scripts and first pictures, built by esbuild
# (tools/build-page.mjs), and last the service worker that keeps all of them offline.
page_files=(guida.html guida.css)
page_sources=(index.html vorbin-page.js page-drawing.js page-input.js page-sounds.js page-dialogs.js
  page-commands.js page-recordings.js page-share.js share-link.js page-keep.js vorbin-app.js style.css sw.js.in)
# The first screen's pictures (tiles, logo, help) come from tools/build-page.mjs, named by
# their bytes; these are the others.
pictures=(about.bmp vorbin.ico app-icon-192.png app-icon-512.png app-icon-maskable-512.png)
sounds=(key door caught)
missing=0
for f in "${page_files[@]}" "${page_sources[@]}"; do
  [[ -f $root/web/page/$f ]] || { echo "build-web: web/page/$f is missing" >&2; missing=1; }
done
for f in "${pictures[@]}" tiles.bmp logo.bmp help.bmp "${sounds[@]/%/.wav}"; do
  [[ -f $root/res/$f ]] || { echo "build-web: res/$f is missing" >&2; missing=1; }
done
((missing == 0)) || exit 1

# The assets folder is ours alone: emptied first, so that no file of an earlier build stays;
# nor does an earlier build's script or source map, named by its bytes.
rm -rf "$out/assets"
rm -f "$out"/*.js "$out"/*.js.map
mkdir -p "$out/assets"
# A page file the build filled in with the program's identity (web/CMakeLists.txt) comes from
# the build folder.
for f in "${page_files[@]}"; do
  if [[ -f $build/web/page/$f ]]; then
    cp "$build/web/page/$f" "$out/$f"
  else
    cp "$root/web/page/$f" "$out/$f"
  fi
done
cp "$build/web/vorbin.wasm" "$build/web/manifest.webmanifest" "$out/"
# BMP files work in current browsers as they are. The WAVE files would be most of the page's
# weight: they go as FLAC, which every current browser decodes to the very same samples.
for f in "${pictures[@]}"; do
  cp "$root/res/$f" "$out/assets/$f"
done
for f in "${sounds[@]}"; do
  flac --silent --best --verify --no-padding --force -o "$out/assets/$f.flac" "$root/res/$f.wav"
done

# Exactly the files written above; anything else lying in the folder stays out of the cache.
sound_files=("${sounds[@]/%/.flac}")
site_files=("${page_files[@]}" vorbin.wasm manifest.webmanifest
  "${pictures[@]/#/assets/}" "${sound_files[@]/#/assets/}")
node "$root/tools/build-page.mjs" "$out" --html "$build/web/page/index.html" \
  --loader "$build/web/vorbin.js" --version "$(<"$build/web/site-version.txt")" "${site_files[@]}"
echo "build-web: site written to $out"
