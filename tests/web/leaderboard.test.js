// The leaderboard in the browser: name entry after a lost game, the marquee, the download
// and the local storage, in headless chromium.
'use strict';
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const {
  waitFor, waitOn, click, useSession, waitUntilReady, debug, loseGameWithPoints, startGame,
} = require('./browser');

const session = useSession();

describe('the leaderboard', () => {
  // A name outside ASCII ("Ë" is one Latin-1 byte, two in UTF-8) from the dialog to the
  // stored file, the marquee, the downloaded bytes and the game's recording.
  it('a lost game with points asks for the name, kept as Latin-1 everywhere, also after a reload', async () => {
    const page = await session.open();
    await loseGameWithPoints(page);
    assert.deepEqual([(await debug(page)).texts.message, (await debug(page)).session], ['Fine gioco!', 2]);

    // An empty name keeps the dialog open; typed letters show as capitals, ten at most.
    await page.focus('#name-box');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#name-dialog', (d) => d.open), true);
    await page.keyboard.type('zoë rossini');
    assert.equal(await page.$eval('#name-box', (b) => b.value), 'ZOË ROSSIN');
    await page.keyboard.press('Enter');
    await waitOn(page, 'the dialog to close', async () => !(await page.$eval('#name-dialog', (d) => d.open)));

    const line = /^Classifica: 1° Punteggio 00001500 ZOË ROSSIN {3}Livello 1$/;
    await waitOn(page, 'the name in the marquee', async () => line.test((await debug(page)).texts.marquee), 15000);
    assert.equal((await debug(page)).session, 0);

    // A second lost game whose dialog is closed with its close box: the previous name.
    await loseGameWithPoints(page);
    await click(page, '#name-dialog .close');
    await waitOn(page, 'the dialog to close', async () => !(await page.$eval('#name-dialog', (d) => d.open)));

    // The dialog reports its closing a moment later, in its close event. The download is the
    // file's bytes: the name's Ë is the one byte 0xCB.
    const twoLines = /^(\d{8} ZOË ROSSIN {3}Livello 1\r\n){2}$/;
    const downloaded = await waitOn(page, 'both games in the downloaded leaderboard', async () => {
      const file = await page.evaluate(async () => {
        const link = document.getElementById('download');
        link.addEventListener('click', (event) => event.preventDefault(), { once: true });
        link.click();
        const bytes = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
        return { name: link.download, bytes: Array.from(bytes) };
      });
      return twoLines.test(Buffer.from(file.bytes).toString('latin1')) ? file : null;
    }, 3000);
    assert.equal(downloaded.name, 'Classifica.txt');
    assert.equal(downloaded.bytes.length, 2 * 33);

    // Storage holds the file one character per byte, and each recording the name's bytes
    // after their length.
    const stored = await page.evaluate(() => ({
      file: localStorage.getItem('vorbin.Classifica.txt'),
      replays: localStorage.getItem('vorbin.Replay'),
    }));
    assert.match(stored.file, twoLines);
    const recordings = stored.replays.split('\n').filter((entry) => entry !== '')
      .map((entry) => Buffer.from(entry.slice(entry.indexOf(' ') + 1), 'base64'));
    assert.equal(recordings.length, 2);
    const nameField = Buffer.concat([Buffer.from([10]), Buffer.from('ZOË ROSSIN', 'latin1')]);
    for (const recording of recordings) assert.ok(recording.includes(nameField), 'the name in Latin-1');

    // The two equal lines in the list of recordings: each row offers its own game, the
    // earlier started first (the file names end in the start time).
    await click(page, '#item-replays');
    const files = await page.$$eval('#replay-list li a', (links) => links.map((a) => a.download));
    assert.equal(files.length, 2);
    assert.ok(files[0] < files[1], files.join(' | '));
    await click(page, '#replay-dialog .close');

    // The same site opened again (the page's time stays frozen, so in a new tab).
    const context = page.browserContext();
    const url = page.url();
    await page.close();
    const again = await context.newPage();
    await again.goto(url);
    await waitUntilReady(again);
    const best = /^Classifica: 1° Punteggio \d{8} ZOË ROSSIN {3}Livello 1$/;
    await waitFor('the name in the marquee after a reload', async () => best.test((await debug(again)).texts.marquee), 15000);
    await context.close();
  });

  // Letters whose capitals differ by language or lie beyond the file's 8 bits: the box shows
  // the module's answer as it is, and that is the name the file keeps ("ß" is no "SS").
  it('a name with ß and ë shows in the box as the leaderboard keeps it', async () => {
    const page = await session.open();
    await loseGameWithPoints(page);
    await page.focus('#name-box');
    await page.keyboard.type('weiß zoë');
    const box = await page.$eval('#name-box', (b) => ({ value: b.value, transform: getComputedStyle(b).textTransform }));
    assert.deepEqual(box, { value: 'WEIß ZOË', transform: 'none' });
    await page.keyboard.press('Enter');
    // The marquee shows the file's line: the name in its ten places.
    const kept = await waitOn(page, 'the name in the marquee', async () => {
      const found = /^Classifica: 1° Punteggio \d{8} (.{10}) {3}Livello 1$/.exec((await debug(page)).texts.marquee);
      return found && found[1].trimEnd();
    }, 15000);
    assert.equal(kept, box.value);
    await page.browserContext().close();
  });

  // Storage the browser refuses, as it does when it is full, in private modes or blocked:
  // the result is reported as not saved, the page plays on, and the lines stored before stay.
  const key = 'vorbin.Classifica.txt';
  const storedBefore = '00009000 ANNA         Livello 3\r\n';
  const refusals = [
    ['setItem throws (storage full)', () => {
      Storage.prototype.setItem = function setItem() { throw new DOMException('full', 'QuotaExceededError'); };
    }],
    ['getItem throws while setItem still works', () => {
      Storage.prototype.getItem = function getItem() { throw new DOMException('refused', 'SecurityError'); };
    }],
    ['the localStorage getter throws (storage blocked)', () => {
      Object.defineProperty(window, 'localStorage', {
        configurable: true,
        get() { throw new DOMException('blocked', 'SecurityError'); },
      });
    }],
  ];
  for (const [what, refuse] of refusals) {
    it(`${what}: "Classifica non salvata!", the page plays on and the stored lines stay`, async () => {
      const page = await session.open(undefined, (p) => p.evaluateOnNewDocument((k, text, refusal) => {
        // The real storage, for the test's own look at it afterwards.
        const storage = window.localStorage;
        const { getItem } = Storage.prototype;
        window.storedLeaderboard = () => getItem.call(storage, k);
        storage.setItem(k, text);
        new Function(`(${refusal})()`)();
      }, key, storedBefore, refuse.toString()));
      await loseGameWithPoints(page);
      await page.focus('#name-box');
      await page.keyboard.type('mario');
      await page.keyboard.press('Enter');
      await waitOn(page, 'the report', async () => (await debug(page)).texts.message === 'Classifica non salvata!');
      assert.equal(await page.$eval('#name-dialog', (d) => d.open), false);
      await startGame(page);
      assert.equal(await page.evaluate(() => window.storedLeaderboard()), storedBefore);
      assert.deepEqual(page.vorbinErrors, []);
      await page.browserContext().close();
    });
  }

  // Kept as it is, as the Windows game keeps a hand-edited file: each line is shown in turn
  // (a line ends at a NUL), and the page starts without an error.
  it('garbage in storage is kept: the page starts and the marquee shows its lines in turn', async () => {
    const page = await session.open();
    await page.evaluate(() => localStorage.setItem('vorbin.Classifica.txt', '\u0000\u00ff garbage\r\nno score here\n\n'));
    await page.reload();
    await waitUntilReady(page);
    const seen = new Set();
    await waitFor('the second line in the marquee', async () => {
      seen.add((await debug(page)).texts.marquee);
      return seen.has('Classifica: 2° Punteggio no score here');
    }, 15000);
    assert.ok(seen.has('Classifica: 1° Punteggio '), [...seen].join(' | '));
    assert.ok(![...seen].some((text) => text.includes('garbage')), [...seen].join(' | '));
    assert.deepEqual(page.vorbinErrors, []);
    await page.browserContext().close();
  });
});
