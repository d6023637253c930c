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
  it('a lost game with points asks for the name, which the marquee shows, also after a reload', async () => {
    const page = await session.open();
    await loseGameWithPoints(page);
    assert.deepEqual([(await debug(page)).texts.message, (await debug(page)).session], ['Fine gioco!', 2]);

    // An empty name keeps the dialog open; typed letters show as capitals, ten at most.
    await page.focus('#name-box');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#name-dialog', (d) => d.open), true);
    await page.keyboard.type('mario rossi!');
    assert.equal(await page.$eval('#name-box', (b) => b.value), 'MARIO ROSS');
    await page.keyboard.press('Enter');
    await waitOn(page, 'the dialog to close', async () => !(await page.$eval('#name-dialog', (d) => d.open)));

    const line = /^Classifica: 1° Punteggio 00001500 MARIO ROSS {3}Livello 1$/;
    await waitOn(page, 'the name in the marquee', async () => line.test((await debug(page)).texts.marquee), 15000);
    assert.equal((await debug(page)).session, 0);

    // A second lost game whose dialog is closed with its close box: the previous name.
    await loseGameWithPoints(page);
    await click(page, '#name-dialog .close');
    await waitOn(page, 'the dialog to close', async () => !(await page.$eval('#name-dialog', (d) => d.open)));

    // The dialog reports its closing a moment later, in its close event.
    const twoLines = /^(\d{8} MARIO ROSS {3}Livello 1\r\n){2}/;
    const downloaded = await waitOn(page, 'both games in the downloaded leaderboard', async () => {
      const file = await page.evaluate(async () => {
        const link = document.getElementById('download');
        link.addEventListener('click', (event) => event.preventDefault(), { once: true });
        link.click();
        return { name: link.download, text: await (await fetch(link.href)).text() };
      });
      return twoLines.test(file.text) ? file : null;
    }, 3000);
    assert.equal(downloaded.name, 'Classifica.txt');

    // The same site opened again (the page's time stays frozen, so in a new tab).
    const context = page.browserContext();
    const url = page.url();
    await page.close();
    const again = await context.newPage();
    await again.goto(url);
    await waitUntilReady(again);
    const best = /^Classifica: 1° Punteggio \d{8} MARIO ROSS {3}Livello 1$/;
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
