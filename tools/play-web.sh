#!/usr/bin/env bash
# Builds the browser edition and serves it on a local port; open the printed address.
#   bash tools/play-web.sh [PORT]      (default 8080; 0 takes any free port)
# VORBIN_WEB_HOST=0.0.0.0 serves it to the local network too (to play on a phone or tablet).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$(pwd)
site=$root/build/web-site
. tools/wine-common.sh # vorbin_install_missing

packages=(emscripten flac cmake ninja-build)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm) # the site build installs esbuild with it
vorbin_install_missing "${packages[@]}"

echo "Building the browser edition..."
bash tools/build-web.sh "$site" >/dev/null
echo "Serving Vorbin: open this address in a browser (Ctrl+C stops the server)."
exec node web/page/serve.js "$site" "${1:-8080}" "${VORBIN_WEB_HOST:-127.0.0.1}"
