// One sequence of commands given in every edition: the page is given it as a player gives it
// (Space, P, the bar's buttons, the page hidden) and must stand, after each step, where the
// runner's golden script says (tests/sim/scripts/commands.out; the window's test reads it too).
'use strict';
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { waitOn, click, useSession, debug, freezeTime } = require('./browser');

const session = useSession();
const AUTOPLAY = path.resolve(__dirname, '../sim/replays/autoplay.replay');
const EXPECTED = fs.readFileSync(path.resolve(__dirname, '../sim/scripts/commands.out'), 'latin1')
  .split('\n').filter((line) => line.startsWith('tick='));

const control = (name) => `#playback [data-playback="${name}"]`;

describe('one sequence of commands', () => {
  it('stands after each step where the runner and the window stand', async () => {
    const page = await session.open();
    await (await page.$('#replay-file')).uploadFile(AUTOPLAY);
    await waitOn(page, 'the replay to start', async () => (await debug(page)).playback);
    await freezeTime(page); // no time passes but what the steps make
    await click(page, control('playbackRestart')); // the ticks the page's timer ran meanwhile undone
    const seen = [];
    const stands = async () => {
      const at = (await debug(page)).playback;
      const speed = await page.$eval(control(`speed-${at.speed}`), (b) => b.textContent);
      seen.push(`tick=${at.tick}/${at.lastTick} time=${at.time} speed=${speed} `
        + `paused=${at.paused ? 1 : 0} ended=${at.ended ? 1 : 0}`);
    };
    await stands();
    await page.keyboard.press('Space');
    await stands();
    await page.keyboard.press('KeyP');
    await stands();
    await click(page, control('playbackStep'));
    await stands();
    await click(page, control('playbackForward'));
    await stands();
    await click(page, control('speed-4'));
    await stands();
    await page.keyboard.press('Space');
    await stands();
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
    });
    await stands();
    await click(page, control('playbackRestart'));
    await stands();
    await click(page, '#playback-stop');
    assert.equal((await debug(page)).playback, null);
    assert.equal(await page.$eval('#playback', (bar) => bar.hidden), true);
    assert.deepEqual(seen, EXPECTED);
  });
});
