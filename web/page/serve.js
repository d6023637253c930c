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
};

const root = path.resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 0);
const host = process.argv[4] || '127.0.0.1';

// Maps a request path to a file under root; null for anything that would leave it.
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

const server = http.createServer((req, res) => {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  let file = fileFor(req.url);
  if (file === null) {
    res.writeHead(400).end('bad path');
    return;
  }
  fs.stat(file, (err, stat) => {
    if (!err && stat.isDirectory()) {
      file = path.join(file, 'index.html');
    }
    fs.readFile(file, (readErr, data) => {
      if (readErr) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream',
        'Content-Length': data.length,
        'Cache-Control': 'no-cache',
      });
      res.end(req.method === 'HEAD' ? undefined : data);
    });
  });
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

// Stops cleanly when the script that started it sends a signal.
for (const signal of ['SIGINT', 'SIGTERM']) {
  process.on(signal, () => process.exit(0));
}
