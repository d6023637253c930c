// The page's file server: content types the browser relies on, and nothing outside its folder.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');
const { waitFor } = require('./browser');

let top;
let server;
let url;

// A raw GET: the path goes out exactly as written, without the client's normalisation.
function get(rawPath) {
  return new Promise((resolve, reject) => {
    const { hostname, port } = new URL(url);
    http.get({ hostname, port, path: rawPath }, (res) => {
      let body = '';
      res.setEncoding('latin1');
      res.on('data', (chunk) => { body += chunk; });
      res.on('end', () => resolve({ status: res.statusCode, type: res.headers['content-type'], body }));
    }).on('error', reject);
  });
}

before(async () => {
  top = fs.mkdtempSync(path.join(os.tmpdir(), 'vorbin-serve-'));
  const site = path.join(top, 'site');
  fs.mkdirSync(path.join(site, 'assets'), { recursive: true });
  fs.writeFileSync(path.join(site, 'index.html'), '<p>page</p>');
  fs.writeFileSync(path.join(site, 'vorbin.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
  fs.writeFileSync(path.join(site, 'assets', 'tiles.bmp'), 'BM');
  fs.writeFileSync(path.join(top, 'secret.txt'), 'outside');
  server = spawn(process.execPath, [path.resolve(__dirname, '../../web/page/serve.js'), site, '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  let out = '';
  server.stdout.on('data', (chunk) => { out += chunk; });
  url = await waitFor('the server', () => (out.includes('\n') ? out.split('\n')[0] : null));
});

after(() => {
  if (server) server.kill();
  fs.rmSync(top, { recursive: true, force: true });
});

describe('the page server', () => {
  it('serves each file with the type the browser needs', async () => {
    const cases = [
      ['/', 200, 'text/html; charset=utf-8', '<p>page</p>'],
      ['/index.html?v=2', 200, 'text/html; charset=utf-8', '<p>page</p>'],
      ['/vorbin.wasm', 200, 'application/wasm', '\0asm'], // streaming compilation needs it
      ['/assets/tiles.bmp', 200, 'image/bmp', 'BM'],
      ['/assets/', 404, 'text/plain', 'not found'],
      ['/missing.js', 404, 'text/plain', 'not found'],
    ];
    for (const [request, status, type, body] of cases) {
      assert.deepEqual(await get(request), { status, type, body }, request);
    }
  });

  it('never answers with a file outside its folder', async () => {
    for (const request of ['/../secret.txt', '/%2e%2e/secret.txt', '/assets/..%2f..%2fsecret.txt',
      '/..%5csecret.txt', '/%00', '/%zz']) {
      const answer = await get(request);
      assert.notEqual(answer.status, 200, request);
      assert.doesNotMatch(answer.body, /outside/, request);
    }
  });
});
