// Games watched again in the browser: a lost game's recording from the "Classifica" menu, a
// recording file opened with "Apri replay..." (or refused), and the playback bar's controls and
// keys, in headless chromium.
'use strict';
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { waitOn, click, useSession, debug, loseGameWithPoints, freezeTime } = require('./browser');

const session = useSession();
const AUTOPLAY = path.resolve(__dirname, '../sim/replays/autoplay.replay');
const OLD_VERSION = path.resolve(__dirname, '../sim/replays/old_version.replay'); // 1.0.0.0

const control = (name) => `#playback [data-playback="${name}"]`;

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
    assert.equal(Number(rows[0].text.slice(0, 8)), Number(ended.texts.score.replace(/\D/g, '')));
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
    await click(page, control('speed-4'));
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

  // A file over 16 MiB is refused by its size: the page never reads it (a sparse file, so the
  // test's disk holds none of it).
  it('"Apri replay..." refuses another version, naming both, and a file too large unread', async () => {
    const big = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'vorbin-big-')), 'big.replay');
    fs.closeSync(fs.openSync(big, 'w'));
    fs.truncateSync(big, 16 * 1024 * 1024 + 1);
    const cases = [
      [OLD_VERSION, /^Replay della versione 1\.0\.0\.0, non riproducibile dalla versione \d+\.\d+\.\d+\.\d+$/, 1],
      [big, /^File troppo grande per un replay$/, 0],
    ];
    try {
      for (const [file, message, reads] of cases) {
        const page = await session.open();
        await page.evaluate(() => { // counts the files the page reads
          window.filesRead = 0;
          const read = Blob.prototype.arrayBuffer;
          Blob.prototype.arrayBuffer = function arrayBuffer() {
            window.filesRead += 1;
            return read.call(this);
          };
        });
        const idle = await debug(page);
        await (await page.$('#replay-file')).uploadFile(file);
        const state = await waitOn(page, 'the refusal', async () => {
          const now = await debug(page);
          return now.texts.message !== idle.texts.message ? now : null;
        });
        assert.match(state.texts.message, message);
        assert.equal(await page.evaluate(() => window.filesRead), reads, file);
        assert.equal(state.playback, null);
        assert.deepEqual(state.cells, idle.cells, 'nothing of it was drawn');
        assert.equal(await page.$eval('#play-button', (b) => b.disabled), false);
        await page.browserContext().close();
      }
    } finally {
      fs.rmSync(path.dirname(big), { recursive: true, force: true });
    }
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
    await click(page, control('speed-4'));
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

  it('the bar and the keys pause, step, seek, go back to the start and change the speed', async () => {
    const page = await session.open();
    await (await page.$('#replay-file')).uploadFile(AUTOPLAY);
    await waitOn(page, 'the replay to start', async () => (await debug(page)).playback);
    const clock = await freezeTime(page);
    const now = async () => (await debug(page)).playback;
    const bar = () => page.$eval('#playback', (element) => ({
      toggle: element.querySelector('[data-playback="playbackPause"]').textContent,
      time: element.querySelector('[role="timer"]').textContent,
      pressed: [...element.querySelectorAll('[aria-pressed="true"]')].map((b) => b.dataset.playback),
    }));
    assert.equal(await page.evaluate(() => document.activeElement.dataset.playback), 'playbackPause');

    // Ticks of the recording per tick of the page's timer (30 ms): a timer tick due at the very
    // end of the page time given may run just before or just after it on a busy machine, so
    // `ms` of page time hold ms / 30 timer ticks, give or take one.
    const perTimerTick = (ticks, ms) => {
      const timerTicks = ms / 30;
      for (const n of [timerTicks, timerTicks - 1, timerTicks + 1]) if (ticks % n === 0) return ticks / n;
      return `${ticks} ticks in ${ms} ms`;
    };
    // At 1x one tick of the recording to each tick of the page's timer.
    let before = await now();
    await clock.advance(300);
    let state = await now();
    assert.deepEqual([state.paused, state.speed], [false, 1]);
    assert.ok(Math.abs(state.tick - before.tick - 10) <= 1, `${state.tick - before.tick} ticks`);
    assert.match(state.time, /^\d\d:\d\d \/ \d\d:\d\d$/);
    assert.deepEqual(await bar(), { toggle: 'Pausa', time: state.time, pressed: ['speed-1'] });

    // Space pauses (once, though the focused button is the very one): the field holds still.
    await page.keyboard.press('Space');
    const still = await debug(page);
    await clock.advance(300);
    assert.equal(still.playback.paused, true);
    assert.deepEqual(await debug(page), still);
    assert.equal((await bar()).toggle, 'Continua');

    // A step, from the button and from the right arrow: one tick each, still paused.
    await click(page, control('playbackStep'));
    await page.keyboard.press('ArrowRight');
    state = await now();
    assert.deepEqual([state.tick, state.paused], [still.playback.tick + 2, true]);

    // 10 s forward and back with the buttons, paused as it was.
    before = state;
    await click(page, control('playbackForward'));
    state = await now();
    assert.ok(state.positionMs >= before.positionMs + 10000 && state.positionMs < before.positionMs + 10500,
      `${before.positionMs} -> ${state.positionMs}`);
    assert.equal(state.paused, true);
    assert.equal((await bar()).time, state.time);
    await click(page, control('playbackBack'));
    state = await now();
    assert.ok(Math.abs(state.positionMs - before.positionMs) < 500, `back to ${state.positionMs}`);

    // Playing again, the arrows move by 10 s; Home goes back to the start.
    await page.keyboard.press('Space');
    before = await now();
    await page.keyboard.press('ArrowRight');
    state = await now();
    assert.ok(state.positionMs >= before.positionMs + 10000, `${before.positionMs} -> ${state.positionMs}`);
    await page.keyboard.press('ArrowLeft');
    assert.ok(Math.abs((await now()).positionMs - before.positionMs) < 500);
    await page.keyboard.press('Home');
    state = await now();
    assert.deepEqual([state.tick, state.positionMs, state.paused], [0, 0, false]);

    // The speeds: 8x from its button, then - and + (never past the fastest), and 1/2x.
    await click(page, control('speed-4'));
    before = await now();
    await clock.advance(300);
    state = await now();
    assert.deepEqual([state.speed, perTimerTick(state.tick - before.tick, 300)], [4, 8]);
    assert.deepEqual((await bar()).pressed, ['speed-4']);
    const speeds = [];
    for (const key of ['-', '-', '+', '+', '+']) {
      await page.keyboard.press(key);
      speeds.push((await now()).speed);
    }
    assert.deepEqual(speeds, [3, 2, 3, 4, 4]);
    await click(page, control('speed-0'));
    before = await now();
    await clock.advance(600);
    assert.ok(Math.abs((await now()).tick - before.tick - 10) <= 1, 'half a tick per timer tick');
    assert.deepEqual((await bar()).pressed, ['speed-0']);
    assert.deepEqual(page.vorbinErrors, []);
    await page.browserContext().close();
  });
});
