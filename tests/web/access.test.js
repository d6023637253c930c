// The page for everyone, in headless chromium: axe-core finds no serious or critical fault in
// any of its states, the keyboard alone plays, and the message line reaches screen readers.
'use strict';
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const {
  TILE, SIDE, waitFor, waitOn, useSession, debug, playerCell, stepOnce, freezeTime, startGame, steer,
  besideWalker, loseGameWithPoints,
} = require('./browser');

const AUTOPLAY = path.resolve(__dirname, '../sim/replays/autoplay.replay');
const AXE = path.join(path.dirname(require.resolve('axe-core')), 'axe.min.js');
const session = useSession();

// The serious and critical faults axe finds in the page as it is now, each as its rule and
// the elements it names. axe waits on timers of the page: on frozen page time the clock
// moves while it runs.
async function seriousFaults(page) {
  await page.addScriptTag({ path: AXE });
  await page.evaluate(() => {
    window.axeResult = null;
    window.axe.run(document, { resultTypes: ['violations'] }).then((result) => {
      window.axeResult = result.violations
        .filter((v) => v.impact === 'serious' || v.impact === 'critical')
        .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    });
  });
  return waitOn(page, 'axe', () => page.evaluate(() => window.axeResult), 30000);
}

const focused = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);

// Presses Tab (or Shift+Tab) until the element with this id has the focus.
async function tabTo(page, id, backwards = false) {
  for (let i = 0; i < 12; ++i) {
    if ((await focused(page)) === id) return;
    if (backwards) await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    if (backwards) await page.keyboard.up('Shift');
  }
  assert.fail(`Tab never reached #${id}; the focus is on #${await focused(page)}`);
}

const menuOpen = (page) => page.$eval('#menubar .menu', (menu) => menu.classList.contains('open'));

describe('usable by everyone', () => {
  it('axe finds nothing serious, and the keyboard alone works the menu, the game, the About box and the name dialog', async () => {
    const page = await session.open();
    assert.deepEqual(await seriousFaults(page), [], 'the idle page');

    // The options menu: open it, walk its items with Tab or the arrows (round the end),
    // close it with Esc back on its title, open it again and tick an item, which closes it.
    await tabTo(page, '');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.classList.contains('menu-title')), true);
    await page.keyboard.press('Enter');
    assert.equal(await menuOpen(page), true);
    await page.keyboard.press('Tab');
    assert.equal(await focused(page), 'item-joystick');
    const walked = [];
    for (const key of ['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowUp']) {
      await page.keyboard.press(key);
      walked.push(await focused(page));
    }
    assert.deepEqual(walked, ['item-infinite', 'item-fullscreen', 'item-joystick', 'item-fullscreen']);
    await page.keyboard.press('Escape');
    assert.equal(await menuOpen(page), false);
    assert.equal(await page.evaluate(() => document.activeElement.classList.contains('menu-title')), true);
    await page.keyboard.press('Enter');
    await page.keyboard.press('ArrowDown');
    assert.equal(await focused(page), 'item-joystick');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#item-joystick', (item) => item.getAttribute('aria-checked')), 'true');
    assert.equal(await menuOpen(page), false);

    // "GIOCA" from the keyboard; the arrows then move the player.
    await tabTo(page, 'play-button');
    await page.keyboard.press('Enter');
    const state = await waitFor('a running game', async () => {
      const s = await debug(page);
      return s.playText === 'ABBANDONA' && s.texts.level === 'Livello: 01' && playerCell(s.cells) >= 0 ? s : null;
    });
    const from = playerCell(state.cells);
    const [delta] = [[1], [-SIDE], [-1], [SIDE]].find(([d]) => state.cells[from + d] === TILE.Floor);
    await stepOnce(page, delta, from);
    assert.equal(playerCell((await debug(page)).cells), from + delta);
    assert.deepEqual(await seriousFaults(page), [], 'a running game');

    // The About box opens on its OK button and Esc closes it; then back to the game's button.
    await tabTo(page, 'info-button');
    await page.keyboard.press('Enter');
    await waitFor('the About box', () => page.$eval('#about-dialog', (d) => d.open));
    assert.equal(await focused(page), 'about-ok');
    assert.deepEqual(await seriousFaults(page), [], 'the About box');
    await page.keyboard.press('Escape');
    await waitFor('the About box to close', async () => !(await page.$eval('#about-dialog', (d) => d.open)));
    await tabTo(page, 'play-button', true);
    await page.keyboard.press('Enter');
    await waitFor('the idle page', async () => (await debug(page)).playText === 'GIOCA');

    // A lost game: the name dialog has the focus in its box, and "Fine gioco!" is read out
    // inside it, where a screen reader still listens while the dialog is open.
    await loseGameWithPoints(page);
    assert.equal(await focused(page), 'name-box');
    const spoken = await waitOn(page, 'the message read out', () => page.$eval('#name-dialog',
      (dialog) => [...dialog.querySelectorAll('[role="status"]')].map((s) => s.textContent).join('|')));
    assert.equal(spoken, 'Fine gioco!');
    assert.deepEqual(await seriousFaults(page), [], 'the name dialog');
    await page.keyboard.type('ada');
    await page.keyboard.press('Enter');
    await waitOn(page, 'the name dialog to close', async () => !(await page.$eval('#name-dialog', (d) => d.open)));
    assert.deepEqual(page.vorbinErrors, []);
    await page.browserContext().close();
  });

  it('a recording playing: axe finds nothing serious, and Tab reaches each control of its bar', async () => {
    const page = await session.open();
    await (await page.$('#replay-file')).uploadFile(AUTOPLAY);
    await waitFor('the replay to start', async () => (await debug(page)).playback);
    await freezeTime(page);
    assert.deepEqual(await seriousFaults(page), [], 'the playback bar');
    const controls = await page.$$eval('#playback button', (buttons) => buttons.map((b) => b.dataset.playback));
    const reached = [];
    for (let i = 0; i < controls.length; ++i) {
      reached.push(await page.evaluate(() => document.activeElement.dataset.playback));
      await page.keyboard.press('Tab');
    }
    assert.deepEqual(reached, controls);
    // Each has a name for a screen reader, and the position too.
    const names = await page.$$eval('#playback button, #playback [role="timer"]',
      (elements) => elements.map((e) => e.getAttribute('aria-label') || e.textContent));
    assert.deepEqual(names.filter((name) => !name.trim()), []);
    await page.browserContext().close();
  });

  it('the list with "Condividi", and a shared link waiting beside a game: axe finds nothing serious', async () => {
    const page = await session.open();
    const base64 = require('fs').readFileSync(AUTOPLAY).toString('base64');
    await page.evaluate((recording) => {
      localStorage.setItem('vorbin.Classifica.txt', '00035000 AUTO         Livello 10\r\n');
      localStorage.setItem('vorbin.Replay', `00035000-AUTO---------Livello-10_20260101-120000-000.replay ${recording}\n`);
    }, base64);
    await page.reload();
    await waitFor('the page', () => page.evaluate(() => window.vorbinDebug && window.vorbinDebug.ready));
    await page.$eval('#item-replays', (item) => item.click());
    assert.ok(await page.$('#replay-list button[aria-label^="Condividi"]'));
    assert.deepEqual(await seriousFaults(page), [], 'the list of best games');
    await page.click('#replay-ok');

    await startGame(page);
    const link = await page.evaluate(async (recording) => window.vorbinDebug.sharing
      .linkOfRecording(Uint8Array.from(atob(recording), (ch) => ch.charCodeAt(0))), base64);
    await page.evaluate((hash) => { window.location.hash = hash; }, link.slice(link.indexOf('#')));
    await waitFor('the offer', () => page.$('#share-offer'));
    assert.deepEqual(await seriousFaults(page), [], 'the offer to watch');
    await page.browserContext().close();
  });

  it('the help page has nothing serious either', async () => {
    const page = await session.open();
    await page.goto(new URL('guida.html', page.url()).href);
    assert.deepEqual(await seriousFaults(page), []);
    await page.browserContext().close();
  });

  it('a game lost without points is read out from the page\'s live region', async () => {
    const page = await session.open();
    assert.deepEqual(await page.$eval('#announce', (r) => [r.getAttribute('role'), r.getAttribute('aria-live')]),
      ['status', 'polite']);
    await freezeTime(page);
    await startGame(page);
    await steer(page, besideWalker, (s) => s.playText === 'GIOCA', 90000);
    assert.equal((await debug(page)).texts.message, 'Fine gioco!');
    await waitOn(page, 'the message read out', async () =>
      (await page.$eval('#announce', (r) => r.textContent)) === 'Fine gioco!');
    await page.browserContext().close();
  });
});
