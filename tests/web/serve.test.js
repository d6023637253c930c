// The page's file server: content types the browser relies on, how long the browser may keep
// each file, nothing but the regular files of its folder, and a prompt stop on a signal.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const net = require('net');
const { spawn, execFileSync } = require('child_process');
const { waitFor, runningInCI } = require('./browser');

const SERVE = path.resolve(__dirname, '../../web/page/serve.js');
let top;
let site;
let server;
let url;
let noDevice = null; // why the device node could not be made, when it could not

// Starts the server on the folder; resolves to the process and its address.
async function startServer(folder) {
  const child = spawn(process.execPath, [SERVE, folder, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  let out = '';
  child.stdout.on('data', (chunk) => { out += chunk; });
  const address = await waitFor('the server', () => (out.includes('\n') ? out.split('\n')[0] : null));
  return { child, address };
}

// What the promise gives, or `otherwise` when it has not settled within `ms`.
function within(promise, ms, otherwise) {
  let timer;
  const late = new Promise((resolve) => { timer = setTimeout(resolve, ms, otherwise); });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// A raw GET: the path goes out exactly as written, without the client's normalisation.
function get(rawPath, at = url) {
  return new Promise((resolve, reject) => {
    const { hostname, port } = new URL(at);
    http.get({ hostname, port, path: rawPath, agent: false }, (res) => {
      let body = '';
      res.setEncoding('latin1');
      res.on('data', (chunk) => { body += chunk; });
      res.on('end', () => resolve({
        status: res.statusCode, type: res.headers['content-type'], body, cache: res.headers['cache-control'],
      }));
    }).on('error', reject);
  });
}

before(async () => {
  top = fs.mkdtempSync(path.join(os.tmpdir(), 'vorbin-serve-'));
  site = path.join(top, 'site');
  fs.mkdirSync(path.join(site, 'assets'), { recursive: true });
  fs.writeFileSync(path.join(site, 'index.html'), '<p>page</p>');
  fs.writeFileSync(path.join(site, 'vorbin.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
  fs.writeFileSync(path.join(site, 'assets', 'tiles.bmp'), 'BM');
  fs.writeFileSync(path.join(site, 'assets', 'logo.ABCDEF27.bmp'), 'BM');
  fs.writeFileSync(path.join(site, 'assets', 'logo.ABCDEF2.bmp'), 'BM'); // too short a digest
  fs.writeFileSync(path.join(top, 'secret.txt'), 'outside');
  fs.mkdirSync(path.join(top, 'etc'));
  fs.writeFileSync(path.join(top, 'etc', 'passwd'), 'outside');
  fs.writeFileSync(path.join(top, 'etc', 'index.html'), 'outside');
  // What can stand in the folder besides files: links leading out, a link within, a pipe
  // nobody writes to and a link to a device.
  fs.symlinkSync(path.join(top, 'secret.txt'), path.join(site, 'secret.txt'));
  fs.symlinkSync(path.join(top, 'etc'), path.join(site, 'etc'));
  fs.symlinkSync('index.html', path.join(site, 'start.html'));
  fs.symlinkSync('/dev/zero', path.join(site, 'zero.bin'));
  execFileSync('mkfifo', [path.join(site, 'pipe.txt')]);
  try { // a device node of its own needs root
    execFileSync('mknod', [path.join(site, 'null.bin'), 'c', '1', '3'], { stdio: 'pipe' });
  } catch (error) {
    noDevice = `mknod failed: ${String(error.stderr || error.message).trim()}`;
  }
  ({ child: server, address: url } = await startServer(site));
});

after(() => {
  if (server) server.kill('SIGKILL'); // the stop on a signal is a test of its own
  fs.rmSync(top, { recursive: true, force: true });
});

describe('the page server', () => {
  // A file named by its bytes never changes under that name, so the browser may keep it; every
  // other file is asked after at each load.
  it('serves each file with the type the browser needs, kept only when named by its bytes', async () => {
    const always = 'public, max-age=31536000, immutable';
    const cases = [
      ['/', 200, 'text/html; charset=utf-8', '<p>page</p>', 'no-cache'],
      ['/index.html?v=2', 200, 'text/html; charset=utf-8', '<p>page</p>', 'no-cache'],
      ['/vorbin.wasm', 200, 'application/wasm', '\0asm', 'no-cache'], // streaming compilation needs it
      ['/assets/tiles.bmp', 200, 'image/bmp', 'BM', 'no-cache'],
      ['/assets/logo.ABCDEF27.bmp', 200, 'image/bmp', 'BM', always],
      ['/assets/logo.ABCDEF2.bmp', 200, 'image/bmp', 'BM', 'no-cache'],
      ['/start.html', 200, 'text/html; charset=utf-8', '<p>page</p>', 'no-cache'], // a link within the folder
      ['/assets/', 404, 'text/plain', 'not found', undefined],
      ['/missing.js', 404, 'text/plain', 'not found', undefined],
    ];
    for (const [request, status, type, body, cache] of cases) {
      assert.deepEqual(await get(request), { status, type, body, cache }, request);
    }
  });

  it('never answers with a file outside its folder', async () => {
    for (const request of ['/../secret.txt', '/%2e%2e/secret.txt', '/assets/..%2f..%2fsecret.txt',
      '/..%5csecret.txt', '/%00', '/%zz', '/secret.txt', '/etc/passwd', '/etc/', '/etc']) {
      const answer = await get(request);
      assert.notEqual(answer.status, 200, request);
      assert.doesNotMatch(answer.body, /outside/, request);
    }
  });

  // A pipe would hold its request until someone writes to it, and a device never ends.
  // Without root no device node can be made: the case is left out and says so, except under
  // CI, where the machine is meant to have what every case needs.
  it('answers a pipe or a device at once with an error', async (t) => {
    const device = noDevice === null ? ['/null.bin'] : [];
    for (const request of ['/pipe.txt', '/zero.bin', ...device]) {
      const answer = await within(get(request), 5000, { status: 'no answer within 5 s' });
      assert.equal(answer.status, 404, request);
    }
    if (noDevice !== null) {
      if (runningInCI()) assert.fail(`the device case could not run (CI is set): ${noDevice}`);
      t.diagnostic(`the device case was left out: ${noDevice}`);
    }
  });

  it('keeps refusing other methods and oversized headers', async () => {
    const { hostname, port } = new URL(url);
    const status = (options) => new Promise((resolve, reject) => {
      http.request({ hostname, port, path: '/', agent: false, ...options }, (res) => {
        res.resume();
        resolve(res.statusCode);
      }).on('error', reject).end();
    });
    assert.equal(await status({ method: 'POST' }), 405);
    assert.equal(await status({ headers: { 'X-Big': 'x'.repeat(64 * 1024) } }), 431);
  });

  it('stops at once on a signal, with a connection still open', async () => {
    for (const signal of ['SIGTERM', 'SIGINT']) {
      const { child, address } = await startServer(site);
      const ended = new Promise((resolve) => child.on('exit', () => resolve(true)));
      // A request for the pipe, and a request whose headers never end.
      const pipeRequest = get('/pipe.txt', address).catch(() => null);
      const { hostname, port } = new URL(address);
      const socket = net.connect(port, hostname);
      socket.on('error', () => {});
      await new Promise((resolve) => socket.on('connect', resolve));
      socket.write('GET /index.html HTTP/1.1\r\nHost: x\r\n');
      await new Promise((resolve) => setTimeout(resolve, 200));
      child.kill(signal);
      const stopped = await within(ended, 5000, false);
      if (!stopped) child.kill('SIGKILL');
      socket.destroy();
      await pipeRequest;
      assert.ok(stopped, `still running 5 s after ${signal}`);
    }
  });
});
