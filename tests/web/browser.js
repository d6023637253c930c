// Shared helpers of the browser tests: the headless chromium, the served page, polling with
// deadlines, reading the canvas, and a player that steers with real key presses on frozen
// page time.
'use strict';
const { before, after } = require('node:test');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');
const puppeteer = require('puppeteer-core');

// Whether the tests run in continuous integration, where a missing piece of the set-up must
// fail rather than skip: CI services set CI to "true", "1", "yes" or a name, so any value
// counts except none, "0" and "false".
const runningInCI = () => {
  const value = (process.env.CI || '').trim().toLowerCase();
  return value !== '' && value !== '0' && value !== 'false';
};

const CHROMIUM = process.env.VORBIN_CHROMIUM || '/usr/bin/chromium';
const SITE = process.env.VORBIN_WEB_SITE || path.resolve(__dirname, '../../build/web-site');

const {
  TILE, SIDE, PLAYER_TILES, WALKER_TILES, playerCell, firstStep, isKey, besideWalker,
} = require('./field');

// Polls `probe` until it returns a truthy value; fails with `what` after the deadline.
async function waitFor(what, probe, timeoutMs = 10000, everyMs = 25) {
  const deadline = Date.now() + timeoutMs;
  let last;
  for (;;) {
    last = await probe();
    if (last) return last;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, everyMs));
  }
}

// Serves the built site on a free port unless VORBIN_WEB_URL names one already running.
async function startServer() {
  if (process.env.VORBIN_WEB_URL) return { url: process.env.VORBIN_WEB_URL, stop() {} };
  if (!fs.existsSync(path.join(SITE, 'index.html'))) {
    throw new Error(`no built site in ${SITE}: run tools/build-web.sh first`);
  }
  return serveFolder(SITE);
}

// Serves one folder on a free port with the page's own server.
async function serveFolder(folder) {
  const child = spawn(process.execPath, [path.resolve(__dirname, '../../web/page/serve.js'), folder, '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  let out = '';
  child.stdout.on('data', (chunk) => { out += chunk; });
  const url = await waitFor('the page server', () => (out.includes('\n') ? out.split('\n')[0] : null));
  return { url, stop: () => child.kill() };
}

// One server and one browser for a test file, started before its tests and stopped after
// them; session.open(...) opens the site with openPage's further arguments.
function useSession() {
  const session = {};
  before(async () => {
    session.server = await startServer();
    session.chromium = await launchBrowser();
  });
  after(async () => {
    if (session.chromium) await session.chromium.close();
    if (session.server) session.server.stop();
  });
  session.open = (...rest) => openPage(session.chromium.browser, session.server.url, ...rest);
  return session;
}

// `options` go to puppeteer's launch as well (the measurement's targetFilter).
async function launchBrowser(options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vorbin-chromium-'));
  const browser = await puppeteer.launch({
    ...options,
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--headless=new', '--disable-gpu', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--autoplay-policy=no-user-gesture-required',
      // Without this each new browser context loads the address bar's popup as a web app of its
      // own, seconds of CPU that compete with the page on a small machine.
      '--disable-features=WebUIOmniboxPopup,WebUIOmniboxAimPopup'],
  });
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A fresh browser context (its own local storage) with the page loaded and started;
// `prepare(page)` runs before the page loads.
async function openPage(browser, url, viewport = { width: 640, height: 480 }, prepare = null) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  // Each page keeps the focus as a player's window would: otherwise a page another test opens
  // beside it takes the focus, and the page pauses its game as on leaving the window.
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setFocusEmulationEnabled', { enabled: true });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  await page.setViewport(viewport);
  if (prepare) await prepare(page);
  await page.goto(url);
  await waitUntilReady(page);
  page.vorbinErrors = errors;
  return page;
}

async function waitUntilReady(page) {
  await waitFor('the first screen', () => page.evaluate(() => window.vorbinDebug && window.vorbinDebug.ready));
}

const debug = (page) => page.evaluate(() => ({
  texts: window.vorbinDebug.texts,
  cells: window.vorbinDebug.cells,
  playText: window.vorbinDebug.playText,
  scale: window.vorbinDebug.scale,
  playback: window.vorbinDebug.playback,
  session: window.vorbinDebug.session, // the module's: 0 idle, 1 running, 2 a name expected, 3 a replay
}));

// Stops the page's time: from now on its timers and its clock move only through
// clock.advance(ms). A steering player then sees every tick of the game and answers before
// the next one, however busy the machine is. Time cannot be started again, so a test that
// freezes a page keeps advancing it (clock.until) or goes on in a new page.
const TICK_MS = 30;

async function freezeTime(page) {
  if (page.clock) return page.clock;
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setVirtualTimePolicy', { policy: 'pause' });
  page.clock = {
    async advance(ms) {
      const expired = new Promise((resolve) => cdp.once('Emulation.virtualTimeBudgetExpired', resolve));
      await cdp.send('Emulation.setVirtualTimePolicy', { policy: 'advance', budget: ms });
      await expired;
    },
    // Advances a tick at a time until `probe` returns a truthy value, at most `pageMs`.
    async until(what, probe, pageMs = 10000) {
      for (let passed = 0; ; passed += TICK_MS) {
        const result = await probe();
        if (result) return result;
        if (passed >= pageMs) throw new Error(`timed out waiting for ${what} (page time)`);
        await page.clock.advance(TICK_MS);
      }
    },
  };
  return page.clock;
}

// Waits on the page's own time when it is frozen, on the wall clock otherwise.
function waitOn(page, what, probe, timeoutMs = 10000) {
  return page.clock ? page.clock.until(what, probe, timeoutMs) : waitFor(what, probe, timeoutMs);
}

// Puppeteer's click waits for a frame, and a frozen page draws none: click from inside.
async function click(page, selector) {
  if (page.clock) await page.$eval(selector, (element) => element.click());
  else await page.click(selector);
}

async function clickPlay(page) {
  await click(page, '#play-button');
}

async function startGame(page) {
  await clickPlay(page);
  // After an earlier game the level box still reads "Livello: 01": the button tells.
  await waitOn(page, 'level 1', async () => {
    const { texts, cells, playText } = await debug(page);
    return playText === 'ABBANDONA' && texts.level === 'Livello: 01' && playerCell(cells) >= 0;
  });
}

const KEY_FOR = { [-1]: 'ArrowLeft', 1: 'ArrowRight', [-SIDE]: 'ArrowUp', [SIDE]: 'ArrowDown' };

// Holds an arrow key until the player has left `from` (or something ended the step).
async function stepOnce(page, delta, from, timeoutMs = 4000) {
  const key = KEY_FOR[delta];
  await page.keyboard.down(key);
  try {
    await waitOn(page, `a step ${key}`, async () => playerCell((await debug(page)).cells) !== from, timeoutMs);
  } catch {
    // blocked, caught or paused: the caller looks at the field again
  } finally {
    await page.keyboard.up(key);
  }
}

// Steers the player with arrow keys until `done(state)` holds, on frozen page time: the field
// is read and the way planned again before every tick (walkers move meanwhile). A key stays
// held while the way goes on in its direction, so the player walks at full speed; when there
// is nowhere to go the keys are let go. Fails after `pageMs` of game time.
async function steer(page, goal, done, pageMs = 60000) {
  const clock = await freezeTime(page);
  let held = null;
  const hold = async (key) => {
    if (key === held) return;
    if (held) await page.keyboard.up(held);
    if (key) await page.keyboard.down(key);
    held = key;
  };
  try {
    for (let passed = 0; ; passed += TICK_MS) {
      const state = await debug(page);
      if (done(state)) return state;
      if (passed >= pageMs) throw new Error('the player did not get there in time');
      const from = playerCell(state.cells);
      const delta = from < 0 ? null : firstStep(state.cells, from, goal);
      await hold(delta ? KEY_FOR[delta] : null);
      await clock.advance(TICK_MS);
    }
  } finally {
    await hold(null);
  }
}

// Compares the field on the canvas with the tile sheet: each cell must show its expected
// tile, every pixel of the sheet a solid square of `scale` x `scale` device pixels (so the
// picture is neither blurred nor shifted). Returns the number of wrong device pixels and
// the first cells that have them. The three score boxes stand over the field's last two
// columns of pixels, as in the window, so those pixels are left out.
const SCORE_BOXES = [190, 230, 270].map((y) => ({ x: 423, y, w: 200, h: 28 }));

async function fieldMismatches(page, expectedTiles) {
  return page.evaluate(async (tiles, covers) => {
    const covered = (x, y) => covers.some((r) => x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h);
    const [image] = await window.vorbinPictures; // the tile sheet the page drew from
    const sheetCanvas = document.createElement('canvas');
    sheetCanvas.width = image.width;
    sheetCanvas.height = image.height;
    const sheetContext = sheetCanvas.getContext('2d');
    sheetContext.drawImage(image, 0, 0);
    const sheet = sheetContext.getImageData(0, 0, image.width, image.height).data;

    const canvas = document.getElementById('screen');
    const scale = canvas.width / 640;
    const screen = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let wrong = 0;
    const wrongCells = [];
    tiles.forEach((tile, index) => {
      const left = 20 + 27 * (index % 15);
      const top = 72 + 27 * Math.floor(index / 15);
      let cellWrong = 0;
      for (let y = 0; y < 27; ++y) {
        for (let x = 0; x < 27; ++x) {
          if (covered(left + x, top + y)) continue;
          const s = (y * image.width + tile * 27 + x) * 4;
          for (let sy = 0; sy < scale; ++sy) {
            for (let sx = 0; sx < scale; ++sx) {
              const d = (((top + y) * scale + sy) * canvas.width + (left + x) * scale + sx) * 4;
              if (screen[d] !== sheet[s] || screen[d + 1] !== sheet[s + 1] || screen[d + 2] !== sheet[s + 2]) {
                ++cellWrong;
              }
            }
          }
        }
      }
      wrong += cellWrong;
      if (cellWrong > 0 && wrongCells.length < 5) wrongCells.push({ index, tile, cellWrong });
    });
    return { scale, wrong, wrongCells };
  }, expectedTiles, SCORE_BOXES);
}

// Level 1 as a player sees it: the score once the key is taken.
const hasKey = (state) => state.texts.score === 'Punteggio: 01500';

// Starts games until one reaches the key (a game may be lost before it); returns the state
// right after the key was taken. The page's time is frozen from here on.
async function playUntilKey(page) {
  await freezeTime(page);
  for (let game = 1; ; ++game) {
    await startGame(page);
    const state = await steer(page, isKey, (s) => hasKey(s) || s.playText === 'GIOCA', 90000);
    if (hasKey(state)) return state;
    if (game === 5) throw new Error('five games were lost before the key was taken');
  }
}

// Plays level 1 until the key is taken, then stands beside walkers until the last life is
// lost; returns when the name dialog is open.
async function loseGameWithPoints(page) {
  await playUntilKey(page);
  await steer(page, besideWalker, (s) => s.playText === 'GIOCA', 90000);
  await waitOn(page, 'the name dialog', () => page.$eval('#name-dialog', (d) => d.open));
}

module.exports = {
  runningInCI, TILE, SIDE, PLAYER_TILES, WALKER_TILES, SITE, waitFor, startServer, serveFolder, launchBrowser, openPage, useSession,
  waitUntilReady, debug, freezeTime, waitOn, click, playerCell, clickPlay, startGame, stepOnce,
  firstStep, steer, fieldMismatches, hasKey, besideWalker, playUntilKey, loseGameWithPoints,
};
