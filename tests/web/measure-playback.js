// Measures watching a recording in the browser edition and prints the numbers (not a test):
// the time the page takes to go back to the start of the autoplayer's ten-level game and to
// seek from there to its end. Optionally saves a screenshot of the page with its playback bar
// on a paused frame in the middle of that game.
//   node tests/web/measure-playback.js [--screenshot FILE]
// Uses VORBIN_WEB_URL when set, else serves VORBIN_WEB_SITE (default build/web-site).
'use strict';
const path = require('path');
const { startServer, launchBrowser, openPage, waitFor, debug } = require('./browser');

const AUTOPLAY = path.resolve(__dirname, '../sim/replays/autoplay.replay');
const RUNS = 5;

// Keeps the module the page creates, so that the script can call its exports directly.
const keepModule = (page) => page.evaluateOnNewDocument(() => {
  let factory = null;
  Object.defineProperty(window, 'createVorbin', {
    configurable: true,
    set(value) { factory = value; },
    get() {
      return factory && ((options) => factory(options).then((module) => {
        window.vorbinModule = module;
        return module;
      }));
    },
  });
});

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const msList = (values) => `${values.map((ms) => `${ms.toFixed(1)} ms`).join(', ')} (median ${median(values).toFixed(1)} ms)`;

async function main() {
  const shotAt = process.argv.indexOf('--screenshot');
  const screenshot = shotAt > 0 ? process.argv[shotAt + 1] : null;
  const server = await startServer();
  const chromium = await launchBrowser();
  try {
    const page = await openPage(chromium.browser, server.url, { width: 800, height: 600 }, keepModule);
    await (await page.$('#replay-file')).uploadFile(AUTOPLAY);
    await waitFor('the replay to start', async () => (await debug(page)).playback);
    // Paused, so that the timer moves nothing between the calls.
    await page.click('#playback [data-playback="playbackPause"]');
    const runs = await page.evaluate((count) => {
      const call = (name, ...args) => window.vorbinModule.ccall(name, null, args.map(() => 'number'), args);
      const status = () => JSON.parse(window.vorbinModule.ccall('vorbin_playback_status', 'string', [], []));
      const measured = [];
      for (let i = 0; i < count; ++i) {
        const start = performance.now();
        call('vorbin_playback_restart');
        const restarted = performance.now();
        call('vorbin_playback_seek', 2147483647);
        const end = performance.now();
        measured.push({ restart: restarted - start, seek: end - restarted, total: end - start, status: status() });
      }
      return measured;
    }, RUNS);
    const last = runs[runs.length - 1].status;
    console.log(`recording: ${last.lastTick} ticks, ${last.time}, at its end: ${last.ended}`);
    console.log(`back to the start:       ${msList(runs.map((r) => r.restart))}`);
    console.log(`from the start to its end: ${msList(runs.map((r) => r.seek))}`);
    console.log(`both:                    ${msList(runs.map((r) => r.total))}`);
    if (screenshot) {
      await page.evaluate(() => {
        const { lengthMs } = JSON.parse(window.vorbinModule.ccall('vorbin_playback_status', 'string', [], []));
        window.vorbinModule.ccall('vorbin_playback_restart', null, [], []);
        window.vorbinModule.ccall('vorbin_playback_seek', null, ['number'], [Math.floor(lengthMs / 2)]);
      });
      // The bar shows the new position at the next tick of the page's timer.
      const half = await waitFor('the bar at the middle', async () => {
        const state = await debug(page);
        const shown = await page.$eval('#playback [role="timer"]', (timer) => timer.textContent);
        return state.playback.paused && shown === state.playback.time ? state : null;
      });
      await page.screenshot({ path: screenshot });
      console.log(`screenshot at ${half.playback.time}, paused: ${screenshot}`);
    }
    await page.browserContext().close();
  } finally {
    await chromium.close();
    server.stop();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
