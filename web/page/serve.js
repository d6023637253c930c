// A small static file server for the built page: the one command and the browser tests use it.
// Usage: node serve.js ROOT [PORT] [HOST]; port 0 (the default) takes a free one; the host is
// 127.0.0.1 unless given (0.0.0.0 lets a phone or tablet on the same network in). Prints the
// address to open.
'use strict';
const http = require('http');
const fs = require('fs');
const os = require('os');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', // needed for streaming compilation
  '.bmp': 'image/bmp',
  '.flac': 'audio/flac',
  '.ico': 'image/x-icon',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
  '.map': 'application/json', // the scripts' source maps
};

// A file named by its bytes (esbuild's names, tools/build-page.mjs: tiles.<8 of A-Z and 2-7>.bmp)
// never changes under that name, so the browser may keep it for good; every other file is asked
// after at each load, so that a new version shows at once.
const NAMED_BY_BYTES = /\.[A-Z2-7]{8}\.[0-9a-z]+$/;
const cacheControl = (real) => (NAMED_BY_BYTES.test(path.basename(real))
  ? 'public, max-age=31536000, immutable' : 'no-cache');

const root = path.resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 0);
const host = process.argv[4] || '127.0.0.1';
// The folder's own real path: a link anywhere inside it is judged by where it really leads.
const realRoot = fs.realpathSync(root);

// Maps a request path to a path under root; null for anything that would leave it.
function fileFor(urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const file = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  return file;
}

function inside(real) {
  return real === realRoot || real.startsWith(realRoot + path.sep);
}

// The real path of the regular file to send for `file` (a folder's index.html), or null when
// there is none inside the site: a link leading out, a pipe, a device, a missing name.
async function regularFileFor(file) {
  let real;
  try {
    real = await fs.promises.realpath(file);
    if (!inside(real)) return null;
    if ((await fs.promises.stat(real)).isDirectory()) {
      real = await fs.promises.realpath(path.join(real, 'index.html'));
      if (!inside(real)) return null;
    }
  } catch {
    return null;
  }
  return real;
}

// Reads a regular file whole, or null. Opened without blocking and checked again once open,
// so that a pipe put in the file's place meanwhile cannot hold the request (or the server's
// exit) waiting for a writer.
async function readRegularFile(real) {
  const { O_RDONLY, O_NONBLOCK, O_NOFOLLOW } = fs.constants;
  let handle;
  try {
    handle = await fs.promises.open(real, O_RDONLY | O_NONBLOCK | O_NOFOLLOW);
    if (!(await handle.stat()).isFile()) return null;
    return await handle.readFile();
  } catch {
    return null;
  } finally {
    if (handle) await handle.close();
  }
}

async function answer(req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  const file = fileFor(req.url);
  if (file === null) {
    res.writeHead(400).end('bad path');
    return;
  }
  const real = await regularFileFor(file);
  const data = real === null ? null : await readRegularFile(real);
  if (data === null) {
    res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
    return;
  }
  res.writeHead(200, {
    'Content-Type': TYPES[path.extname(real).toLowerCase()] || 'application/octet-stream',
    'Content-Length': data.length,
    'Cache-Control': cacheControl(real),
  });
  res.end(req.method === 'HEAD' ? undefined : data);
}

const server = http.createServer((req, res) => {
  answer(req, res).catch(() => res.destroy());
});

// Every address the page can be opened at; the first line is the local one.
function addresses() {
  if (host !== '0.0.0.0') return [host];
  const found = Object.values(os.networkInterfaces()).flat()
    .filter((a) => a && a.family === 'IPv4' && !a.internal).map((a) => a.address);
  return ['127.0.0.1', ...found];
}

server.listen(port, host, () => {
  const bound = server.address().port;
  for (const address of addresses()) console.log(`http://${address}:${bound}/`);
});

// Stops at once when the script that started it sends a signal: open connections (a
// browser's kept-alive ones, a half-sent request) are closed, not waited for.
for (const signal of ['SIGINT', 'SIGTERM']) {
  process.on(signal, () => {
    server.close();
    server.closeAllConnections();
    process.exit(0);
  });
}
