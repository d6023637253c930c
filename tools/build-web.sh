#!/usr/bin/env bash
# Builds the browser edition with Emscripten and writes the complete static site.
#   bash tools/build-web.sh [OUTDIR]      (default: build/web-site)
# VORBIN_WASM_BUILD_DIR names the build folder (default: build/wasm).
# The node runner vorbin-sim.js is built beside it in build/wasm (ctest --test-dir build/wasm).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$root/build/web-site}
build=${VORBIN_WASM_BUILD_DIR:-$root/build/wasm}

for tool in emcmake emcc cmake ninja node flac; do
  if ! command -v "$tool" >/dev/null; then
    echo "build-web: $tool is missing (apt-get install emscripten cmake ninja-build nodejs flac)" >&2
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

# The site: the page's own files with its help page, the module, the app manifest, the
# program's pictures and sounds, and last the service worker that keeps all of them offline.
# The first screen's modules go out joined into vorbin-page.js (tools/join-page-modules.js), with
# the module's loader vorbin.js at its head: one request instead of six; the modules loaded after
# the first screen stay files of their own.
page_files=(index.html page-recordings.js page-share.js share-link.js page-keep.js vorbin-app.js guida.html guida.css)
joined_modules=(vorbin-page.js page-drawing.js page-input.js page-sounds.js page-dialogs.js)
# Likewise the page's style sheet goes inside index.html (tools/inline-style-sheet.js).
inlined=(style.css)
pictures=(tiles.bmp logo.bmp about.bmp help.bmp vorbin.ico
  app-icon-192.png app-icon-512.png app-icon-maskable-512.png)
sounds=(key door caught)
missing=0
for f in "${page_files[@]}" "${joined_modules[@]}" "${inlined[@]}"; do
  [[ -f $root/web/page/$f ]] || { echo "build-web: web/page/$f is missing" >&2; missing=1; }
done
for f in "${pictures[@]}" "${sounds[@]/%/.wav}"; do
  [[ -f $root/res/$f ]] || { echo "build-web: res/$f is missing" >&2; missing=1; }
done
((missing == 0)) || exit 1

# The assets folder is ours alone: emptied first, so that no file of an earlier build stays; nor
# does an earlier page script, named by its bytes.
rm -rf "$out/assets"
rm -f "$out"/vorbin-page.*.js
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
node "$root/tools/join-page-modules.js" "$root/web/page/vorbin-page.js" "$out/vorbin-page.js" \
  --script "$build/web/vorbin.js" >/dev/null
node "$root/tools/inline-style-sheet.js" "$out/index.html" "$root/web/page/style.css"
cp "$build/web/vorbin.wasm" "$build/web/manifest.webmanifest" "$out/"
# BMP files work in current browsers as they are. The WAVE files would be most of the page's
# weight: they go as FLAC, which every current browser decodes to the very same samples.
for f in "${pictures[@]}"; do
  cp "$root/res/$f" "$out/assets/$f"
done
for f in "${sounds[@]}"; do
  flac --silent --best --verify --no-padding --force -o "$out/assets/$f.flac" "$root/res/$f.wav"
done
# The first screen's script and pictures are named by their bytes (tools/fingerprint-files.js),
# and the page asks for them so: the server lets the browser keep them, and a reload takes them
# from its memory, as a plain page's cached files.
first_pictures=(tiles.bmp logo.bmp help.bmp)
mapfile -t named < <(node "$root/tools/fingerprint-files.js" "$out" index.html,vorbin-app.js \
  vorbin-page.js "${first_pictures[@]/#/assets/}")
((${#named[@]} == 1 + ${#first_pictures[@]})) || exit 1
other_pictures=()
for f in "${pictures[@]}"; do
  [[ " ${first_pictures[*]} " == *" $f "* ]] || other_pictures+=("assets/$f")
done

# Exactly the files written above; anything else lying in the folder stays out of the cache.
sound_files=("${sounds[@]/%/.flac}")
site_files=("${page_files[@]}" vorbin.wasm manifest.webmanifest
  "${named[@]}" "${other_pictures[@]}" "${sound_files[@]/#/assets/}")
version=$(<"$build/web/site-version.txt")
node "$root/tools/write-service-worker.js" "$out" "$version" "${site_files[@]}"
echo "build-web: site written to $out"
