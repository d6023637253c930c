// Games watched again in the browser: a lost game's recording from the "Classifica" menu, and
// a recording file opened with "Apri replay..." (or refused), in headless chromium.
'use strict';
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const { waitOn, click, useSession, debug, loseGameWithPoints, freezeTime } = require('./browser');

const session = useSession();
const AUTOPLAY = path.resolve(__dirname, '../sim/replays/autoplay.replay');
const OLD_VERSION = path.resolve(__dirname, '../sim/replays/old_version.replay'); // 1.0.0.0

const playbackEnded = async (page) => {
  const state = await debug(page);
  return state.playback && state.playback.ended ? state : null;
};

describe('watching games again', () => {
  it('"Rivedi" plays a lost game back to the very screen it ended on, and "Stop" returns', async () => {
    const page = await session.open();
    await loseGameWithPoints(page);
    const ended = await debug(page);
    await page.type('#name-box', 'RIVA');
    await page.keyboard.press('Enter');
    await waitOn(page, 'the dialog to close', async () => !(await page.$eval('#name-dialog', (d) => d.open)));

    await click(page, '#item-replays');
    const rows = await page.$$eval('#replay-list li', (items) => items.map((li) => ({
      text: li.querySelector('span') && li.querySelector('span').textContent,
      watch: !!li.querySelector('button'),
      file: li.querySelector('a') ? li.querySelector('a').download : '',
    })));
    assert.equal(rows.length, 1);
    assert.match(rows[0].text, /^\d{8} RIVA {9}Livello \d+$/);
    assert.ok(rows[0].watch);
    assert.match(rows[0].file, /^\d{8}-RIVA-{9}Livello-\d+_\d{8}-\d{6}-\d{3}\.replay$/);

    await click(page, '#replay-list button');
    let state = await debug(page);
    assert.ok(state.playback, 'a replay plays');
    assert.equal(state.session, 3);
    assert.equal(await page.$eval('#play-button', (b) => b.disabled), true);
    assert.equal(await page.$eval('#playback', (bar) => bar.hidden), false);
    // The bar in the screen's form colour, as the canvas shows it in its bottom right corner.
    const [barColour, formColour] = await page.evaluate(() => {
      const canvas = document.getElementById('screen');
      const [r, g, b] = canvas.getContext('2d').getImageData(canvas.width - 1, canvas.height - 1, 1, 1).data;
      return [getComputedStyle(document.getElementById('playback')).backgroundColor, `rgb(${r}, ${g}, ${b})`];
    });
    assert.equal(barColour, formColour);
    await click(page, '#playback [data-speed="4"]');
    state = await waitOn(page, 'the end of the replay', () => playbackEnded(page), 90000);
    assert.deepEqual(state.cells, ended.cells);
    assert.equal(state.texts.score, ended.texts.score);
    assert.equal(state.texts.level, ended.texts.level);
    assert.equal(state.texts.message, 'Fine gioco!');

    await click(page, '#playback-stop');
    state = await debug(page);
    assert.equal(state.playback, null);
    assert.equal(await page.$eval('#play-button', (b) => b.disabled), false);
    assert.equal(await page.$eval('#playback', (bar) => bar.hidden), true);
    await page.browserContext().close();
  });

  it('"Apri replay..." refuses a recording of another version before it plays, naming both', async () => {
    const page = await session.open();
    const idle = await debug(page);
    const input = await page.$('#replay-file');
    await input.uploadFile(OLD_VERSION);
    const state = await waitOn(page, 'the refusal', async () => {
      const now = await debug(page);
      return now.texts.message !== idle.texts.message ? now : null;
    });
    assert.match(state.texts.message, /^Replay della versione 1\.0\.0\.0, non riproducibile dalla versione \d+\.\d+\.\d+\.\d+$/);
    assert.equal(state.playback, null);
    assert.deepEqual(state.cells, idle.cells, 'nothing of it was drawn');
    assert.equal(await page.$eval('#play-button', (b) => b.disabled), false);
    await page.browserContext().close();
  });

  it('"Apri replay..." plays a recording file to its end; keys and "GIOCA" wait meanwhile', async () => {
    const page = await session.open();
    const idle = await debug(page);
    const input = await page.$('#replay-file');
    await input.uploadFile(AUTOPLAY);
    await waitOn(page, 'the replay to start', async () => (await debug(page)).playback);
    // The rest on the page's own time, much faster than the wall clock.
    const clock = await freezeTime(page);
    await click(page, '#play-button'); // disabled: nothing happens
    await page.keyboard.down('ArrowUp');
    await click(page, '#playback [data-speed="4"]');
    let state = null;
    for (let i = 0; i < 20 && !state; ++i) {
      await clock.advance(5000);
      state = await playbackEnded(page);
    }
    await page.keyboard.up('ArrowUp');
    assert.ok(state, 'the replay ended');
    // The headless runner's replay of the same file ends the same way.
    assert.deepEqual([state.texts.score, state.texts.level, state.texts.message],
      ['Punteggio: 35000', 'Livello: 10', 'Bravo. Gioco completato!']);
    assert.equal(state.playText, 'GIOCA');

    await click(page, '#playback-stop');
    state = await debug(page);
    assert.deepEqual(state.cells, idle.cells, 'the game\'s own screen is back');
    assert.equal(state.playText, 'GIOCA');
    await page.browserContext().close();
  });
});
