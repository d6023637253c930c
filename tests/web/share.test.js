// Shared games in headless chromium: "Condividi" makes a link that plays, in a fresh browser, to
// the very end "Rivedi" shows, with the game's verdict; damaged and oversized links are refused
// and change nothing; a link waits beside a kept game; dropped and launched files play.
'use strict';
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { waitFor, useSession, openPage, debug, click, startGame } = require('./browser');

const session = useSession();
const AUTOPLAY = path.resolve(__dirname, '../sim/replays/autoplay.replay');
const LINE = '00035000 AUTO         Livello 10';
const FILE = '00035000-AUTO---------Livello-10_20260101-120000-000.replay';
const KEPT = 'vorbin.partita';
const SHOT = path.resolve(__dirname, '../../build/share-link-watched.png');

// Storage holding the autoplayer's line and its recording, put there before the first load.
const seeded = (page) => page.evaluateOnNewDocument((line, file, base64) => {
  if (sessionStorage.getItem('seeded')) return;
  localStorage.setItem('vorbin.Classifica.txt', `${line}\r\n`);
  localStorage.setItem('vorbin.Replay', `${file} ${base64}\n`);
  sessionStorage.setItem('seeded', '1');
}, LINE, FILE, fs.readFileSync(AUTOPLAY).toString('base64'));

// Every key of the page's storage with its value.
const storage = (page) => page.evaluate(() => Object.fromEntries(
  Object.keys(localStorage).sort().map((key) => [key, localStorage.getItem(key)])));

// What the message line says next, after `act`.
async function nextMessage(page, act) {
  await page.evaluate(() => {
    window.messages = [];
    document.addEventListener('vorbin-message', (event) => window.messages.push(event.detail));
  });
  await act();
  return waitFor('a message', () => page.evaluate(() => window.messages.find((text) => text !== '')));
}

// "+10 s" until the recording has played to its end; the screen then.
async function seekToEnd(page) {
  for (let i = 0; i < 500; ++i) {
    const state = await debug(page);
    if (state.playback && state.playback.ended) return state;
    await click(page, '#playback [data-playback="playbackForward"]');
  }
  throw new Error('the recording never ended');
}

// The link the page makes for the autoplayer's recording.
const linkIn = (page) => page.evaluate(async (base64) => window.vorbinDebug.sharing
  .linkOfRecording(Uint8Array.from(atob(base64), (ch) => ch.charCodeAt(0))), fs.readFileSync(AUTOPLAY).toString('base64'));

// A click from inside the page: the menu's items are there whether its list shows or not.
const press = (page, selector) => page.$eval(selector, (element) => element.click());

const verdict = (page) => page.$eval('#playback .playback-verdict', (element) => element.textContent);

describe('sharing games', () => {
  it('"Condividi" gives a link that, opened in a fresh browser, plays to the end "Rivedi" shows', async () => {
    const page = await session.open(undefined, async (p) => {
      await seeded(p);
      // The clipboard and the share sheet as the page sees them.
      await p.evaluateOnNewDocument(() => {
        window.copied = [];
        Object.defineProperty(navigator, 'share', { configurable: true, value: undefined });
        Object.defineProperty(navigator, 'clipboard', {
          configurable: true, value: { writeText: async (text) => { window.copied.push(text); } },
        });
      });
    });
    await press(page, '#item-replays');
    const message = await nextMessage(page, () => press(page, '#replay-list button[aria-label^="Condividi"]'));
    assert.equal(message, 'Link copiato');
    const [link] = await page.evaluate(() => window.copied);
    const address = session.server.url.split('#')[0];
    assert.ok(link.startsWith(`${address}#replay=`), link.slice(0, 80));
    console.log(`# the ten-level game's link: ${link.length - address.length} characters after the site's address`);
    assert.ok(link.length - address.length <= 1900, `${link.length} characters`);

    // Where the browser can share, it shares the same link.
    await page.evaluate(() => {
      Object.defineProperty(navigator, 'share', { configurable: true, value: async (data) => { window.shared = data.url; } });
    });
    await press(page, '#item-replays');
    await press(page, '#replay-list button[aria-label^="Condividi"]');
    assert.equal(await waitFor('the share', () => page.evaluate(() => window.shared)), link);

    // Neither: the link shows for copying by hand.
    await page.evaluate(() => {
      Object.defineProperty(navigator, 'share', { configurable: true, value: undefined });
      navigator.clipboard.writeText = () => Promise.reject(new Error('denied'));
    });
    const shown = new Promise((resolve) => page.once('dialog', (dialog) => {
      resolve(dialog.defaultValue());
      dialog.dismiss();
    }));
    await press(page, '#item-replays');
    await press(page, '#replay-list button[aria-label^="Condividi"]');
    assert.equal(await shown, link);

    await press(page, '#item-replays');
    await press(page, '#replay-list button[aria-label^="Rivedi"]');
    assert.equal(await verdict(page), 'Partita valida per la classifica');
    const watched = await seekToEnd(page);
    await page.browserContext().close();

    const fresh = await openPage(session.chromium.browser, link);
    await waitFor('the shared game', async () => (await debug(fresh)).playback);
    assert.equal(await verdict(fresh), 'Partita valida per la classifica');
    assert.equal(await fresh.evaluate(() => window.location.hash), '', 'a reload does not open it again');
    await click(fresh, '#playback [data-playback="playbackPause"]'); // paused, for the picture
    fs.mkdirSync(path.dirname(SHOT), { recursive: true });
    await fresh.screenshot({ path: SHOT });
    const shared = await seekToEnd(fresh);
    assert.deepEqual(shared.cells, watched.cells);
    assert.deepEqual(shared.texts, watched.texts);
    assert.equal(shared.texts.score, 'Punteggio: 35000');
    await click(fresh, '#playback-stop');
    assert.deepEqual(await storage(fresh), {}, 'watching stored nothing');
    await fresh.browserContext().close();
  });

  it('refuses a damaged, cut or oversized link with its reason, quickly, and changes nothing', async () => {
    const page = await session.open(undefined, seeded);
    const link = await linkIn(page);
    const fragment = link.slice(link.indexOf('#'));
    const at = Math.floor(fragment.length / 2);
    const changed = fragment.slice(0, at) + (fragment[at] === 'A' ? 'B' : 'A') + fragment.slice(at + 1);
    const before = await storage(page);
    const idle = await debug(page);
    // The address's fragment as the page reads it: the browser's own handling of a long address
    // (seconds for 1 MB) is not the page's, so its time is measured in the page.
    const open = (hash) => page.evaluate(async (text) => {
      const started = performance.now();
      await window.vorbinDebug.sharing.openFragment(text);
      return performance.now() - started;
    }, hash);
    const oneMegabyte = `#replay=${'A'.repeat(1 << 20)}`;
    for (const [what, broken, refusal] of [
      ['one character changed', changed, /danneggiato/],
      ['cut short', fragment.slice(0, fragment.length - 100), /danneggiato/],
      ['a character no link has', `${fragment.slice(0, at)}*${fragment.slice(at + 1)}`, /^Link del replay non valido$/],
      ['1 MB long', oneMegabyte, /^Link del replay danneggiato$/],
    ]) {
      let ms = 0;
      const message = await nextMessage(page, async () => { ms = await open(broken); });
      assert.match(message, refusal, what);
      assert.ok(ms < 1000, `${what}: ${ms} ms`);
      const now = await debug(page);
      assert.equal(now.playback, null, what);
      assert.deepEqual(now.cells, idle.cells, what);
    }
    // A changed link in the address bar: the page hears of it and refuses it too.
    const message = await nextMessage(page, () => page.evaluate((hash) => { window.location.hash = hash; }, changed));
    assert.match(message, /danneggiato/);
    assert.equal(await page.evaluate(() => window.location.hash), '');
    assert.deepEqual(await storage(page), before);
    assert.deepEqual(page.vorbinErrors, []);
    await page.browserContext().close();
  });

  it('waits beside a kept game, which stays kept and comes back after "Stop"', async () => {
    const page = await session.open();
    const shareLink = await linkIn(page);
    await startGame(page);
    await page.goto('about:blank'); // a load of its own, not a move within the page
    await page.goto(shareLink);
    await waitFor('the page', () => page.evaluate(() => window.vorbinDebug && window.vorbinDebug.ready));
    let state = await debug(page);
    assert.deepEqual([state.session, state.playback, state.texts.message], [1, null, 'Pausa'], 'the kept game is back, paused');
    assert.equal(await page.$eval('#share-offer button', (b) => b.textContent), 'Apri il replay condiviso');
    const kept = (await storage(page))[KEPT];
    assert.ok(kept);

    await click(page, '#share-offer button');
    state = await waitFor('the shared game', async () => { const now = await debug(page); return now.playback && now; });
    assert.equal(state.session, 3);
    assert.equal(await page.$('#share-offer'), null);
    await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    await new Promise((resolve) => setTimeout(resolve, 3500)); // the page keeps its game every 3 s
    assert.equal((await storage(page))[KEPT], kept, 'kept as it was');

    await click(page, '#playback-stop');
    state = await debug(page);
    assert.deepEqual([state.session, state.texts.message, state.playText], [1, 'Pausa', 'ABBANDONA']);
    assert.equal(await page.evaluate(() => window.vorbinDebug.paused), true);
    assert.equal((await storage(page))[KEPT], kept);
    await page.browserContext().close();
  });

  it('a dropped file plays as "Apri replay..." plays it; the first of several; refusals as there', async () => {
    const page = await session.open();
    const drop = (files) => page.evaluate(async (list) => {
      const transfer = new DataTransfer();
      for (const { name, base64 } of list) {
        transfer.items.add(new File([Uint8Array.from(atob(base64), (ch) => ch.charCodeAt(0))], name));
      }
      const over = new DragEvent('dragover', { dataTransfer: transfer, cancelable: true, bubbles: true });
      document.body.dispatchEvent(over);
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, cancelable: true, bubbles: true }));
      return over.defaultPrevented;
    }, files);
    const replay = { name: 'autoplay.replay', base64: fs.readFileSync(AUTOPLAY).toString('base64') };
    const text = { name: 'notes.txt', base64: Buffer.from('Classifica').toString('base64') };

    assert.equal(await nextMessage(page, async () => assert.ok(await drop([text]))), 'Questo file non contiene un replay');
    assert.equal((await debug(page)).playback, null);

    await drop([replay]);
    await waitFor('the dropped game', async () => (await debug(page)).playback);
    assert.equal(await verdict(page), 'Partita valida per la classifica');
    await click(page, '#playback-stop');

    assert.equal(await nextMessage(page, () => drop([replay, text])), 'Aperto solo il primo file');
    assert.ok((await debug(page)).playback);
    await click(page, '#playback-stop');

    await startGame(page);
    assert.equal(await nextMessage(page, () => drop([replay])), 'Partita in corso');
    assert.equal((await debug(page)).session, 1);
    await page.browserContext().close();
  });

  it('the installed app opens a .replay the system hands it', async () => {
    const page = await session.open();
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    assert.deepEqual(manifest.file_handlers, [{ action: './', accept: { 'application/octet-stream': ['.replay'] } }]);
    // What the launch queue hands the page's consumer: file handles.
    await page.evaluate(async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (ch) => ch.charCodeAt(0));
      const handle = { getFile: async () => new File([bytes], 'autoplay.replay') };
      await window.vorbinDebug.sharing.openLaunchedFiles({ files: [handle] });
    }, fs.readFileSync(AUTOPLAY).toString('base64'));
    assert.ok((await debug(page)).playback);
    assert.equal(await verdict(page), 'Partita valida per la classifica');
    await click(page, '#playback-stop');

    // A handle whose file cannot be read (gone meanwhile) is left out; nothing else is opened.
    await page.evaluate(async () => {
      const gone = { getFile: () => Promise.reject(new DOMException('gone', 'NotFoundError')) };
      await window.vorbinDebug.sharing.openLaunchedFiles({ files: [gone] });
    });
    assert.equal((await debug(page)).playback, null);
    const message = await nextMessage(page, () => page.evaluate(async () => {
      const unreadable = { slice: () => ({ arrayBuffer: () => Promise.reject(new DOMException('gone', 'NotReadableError')) }) };
      await window.vorbinDebug.sharing.openFiles([unreadable]);
    }));
    assert.equal(message, 'Impossibile leggere il file del replay');
    assert.deepEqual(page.vorbinErrors, []);
    await page.browserContext().close();
  });
});
