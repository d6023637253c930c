// Measures the page's first screen against the least a page of its kind must do, in one run
// (not a test): the game and the baseline (first-screen-baseline.html) load in turn in
// headless chromium, each in a tab of its own with the browser to itself: online in a fresh
// browser context with nothing cached, then reloaded from the cache (the game under its
// service worker, the baseline from the HTTP cache). From the cache, the baseline is also
// loaded under a worker like the game's (first-screen-baseline-worker.js), which shows what
// the worker alone costs. Online it also times the whole page (every module in, the page's
// `vorbin: page ready` mark, with data-ready) against the baseline's first screen. Prints each
// pair, the medians and the per-pair ratios, and the bytes the first screen fetched. It never fails on the figures: milliseconds differ from one
// machine to the next, the ratio much less.
//   node tests/web/measure-first-screen.js [--pairs N] [--profile [N]]
// --profile loads the game N times (default 3) online with the DevTools tracing and sampling
// profiler on, and prints where its load went: the timeline and the top self-time functions.
// Uses VORBIN_WEB_URL when set, else serves VORBIN_WEB_SITE (default build/web-site); the
// baseline is served from a temporary folder with copies of the site's module and pictures.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { SITE, startServer, launchBrowser, waitFor } = require('./browser');

const BASELINE_PAGE = path.join(__dirname, 'first-screen-baseline.html');
const BASELINE_WORKER = path.join(__dirname, 'first-screen-baseline-worker.js');
const BASELINE_FILES = ['vorbin.wasm', 'assets/tiles.bmp', 'assets/logo.bmp', 'assets/help.bmp', 'assets/about.bmp'];
const RELOADS = 3; // loads from the cache per pair; their median is the pair's figure

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

// A file of the site by its plain name. The site names the first screen's pictures by their
// bytes (tiles.<digest>.bmp); the baseline asks for them plainly.
function siteFile(file) {
  const plain = path.join(SITE, file);
  if (fs.existsSync(plain)) return plain;
  const { dir, name, ext } = path.parse(plain);
  const named = fs.readdirSync(dir).find((entry) => entry.startsWith(`${name}.`) && entry.endsWith(ext)
    && /^\.[A-Z2-7]{8}$/.test(entry.slice(name.length, entry.length - ext.length)));
  return named ? path.join(dir, named) : plain;
}

// The baseline's folder, served with a long HTTP cache lifetime so that a reload takes its
// files from the browser's cache, as a plain page would be served. With `worker`, the page
// also finds its offline worker, and a reload takes the files from that worker's cache.
async function serveBaseline({ worker }) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vorbin-baseline-'));
  const files = ['index.html', ...BASELINE_FILES];
  fs.copyFileSync(BASELINE_PAGE, path.join(folder, 'index.html'));
  for (const file of BASELINE_FILES) {
    fs.mkdirSync(path.dirname(path.join(folder, file)), { recursive: true });
    fs.copyFileSync(siteFile(file), path.join(folder, file));
  }
  if (worker) {
    const text = fs.readFileSync(BASELINE_WORKER, 'utf8').replace("'@FILES@'", JSON.stringify(files));
    fs.writeFileSync(path.join(folder, 'baseline-worker.js'), text);
    files.push('baseline-worker.js');
  }
  const types = {
    '.html': 'text/html; charset=utf-8', '.wasm': 'application/wasm', '.bmp': 'image/bmp', '.js': 'text/javascript',
  };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).slice(1) || 'index.html';
    if (!files.includes(name)) {
      res.writeHead(404).end();
      return;
    }
    const data = fs.readFileSync(path.join(folder, name));
    res.writeHead(200, {
      'Content-Type': types[path.extname(name)],
      'Content-Length': data.length,
      'Cache-Control': 'max-age=3600',
    });
    res.end(data);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    stop() {
      server.closeAllConnections();
      server.close();
      fs.rmSync(folder, { recursive: true, force: true });
    },
  };
}

// A plain DevTools connection of its own for the measured pages. Puppeteer's pages enable the
// Runtime, Page and Network domains, whose events take the page's thread on every request and
// script, and with Runtime on, V8 notes a stack for every Error: costs no player's tab has.
// The measured tabs get nothing but Runtime.evaluate.
async function connectPlainly(wsEndpoint) {
  const WebSocket = require('ws');
  const socket = new WebSocket(wsEndpoint, { perMessageDeflate: false });
  await new Promise((resolve, reject) => {
    socket.once('open', resolve);
    socket.once('error', reject);
  });
  let nextId = 1;
  const waiting = new Map();
  socket.on('message', (data) => {
    const message = JSON.parse(data);
    const call = message.id !== undefined && waiting.get(message.id);
    if (!call) return;
    waiting.delete(message.id);
    if (message.error) call.reject(new Error(`${call.method}: ${message.error.message}`));
    else call.resolve(message.result);
  });
  return {
    send(method, params = {}, sessionId = undefined) {
      const id = nextId++;
      socket.send(JSON.stringify({ id, method, params, sessionId }));
      return new Promise((resolve, reject) => waiting.set(id, { method, resolve, reject }));
    },
    close: () => socket.close(),
    contexts: new Set(), // the browser contexts of its tabs, which puppeteer leaves alone
  };
}

// A tab in a browser context of its own, with nothing cached, that only evaluates.
async function openTab(cdp, url) {
  const { browserContextId } = await cdp.send('Target.createBrowserContext', { disposeOnDetach: true });
  cdp.contexts.add(browserContextId);
  const { targetId } = await cdp.send('Target.createTarget', {
    url: 'about:blank', browserContextId, newWindow: true, width: 640, height: 480,
  });
  const { sessionId } = await cdp.send('Target.attachToTarget', { targetId, flatten: true });
  const tab = {
    url,
    // The expression's value, or undefined while the page is between two documents.
    async evaluate(expression) {
      try {
        const { result, exceptionDetails } = await cdp.send('Runtime.evaluate',
          { expression, returnByValue: true, awaitPromise: true }, sessionId);
        return exceptionDetails ? undefined : result.value;
      } catch {
        return undefined;
      }
    },
    go: (where) => cdp.send('Page.navigate', { url: where }, sessionId),
    reload: () => cdp.send('Page.reload', {}, sessionId),
    close: () => cdp.send('Target.disposeBrowserContext', { browserContextId }),
  };
  await tab.go(url);
  return tab;
}

// A page under an offline worker is loaded again only once its worker is there, and then
// from the worker's cache.
const underWorker = (readMs) => ({
  readMs,
  async beforeReload(tab) {
    await waitFor('the offline worker', () => tab.evaluate(
      'navigator.serviceWorker.ready.then(() => true)'), 20000);
  },
  async afterReload(tab) {
    if (!(await tab.evaluate('navigator.serviceWorker.controller !== null'))) {
      throw new Error(`${tab.url} was not loaded from its worker`);
    }
  },
});

// Each page marks its first screen in milliseconds from the start of navigation: the game in
// window.vorbinDebug.firstScreenMs, the baseline in window.firstScreenMs. From the cache the
// baseline is loaded twice over: from the HTTP cache, and under a worker like the game's.
const KINDS = {
  game: underWorker('(window.vorbinDebug && window.vorbinDebug.ready ? window.vorbinDebug.firstScreenMs : null)'),
  baseline: {
    readMs: 'window.firstScreenMs',
    async beforeReload() {},
    async afterReload() {},
  },
  baselineWorker: underWorker('window.firstScreenMs'),
};

// The first screen of the document loaded after `since` (its performance.timeOrigin).
async function firstScreenMs(tab, kind, since = 0) {
  const probe = `(performance.timeOrigin > ${since} ? ${KINDS[kind].readMs} : null)`;
  return waitFor(`the ${kind} first screen`, () => tab.evaluate(probe), 20000, 20);
}

// The game's whole page: every module in, marked as data-ready is set.
const READY_MS = "(performance.getEntriesByName('vorbin: page ready')[0] || {}).startTime || null";

// One page of a pair: loaded online in a fresh context, then reloaded from the cache; the
// tab then closes, so that each page has the browser to itself.
async function measurePage(cdp, url, kind) {
  const tab = await openTab(cdp, url);
  try {
    const online = await firstScreenMs(tab, kind);
    const ready = kind === 'game' ? await waitFor('the whole page', () => tab.evaluate(READY_MS), 20000, 20) : null;
    await KINDS[kind].beforeReload(tab);
    const reloads = [];
    for (let i = 0; i < RELOADS; ++i) {
      const since = await tab.evaluate('performance.timeOrigin');
      await tab.reload();
      reloads.push(await firstScreenMs(tab, kind, since));
      await KINDS[kind].afterReload(tab);
    }
    return { online, cached: median(reloads), ready };
  } finally {
    await tab.close();
  }
}

// One pair: each page in turn (the game, the baseline and the baseline under its worker),
// `order` says in which order.
async function measurePair(cdp, urls, order) {
  const result = { online: {}, cached: {}, whole: {} };
  for (const kind of order) {
    const { online, cached, ready } = await measurePage(cdp, urls[kind], kind);
    result.online[kind] = online;
    result.cached[kind] = cached;
    if (kind === 'game') result.whole.game = ready;
  }
  result.whole.baseline = result.online.baseline; // the whole page against the baseline's first screen
  return result;
}

// The site's files the game asked for before its first screen, and their size gzipped.
async function firstScreenBytes(cdp, url) {
  const tab = await openTab(cdp, url);
  await firstScreenMs(tab, 'game');
  const files = await tab.evaluate(`(() => {
    const drawn = window.vorbinDebug.firstScreenMs;
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    return entries.filter((e) => e.startTime <= drawn).map((e) => new URL(e.name).pathname);
  })()`);
  await tab.close();
  const base = new URL(url).pathname;
  const names = [...new Set(files.map((p) => p.slice(base.length) || 'index.html'))].sort();
  let gzip = 0;
  for (const name of names) {
    const file = path.join(SITE, name);
    if (fs.existsSync(file)) gzip += zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
  }
  return { names, gzip };
}

// The game against each yardstick in `against` (the kinds' names, with their column heads).
function printCase(title, pairs, which, against) {
  const ms = (value) => `${value.toFixed(0).padStart(5)} ms`;
  console.log(`\n${title}`);
  console.log(`pair     game${against.map(([, head]) => `  ${head.padStart(8)}  ratio`).join('')}`);
  const ratios = against.map(() => []);
  pairs.forEach((pair, i) => {
    const game = pair[which].game;
    const columns = against.map(([kind], k) => {
      ratios[k].push(game / pair[which][kind]);
      return `${ms(pair[which][kind])}  ${(game / pair[which][kind]).toFixed(2)}`;
    });
    console.log(`${String(i + 1).padStart(4)} ${ms(game)} ${columns.join(' ')}`);
  });
  const game = median(pairs.map((pair) => pair[which].game));
  const medians = against.map(([kind]) => median(pairs.map((pair) => pair[which][kind])));
  console.log(`median${ms(game).slice(1)} ${medians.map((m) => `${ms(m)}  ${(game / m).toFixed(2)}`).join(' ')}` +
    '  (ratios of the medians)');
  console.log(`median of the per-pair ratios:${ratios.map((r) => ` ${median(r).toFixed(2)}`).join('')}`);
}

// ---- Where the load goes ---------------------------------------------------------------

// Trace events of the main thread the timeline names, by what they are.
const TIMELINE = [
  ['HTML parse', /^ParseHTML$/],
  ['script evaluation', /^(EvaluateScript|v8\.evaluateModule)$/],
  ['script compile', /^(v8\.compile|V8\.CompileCode)$/],
  ['wasm compile (main thread)', /^(v8\.wasm\.(compileConsume|compiledModule|streamFromResponseCallback)|wasm\.SyncCompile|wasm\.CompileLazy)$/],
  ['wasm instantiate', /^wasm\.(SyncInstantiate|AsyncInstantiate)$/],
  ['promise jobs (microtasks)', /^RunMicrotasks$/],
  ['timers and events', /^(TimerFire|EventDispatch)$/],
  ['style and layout', /^(UpdateLayoutTree|Layout)$/],
  ['image decode', /^Decode Image$/],
  ['paint and canvas', /^(Paint|CanvasRenderingContext2D::FinalizeFrame|Commit)$/],
  ['garbage collection', /^(MinorGC|MajorGC)$/],
];

function mainThreadOf(events, origin) {
  const parse = events.find((e) => e.name === 'ParseHTML' && e.args && e.args.beginData &&
    String(e.args.beginData.url || '').startsWith(origin));
  return parse ? { pid: parse.pid, tid: parse.tid } : null;
}

// Sums each kind's time from navigation to the first screen; nested events of one kind
// (a compile inside an evaluation of another kind is counted in both) are counted once.
function timelineOf(events, origin, firstMs) {
  const main = mainThreadOf(events, origin);
  if (!main) return null;
  const mine = events.filter((e) => e.pid === main.pid && e.tid === main.tid);
  // The page's clock starts at the navigation to it (not at the blank page before it).
  const starts = mine.filter((e) => e.name === 'navigationStart' && e.args && e.args.data &&
    String(e.args.data.documentLoaderURL || '').startsWith(origin)).map((e) => e.ts);
  if (starts.length === 0) return null;
  const zero = Math.max(...starts);
  const end = zero + firstMs * 1000;
  const totals = {};
  for (const [label, pattern] of TIMELINE) {
    let covered = 0;
    let until = -Infinity;
    const spans = mine.filter((e) => e.ph === 'X' && pattern.test(e.name) && e.ts >= zero && e.ts < end)
      .sort((a, b) => a.ts - b.ts);
    for (const e of spans) {
      const from = Math.max(e.ts, until);
      const to = Math.min(e.ts + e.dur, end);
      if (to > from) covered += to - from;
      until = Math.max(until, e.ts + e.dur);
    }
    totals[label] = covered / 1000;
  }
  // The main thread's busy time: the scheduler's top-level tasks.
  let busy = 0;
  for (const e of mine) {
    if (e.ph === 'X' && e.name === 'ThreadControllerImpl::RunTask' && e.ts >= zero && e.ts < end) {
      busy += Math.min(e.ts + e.dur, end) - e.ts;
    }
  }
  totals['main thread busy in all'] = busy / 1000;
  return totals;
}

function selfTimes(profile) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const self = {};
  for (let k = 0; k < profile.samples.length; ++k) {
    const { callFrame } = byId.get(profile.samples[k]);
    const where = callFrame.url ? ` ${callFrame.url.split('/').pop()}:${callFrame.lineNumber + 1}` : '';
    const key = `${callFrame.functionName || '(anonymous)'}${where}`;
    self[key] = (self[key] || 0) + (profile.timeDeltas[k + 1] || 0) / 1000;
  }
  return self;
}

async function profileLoads(browser, url, runs) {
  const origin = new URL(url).origin;
  const sums = {};
  const self = {};
  const marks = {};
  const files = {};
  const firsts = [];
  const traceFile = path.join(os.tmpdir(), `vorbin-trace-${process.pid}.json`);
  for (let run = 0; run < runs; ++run) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 640, height: 480 });
    const cdp = await page.createCDPSession();
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
    await page.tracing.start({
      path: traceFile,
      categories: ['devtools.timeline', 'v8', 'v8.wasm', 'blink', 'blink.user_timing', 'loading', 'toplevel',
        'disabled-by-default-devtools.timeline'],
    });
    await cdp.send('Profiler.start');
    await page.goto(url);
    const first = await waitFor('the game first screen', () => page.evaluate(KINDS.game.readMs), 20000, 20);
    const { profile } = await cdp.send('Profiler.stop');
    await page.tracing.stop();
    firsts.push(first);
    const timings = await page.evaluate((drawn) => ({
      marks: performance.getEntriesByType('mark').map((m) => [m.name, m.startTime]),
      files: performance.getEntriesByType('resource').filter((e) => e.startTime <= drawn)
        .map((e) => [new URL(e.name).pathname, e.startTime, e.responseEnd]),
    }), first);
    for (const [name, at] of timings.marks) (marks[name] = marks[name] || []).push(at);
    for (const [name, from, to] of timings.files) (files[name] = files[name] || []).push([from, to]);
    const { traceEvents } = JSON.parse(fs.readFileSync(traceFile, 'utf8'));
    const totals = timelineOf(traceEvents, origin, first) || {};
    for (const [label, ms] of Object.entries(totals)) (sums[label] = sums[label] || []).push(ms);
    for (const [key, ms] of Object.entries(selfTimes(profile))) self[key] = (self[key] || 0) + ms / runs;
    await context.close();
  }
  fs.rmSync(traceFile, { force: true });
  console.log(`first screen with the profiler on: ${firsts.map((ms) => ms.toFixed(0)).join(', ')} ms (median ${median(firsts).toFixed(0)} ms)`);
  console.log('\nfiles before the first screen (median start .. end, ms from navigation)');
  for (const [name, spans] of Object.entries(files)) {
    console.log(`  ${median(spans.map((s) => s[0])).toFixed(0).padStart(5)} .. ${median(spans.map((s) => s[1])).toFixed(0).padStart(5)}  ${name}`);
  }
  if (Object.keys(marks).length > 0) {
    console.log('\nthe page\'s marks (median ms from navigation)');
    for (const [name, ats] of Object.entries(marks).sort((a, b) => median(a[1]) - median(b[1]))) {
      console.log(`  ${median(ats).toFixed(0).padStart(5)}  ${name}`);
    }
  }
  console.log('\nmain thread up to the first screen (median ms per load)');
  for (const [label, values] of Object.entries(sums)) console.log(`  ${median(values).toFixed(1).padStart(7)}  ${label}`);
  console.log('\ntop self time, sampled (mean ms per load)');
  for (const [key, ms] of Object.entries(self).sort((a, b) => b[1] - a[1]).slice(0, 20)) {
    console.log(`  ${ms.toFixed(1).padStart(7)}  ${key}`);
  }
}

async function main() {
  const option = (name) => process.argv.indexOf(name);
  const pairsAt = option('--pairs');
  const pairCount = pairsAt > 0 ? Number(process.argv[pairsAt + 1]) : 9;
  const profileAt = option('--profile');
  const server = await startServer();
  let cdp = null;
  const chromium = await launchBrowser({
    targetFilter: (target) => !(cdp && cdp.contexts.has(target._getTargetInfo().browserContextId)),
  });
  const baselines = [];
  try {
    if (profileAt > 0) {
      const runs = Number(process.argv[profileAt + 1]) || 3;
      await profileLoads(chromium.browser, server.url, runs);
      return;
    }
    cdp = await connectPlainly(chromium.browser.wsEndpoint());
    // One load first that nobody counts: it warms the machine's disk caches and the browser.
    await measurePage(cdp, server.url, 'game');
    baselines.push(await serveBaseline({ worker: false }), await serveBaseline({ worker: true }));
    const urls = { game: server.url, baseline: baselines[0].url, baselineWorker: baselines[1].url };
    // Every order of the three pages in turn: each leads as often as the others, and the game
    // comes before the baseline as often as after it.
    const orders = [['game', 'baseline', 'baselineWorker'], ['baselineWorker', 'baseline', 'game'],
      ['baseline', 'baselineWorker', 'game'], ['game', 'baselineWorker', 'baseline'],
      ['baseline', 'game', 'baselineWorker'], ['baselineWorker', 'game', 'baseline']];
    const pairs = [];
    for (let i = 0; i < pairCount; ++i) pairs.push(await measurePair(cdp, urls, orders[i % orders.length]));
    console.log(`${pairCount} pairs, the pages' order turning, ${os.cpus().length} cores, load average ${os.loadavg().map((x) => x.toFixed(2)).join(' ')}`);
    printCase('first screen online (fresh browser context, nothing cached)', pairs, 'online', [['baseline', 'baseline']]);
    printCase('whole page online (game: every module in, data-ready; baseline: its first screen)', pairs, 'whole',
      [['baseline', 'baseline']]);
    printCase(`first screen from the cache (game: its worker's cache; baseline: the HTTP cache, and under a worker like the game's; median of ${RELOADS} reloads)`,
      pairs, 'cached', [['baseline', 'baseline'], ['baselineWorker', 'worker']]);
    const bytes = await firstScreenBytes(cdp, server.url);
    console.log(`\nfirst screen's files: ${(bytes.gzip / 1024).toFixed(1)} KB gzipped (${bytes.names.join(', ')})`);
  } finally {
    if (cdp) cdp.close();
    await chromium.close();
    server.stop();
    for (const baseline of baselines) baseline.stop();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
