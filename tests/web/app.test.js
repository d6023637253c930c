// The browser edition as an app, in headless chromium: installable, playable offline after one
// visit, updated to a new version as a whole, with its help page and full screen.
'use strict';
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const {
  SITE, waitFor, waitOn, serveFolder, useSession, waitUntilReady, debug, startGame, clickPlay,
  steer, besideWalker, playUntilKey,
} = require('./browser');

const session = useSession();

// A copy of the built site in a folder of its own, which a test may serve, stop and rewrite.
function copySite() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vorbin-site-'));
  fs.cpSync(SITE, folder, { recursive: true });
  return folder;
}

// Resolves once a worker is active for the page: every file of the site is in its cache.
const workerReady = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.ready;
  return registration.active.scriptURL;
});

const cacheNames = (page) => page.evaluate(() => caches.keys());

// Where the page and its first screen's files came from: 'cache' when the browser's own routes
// answered them from the worker's cache without starting the worker, 'fetch-event' when the
// worker did.
const sources = (page) => page.evaluate(() => Object.fromEntries(
  [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
    .map((entry) => [new URL(entry.name).pathname, entry.workerFinalSourceType])));

// Reads the page, or null while it is between two documents.
async function probe(page, read) {
  try {
    return await page.evaluate(read);
  } catch {
    return null;
  }
}

describe('installing', () => {
  it('the manifest parses, its icons are PNG files of their stated sizes, and chromium can install the page', async () => {
    // An incognito-like context can never install: the browser's own profile can.
    const page = await session.chromium.browser.defaultBrowserContext().newPage();
    await page.goto(session.server.url);
    await waitUntilReady(page);
    await workerReady(page);
    const cdp = await page.createCDPSession();
    assert.deepEqual((await cdp.send('Page.getAppManifest')).errors, []);
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);

    const found = await page.evaluate(async () => {
      const response = await fetch(document.querySelector('link[rel="manifest"]').href);
      const manifest = await response.json();
      const icons = [];
      for (const icon of manifest.icons) {
        const file = await fetch(new URL(icon.src, response.url));
        const picture = await createImageBitmap(await file.blob());
        const canvas = new OffscreenCanvas(picture.width, picture.height);
        const context = canvas.getContext('2d');
        context.drawImage(picture, 0, 0);
        icons.push({
          purpose: icon.purpose, type: file.headers.get('content-type'), stated: icon.sizes,
          decoded: `${picture.width}x${picture.height}`,
          cornerAlpha: context.getImageData(0, 0, 1, 1).data[3],
          middleAlpha: context.getImageData(picture.width / 2, picture.height / 2, 1, 1).data[3],
        });
      }
      const { name, short_name: shortName, lang, display, theme_color: theme, background_color: background } = manifest;
      return { type: response.headers.get('content-type'), name, shortName, lang, display, theme, background, icons };
    });
    assert.equal(found.type, 'application/manifest+json');
    assert.deepEqual([found.name, found.shortName, found.lang, found.display], ['Vorbin', 'Vorbin', 'it', 'standalone']);
    assert.deepEqual([found.theme, found.background], ['#c0c0c0', '#c0c0c0']); // the screen's form grey
    assert.deepEqual(found.icons.map((icon) => [icon.purpose, icon.stated]),
      [['any', '192x192'], ['any', '512x512'], ['maskable', '512x512']]);
    for (const icon of found.icons) {
      assert.equal(icon.type, 'image/png');
      assert.equal(icon.decoded, icon.stated);
      assert.equal(icon.middleAlpha, 255);
      // A launcher cuts a maskable icon to its own shape: it must reach every edge.
      assert.equal(icon.cornerAlpha, icon.purpose === 'maskable' ? 255 : 0, `${icon.purpose} ${icon.stated}`);
    }
    await page.close();
  });
});

describe('offline', () => {
  it('after one visit the page loads, helps and plays a whole game with the network off', async () => {
    const folder = copySite();
    const server = await serveFolder(folder);
    const context = await session.chromium.browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.goto(server.url);
      await waitUntilReady(page);
      await workerReady(page);

      const cdp = await page.createCDPSession();
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', {
        offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1,
      });
      server.stop(); // not even the worker could reach it now
      await page.reload();
      await waitUntilReady(page);
      const from = await sources(page);
      const named = (pattern) => Object.keys(from).find((file) => pattern.test(file));
      const firstFiles = ['/', named(/^\/vorbin-page\.[A-Z2-7]{8}\.js$/), '/vorbin.wasm', named(/^\/assets\/tiles\.[A-Z2-7]{8}\.bmp$/)];
      for (const file of firstFiles) assert.equal(from[file], 'cache', file);

      const help = await context.newPage();
      await help.goto(`${server.url}guida.html`);
      assert.equal(await help.$eval('h1', (h) => h.textContent), 'Guida di Vorbin');
      await help.close();

      const state = await playUntilKey(page);
      assert.equal(state.texts.score, 'Punteggio: 01500');
      // The sounds are fetched at the first key press: from the cache too.
      await waitOn(page, 'three decoded sounds', async () => (await page.evaluate(() => window.vorbinDebug.sounds)).decoded === 3);

      // Then the last life is lost on purpose: the result is recorded as online.
      await steer(page, besideWalker, (s) => s.playText === 'GIOCA', 90000);
      await waitOn(page, 'the name dialog', () => page.$eval('#name-dialog', (d) => d.open));
      await page.type('#name-box', 'treno');
      await page.keyboard.press('Enter');
      const line = /^Classifica: 1° Punteggio \d{8} TRENO {8}Livello 1$/;
      await waitOn(page, 'the name in the marquee', async () => line.test((await debug(page)).texts.marquee), 15000);
    } finally {
      await context.close();
      server.stop();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
});

describe('offline on a host that redirects', () => {
  // A static host that sends index.html on to the folder's own address, as some do.
  function redirectingHost() {
    const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };
    const server = http.createServer((req, res) => {
      const name = decodeURIComponent(new URL(req.url, 'http://host').pathname);
      if (name === '/index.html') {
        res.writeHead(301, { Location: '/' }).end();
        return;
      }
      const file = path.join(SITE, name === '/' ? 'index.html' : name);
      fs.readFile(file, (error, data) => {
        if (error) res.writeHead(404).end();
        else res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' }).end(data);
      });
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
  }

  it('the page still loads from the cache', async () => {
    const server = await redirectingHost();
    const url = `http://127.0.0.1:${server.address().port}/`;
    const context = await session.chromium.browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.goto(url);
      await waitUntilReady(page);
      await workerReady(page);
      await new Promise((resolve) => server.close(resolve));
      server.closeAllConnections();
      await page.reload();
      await waitUntilReady(page);
      assert.equal((await sources(page))['/'], 'cache');
      await page.goto(`${url}index.html`);
      await waitUntilReady(page);
      assert.equal((await sources(page))['/index.html'], 'cache');
    } finally {
      await context.close();
      if (server.listening) server.close();
    }
  });
});

describe('updating', () => {
  // Version B of a site: the module, the page and its script each carry a mark of B, and the
  // page's part is built again as the site build does (tools/build-page.mjs), which names the
  // script by its new bytes and writes the worker for B.
  function makeVersionB(folder, versionA, versionB) {
    const wasmFile = path.join(folder, 'vorbin.wasm');
    const wasm = fs.readFileSync(wasmFile);
    const text = wasm.toString('latin1');
    assert.ok(text.includes(versionA), 'the module holds its version');
    fs.writeFileSync(wasmFile, Buffer.from(text.split(versionA).join(versionB), 'latin1'));
    const root = path.resolve(__dirname, '../..');
    const build = process.env.VORBIN_WASM_BUILD_DIR || path.join(root, 'build/wasm');
    const page = fs.mkdtempSync(path.join(os.tmpdir(), 'vorbin-page-b-'));
    try {
      fs.cpSync(path.join(root, 'web/page'), page, { recursive: true });
      fs.appendFileSync(path.join(page, 'vorbin-page.js'), "\nwindow['test-build vorbin-page.js'] = 'B';\n");
      const html = path.join(page, 'index.html');
      fs.writeFileSync(html, fs.readFileSync(path.join(build, 'web/page/index.html'), 'utf8')
        .replace('</head>', '<meta name="test-build" content="B">\n</head>'));
      // The site's other files, as A's worker lists them.
      const listed = JSON.parse(/const FILES = (\[[^\]]*\]);/.exec(fs.readFileSync(path.join(folder, 'sw.js'), 'utf8'))[1]);
      const others = listed.filter((file) => file !== 'index.html' && !/\.[A-Z2-7]{8}\.[a-z]+$/.test(file));
      execFileSync(process.execPath, [path.join(root, 'tools/build-page.mjs'), folder, '--html', html,
        '--loader', path.join(build, 'web/vorbin.js'), '--version', versionB, '--page', page, ...others]);
    } finally {
      fs.rmSync(page, { recursive: true, force: true });
    }
    return /const CACHE = '([^']+)'/.exec(fs.readFileSync(path.join(folder, 'sw.js'), 'utf8'))[1];
  }

  const builds = (page) => probe(page, () => ({
    ready: Boolean(window.vorbinDebug && window.vorbinDebug.ready),
    about: document.getElementById('about-title').textContent,
    page: (document.querySelector('meta[name="test-build"]') || { content: 'A' }).content,
    pageScript: window['test-build vorbin-page.js'] || 'A',
  }));

  it('a new version replaces every file at once in every tab, drops the old cache and keeps the leaderboard', async () => {
    const folder = copySite();
    const server = await serveFolder(folder);
    const context = await session.chromium.browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.goto(server.url);
      await waitUntilReady(page);
      await workerReady(page);
      const [cacheA] = await cacheNames(page);
      const versionA = /^Vorbin (\S+)$/.exec((await builds(page)).about)[1];
      const stored = '00004200 ANNA         Livello 3\r\n';
      await page.evaluate((text) => localStorage.setItem('vorbin.Classifica.txt', text), stored);
      // A second tab, left open on A in the middle of a game.
      const other = await context.newPage();
      await other.goto(server.url);
      await waitUntilReady(other);
      await startGame(other);

      // Same length, so the module's data stays where it was.
      const versionB = versionA.replace(/\d/g, (d) => String((Number(d) + 1) % 10));
      const cacheB = makeVersionB(folder, versionA, versionB);
      assert.notEqual(cacheB, cacheA);

      // The next visit starts on A's files; B installs beside them and the page moves to B
      // while no game runs.
      await page.goto(server.url);
      const now = await waitFor('the page on version B', async () => {
        const b = await builds(page);
        return b && b.ready && b.about === `Vorbin ${versionB}` ? b : null;
      }, 30000);
      assert.deepEqual(now, { ready: true, about: `Vorbin ${versionB}`, page: 'B', pageScript: 'B' });
      assert.deepEqual(await cacheNames(page), [cacheB]);
      // The game in the other tab goes on undisturbed; once it is given up, that tab follows
      // too, since A's files are gone.
      assert.deepEqual([(await builds(other)).pageScript, (await debug(other)).playText], ['A', 'ABBANDONA']);
      await clickPlay(other);
      await waitFor('the other tab on version B', async () => {
        const b = await builds(other);
        return b && b.ready && b.about === `Vorbin ${versionB}` && b.pageScript === 'B';
      }, 15000);
      assert.equal(await page.evaluate(() => localStorage.getItem('vorbin.Classifica.txt')), stored);
      await waitFor('the stored line in the marquee', async () =>
        /ANNA {9}Livello 3$/.test((await debug(page)).texts.marquee), 12000);
      assert.deepEqual(page.vorbinErrors || [], []);
    } finally {
      await context.close();
      server.stop();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
  // The module as it would be with other captions on its play button: the page must still know
  // when a game runs, from the module's session and never from what the button says. The page
  // reads the module's description of the screen with JSON.parse, where the captions change.
  const otherCaptions = (page) => page.evaluateOnNewDocument(() => {
    const parse = JSON.parse;
    JSON.parse = (...args) => {
      const value = parse(...args);
      if (value && value.buttons && value.buttons.playButton && value.menuBar) {
        Object.assign(value.buttons.playButton, { caption: 'VIA', runningCaption: 'BASTA' });
      }
      return value;
    };
  });

  it('a new version waits while a game runs and takes over once it is given up, whatever the play button says', async () => {
    const folder = copySite();
    const server = await serveFolder(folder);
    const context = await session.chromium.browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await otherCaptions(page);
      await page.goto(server.url);
      await waitUntilReady(page);
      await workerReady(page);
      const versionA = /^Vorbin (\S+)$/.exec((await builds(page)).about)[1];
      assert.equal((await debug(page)).playText, 'VIA');
      await clickPlay(page);
      // While a game runs, the caption is the module's own, which the page cannot change.
      await waitFor('a running game', async () => (await debug(page)).session === 1);

      // Version B installs and waits: a second's worth of the page's checks leaves the game be.
      makeVersionB(folder, versionA, versionA.replace(/\d/g, (d) => String((Number(d) + 1) % 10)));
      await page.evaluate(async () => (await navigator.serviceWorker.ready).update());
      await waitFor('version B waiting', () => probe(page, async () =>
        (await navigator.serviceWorker.getRegistration()).waiting !== null), 15000);
      await new Promise((resolve) => setTimeout(resolve, 1500));
      assert.deepEqual([(await builds(page)).pageScript, (await debug(page)).session], ['A', 1]);

      await clickPlay(page);
      await waitFor('the page on version B', async () => {
        const b = await builds(page);
        return b && b.ready && b.pageScript === 'B';
      }, 15000);
      assert.equal((await debug(page)).playText, 'VIA');
    } finally {
      await context.close();
      server.stop();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });

  it('a new version with a file missing on the host is not taken: the old one stays whole', async () => {
    const folder = copySite();
    const server = await serveFolder(folder);
    const context = await session.chromium.browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.goto(server.url);
      await waitUntilReady(page);
      await workerReady(page);
      const [cacheA] = await cacheNames(page);
      const filesA = await page.evaluate(async (name) => (await (await caches.open(name)).keys()).length, cacheA);
      const versionA = /^Vorbin (\S+)$/.exec((await builds(page)).about)[1];
      makeVersionB(folder, versionA, versionA.replace(/\d/g, (d) => String((Number(d) + 1) % 10)));
      fs.rmSync(path.join(folder, 'assets', 'door.flac')); // an upload cut short

      const worker = await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        await registration.update();
        const installing = registration.installing;
        if (installing && installing.state !== 'redundant') {
          await new Promise((resolve) => installing.addEventListener('statechange', () => {
            if (installing.state === 'redundant' || installing.state === 'installed') resolve();
          }));
        }
        return { waiting: registration.waiting !== null, installing: installing && installing.state };
      });
      assert.deepEqual(worker, { waiting: false, installing: 'redundant' });
      assert.deepEqual(await cacheNames(page), [cacheA]);
      assert.equal(await page.evaluate(async (name) => (await (await caches.open(name)).keys()).length, cacheA), filesA);
      await page.reload();
      await waitUntilReady(page);
      assert.equal((await builds(page)).about, `Vorbin ${versionA}`);
    } finally {
      await context.close();
      server.stop();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
});

describe('links and full screen', () => {
  it('"Guida" opens the help page of the site, "Home" the maker\'s address', async () => {
    const page = await session.open();
    const [guide, home, site] = await page.evaluate(() =>
      ['item-guide', 'item-home', 'about-site'].map((id) => document.getElementById(id).href));
    assert.equal(guide, new URL('guida.html', page.url()).href);
    assert.match(home, /^https?:\/\//);
    assert.equal(home, site);
    await page.browserContext().close();
  });

  it('"Schermo intero" toggles full screen; a phone on its side then gives the screen the whole height', async () => {
    const phone = { width: 915, height: 412, deviceScaleFactor: 2, hasTouch: true, isMobile: true, isLandscape: true };
    const page = await session.open(phone);
    const toggle = async () => {
      await page.click('#menubar .menu-title');
      await page.click('#item-fullscreen');
    };
    // The item shows the state the browser reports once it has changed.
    const state = () => page.evaluate(() =>
      [document.fullscreenElement !== null, document.getElementById('item-fullscreen').getAttribute('aria-checked')].join());
    await toggle();
    await waitFor('full screen', async () => (await state()) === 'true,true');
    const [screen, pad] = await page.evaluate(() =>
      ['#screen', '#pad'].map((s) => document.querySelector(s).getBoundingClientRect().toJSON()));
    assert.equal(Math.round(screen.height), 412);
    assert.ok(pad.left >= screen.right, 'the pad stands beside the screen');
    await toggle();
    await waitFor('the page again', async () => (await state()) === 'false,false');
    await page.browserContext().close();
  });
});
