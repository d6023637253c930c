// Measures the browser edition in headless chromium and prints the numbers (not a test):
// time to the first idle screen online and from the offline cache, the site's file sizes raw
// and gzipped (the first screen's files and the whole site), and the main thread's busy time
// per second while idle and while playing. Optionally saves a screenshot of level 1 just
// started.
//   node tests/web/measure.js [--screenshot FILE]
// Uses VORBIN_WEB_URL when set, else serves VORBIN_WEB_SITE (default build/web-site).
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {
  WALKER_TILES, startServer, launchBrowser, openPage, waitUntilReady, startGame, waitFor, debug,
} = require('./browser');

const SITE = process.env.VORBIN_WEB_SITE || path.resolve(__dirname, '../../build/web-site');
const SAMPLE_MS = 5000;

function siteSizes() {
  const rows = [];
  const walk = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const file = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(file);
      else if (!entry.name.endsWith('.map')) { // source maps: only a debugger asks for them
        const data = fs.readFileSync(file);
        rows.push({ file: path.relative(SITE, file), raw: data.length, gzip: zlib.gzipSync(data, { level: 9 }).length });
      }
    }
  };
  walk(SITE);
  return rows.sort((a, b) => a.file.localeCompare(b.file));
}

// Main-thread task time per second of wall time over `ms`, from the DevTools metrics.
async function busyShare(page, ms) {
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const read = async () => {
    const { metrics } = await session.send('Performance.getMetrics');
    const value = (name) => metrics.find((m) => m.name === name).value;
    return { task: value('TaskDuration'), script: value('ScriptDuration'), at: value('Timestamp') };
  };
  const first = await read();
  await new Promise((resolve) => setTimeout(resolve, ms));
  const last = await read();
  await session.detach();
  const wall = last.at - first.at;
  return { task: (last.task - first.task) / wall, script: (last.script - first.script) / wall };
}

// The first screen online, then loaded again from the worker's cache, three times each in
// one browser context; also the site's files the page asked for before its first screen.
async function firstScreens(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(url);
  await waitUntilReady(page);
  const online = await page.evaluate(() => window.vorbinDebug.firstScreenMs);
  const firstFiles = await page.evaluate(() => {
    const drawn = window.vorbinDebug.firstScreenMs;
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    return entries.filter((e) => e.startTime <= drawn).map((e) => new URL(e.name).pathname);
  });
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cached = [];
  for (let i = 0; i < 3; ++i) {
    await page.reload();
    await waitUntilReady(page);
    const [ms, controlled] = await page.evaluate(() =>
      [window.vorbinDebug.firstScreenMs, navigator.serviceWorker.controller !== null]);
    if (!controlled) throw new Error('the page was not loaded from the worker');
    cached.push(ms);
  }
  await context.close();
  return { online, cached, firstFiles };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const msList = (values) => `${values.map((ms) => `${ms.toFixed(0)} ms`).join(', ')} (median ${median(values).toFixed(0)} ms)`;

const percent = (x) => `${(100 * x).toFixed(2)} %`;
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

async function main() {
  const shotAt = process.argv.indexOf('--screenshot');
  const screenshot = shotAt > 0 ? process.argv[shotAt + 1] : null;
  const server = await startServer();
  const chromium = await launchBrowser();
  try {
    // Five fresh visits online, each followed by three loads from the cache; the first
    // visit also fills the machine's disk caches, so the medians are reported.
    const loads = [];
    const fromCache = [];
    let firstFiles = [];
    for (let i = 0; i < 5; ++i) {
      const measured = await firstScreens(chromium.browser, server.url);
      loads.push(measured.online);
      fromCache.push(...measured.cached);
      firstFiles = measured.firstFiles;
    }
    // The busy shares, in one more page of its own.
    const page = await openPage(chromium.browser, server.url);
    const idle = await busyShare(page, SAMPLE_MS);
    await startGame(page);
    if (screenshot) {
      // The walkers show at their first move.
      await waitFor('the walkers', async () => (await debug(page)).cells.some((t) => WALKER_TILES.includes(t)));
      await page.screenshot({ path: screenshot });
    }
    // A player walking to and fro, so that the field is redrawn all the time.
    const walking = (async () => {
      const stop = Date.now() + SAMPLE_MS + 500;
      for (let n = 0; Date.now() < stop; ++n) {
        const key = n % 8 < 4 ? 'ArrowUp' : 'ArrowDown';
        await page.keyboard.down(key);
        await new Promise((resolve) => setTimeout(resolve, 160));
        await page.keyboard.up(key);
      }
    })();
    const playing = await busyShare(page, SAMPLE_MS);
    await walking;
    console.log(`first idle screen online:         ${msList(loads)}`);
    console.log(`first idle screen from the cache: ${msList(fromCache)}`);
    console.log(`main thread busy while idle:    ${percent(idle.task)} of each second (script ${percent(idle.script)})`);
    console.log(`main thread busy while playing: ${percent(playing.task)} of each second (script ${percent(playing.script)})`);
    const sizes = siteSizes();
    const width = Math.max(...sizes.map((row) => row.file.length)) + 1;
    console.log(`\n${'file'.padEnd(width)}       raw       gzip`);
    for (const row of sizes) console.log(`${row.file.padEnd(width)} ${kb(row.raw).padStart(9)} ${kb(row.gzip).padStart(10)}`);
    const total = sizes.reduce((sum, row) => ({ raw: sum.raw + row.raw, gzip: sum.gzip + row.gzip }), { raw: 0, gzip: 0 });
    console.log(`${'whole site'.padEnd(width)} ${kb(total.raw).padStart(9)} ${kb(total.gzip).padStart(10)}`);
    // The files asked for before the first screen was drawn, as the site's path names.
    const base = new URL(server.url).pathname;
    const first = new Set(firstFiles.map((p) => (p.slice(base.length) || 'index.html')));
    const firstRows = sizes.filter((row) => first.has(row.file.split(path.sep).join('/')));
    const firstTotal = firstRows.reduce((sum, row) => ({ raw: sum.raw + row.raw, gzip: sum.gzip + row.gzip }), { raw: 0, gzip: 0 });
    console.log(`${'first screen'.padEnd(width)} ${kb(firstTotal.raw).padStart(9)} ${kb(firstTotal.gzip).padStart(10)}` +
      `  (${firstRows.map((row) => row.file).join(', ')})`);
  } finally {
    await chromium.close();
    server.stop();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
