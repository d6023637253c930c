#!/usr/bin/env bash
# Tests the browser edition: builds it (tools/build-web.sh), runs the node runner's golden
# scripts (ctest in build/wasm), serves the site on a free local port and runs the browser
# tests in headless chromium. Installs what is missing first (Debian 12, as root).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$(pwd)
site=${VORBIN_WEB_SITE:-$root/build/web-site}
. tools/wine-common.sh # vorbin_install_missing

packages=(emscripten flac chromium cmake ninja-build fonts-liberation fonts-dejavu-core)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
vorbin_install_missing "${packages[@]}"

# puppeteer-core only: it drives Debian's chromium and never downloads a browser of its own.
export PUPPETEER_SKIP_DOWNLOAD=1
if [[ ! -d tests/web/node_modules/puppeteer-core || tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]]; then
  echo "test-web: installing the test packages (npm ci)"
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi

bash tools/build-web.sh "$site"
ctest --test-dir build/wasm --output-on-failure

log=$(mktemp)
node web/page/serve.js "$site" 0 >"$log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT
deadline=$((SECONDS + 20))
until grep -q '^http' "$log"; do
  if ((SECONDS > deadline)) || ! kill -0 "$server" 2>/dev/null; then
    echo "test-web: the page server did not start" >&2
    exit 1
  fi
  sleep 0.1
done
export VORBIN_WEB_URL=$(head -n 1 "$log")
echo "test-web: browser tests against $VORBIN_WEB_URL"
node --test tests/web/*.test.js
