// The game in progress kept in the browser's storage: a reload comes back paused where it
// was, the game then ends and counts like any other, and a damaged copy is dropped.
'use strict';
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const {
  TILE, SIDE, useSession, waitUntilReady, waitOn, debug, freezeTime, playerCell, steer,
  playUntilKey, besideWalker,
} = require('./browser');

const session = useSession();
const KEPT = 'vorbin.partita';
const NODE_RUNNER = path.resolve(__dirname, '../../build/wasm/tools/sim/vorbin-sim.js');
const KEY_FOR = { [-1]: 'ArrowLeft', 1: 'ArrowRight', [-SIDE]: 'ArrowUp', [SIDE]: 'ArrowDown' };
const doorStep = (index, cells) => [-1, 1, -SIDE, SIDE].find((d) => cells[index + d] === TILE.Door);
const besideDoor = (index, cells) => doorStep(index, cells) !== undefined;

// The page out of sight, as when a phone switches to another app.
const hide = (page) => page.evaluate(() => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
  document.dispatchEvent(new Event('visibilitychange'));
});

// Plays level 1 through its door; returns once level 2 has begun.
async function reachLevel2(page) {
  const clock = await freezeTime(page);
  for (let tries = 1; ; ++tries) {
    await playUntilKey(page);
    const state = await steer(page, besideDoor,
      (s) => besideDoor(playerCell(s.cells), s.cells) || s.texts.score !== 'Punteggio: 01500', 60000);
    const from = playerCell(state.cells);
    if (besideDoor(from, state.cells)) {
      const key = KEY_FOR[doorStep(from, state.cells)];
      await page.keyboard.down(key);
      await clock.until('the door', async () => (await debug(page)).texts.score === 'Punteggio: 03500', 2000);
      await page.keyboard.up(key);
      await clock.until('level 2', async () => (await debug(page)).texts.level === 'Livello: 02', 5000);
      return;
    }
    if (tries === 3) throw new Error('three games never got through the door');
    if ((await debug(page)).playText !== 'GIOCA') await page.click('#play-button');
  }
}

// The page's leaderboard and recordings written out as the Windows game keeps them.
async function storedFiles(page) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vorbin-kept-'));
  const { board, replays } = await page.evaluate(() => ({
    board: localStorage.getItem('vorbin.Classifica.txt'),
    replays: localStorage.getItem('vorbin.Replay'),
  }));
  fs.writeFileSync(path.join(folder, 'Classifica.txt'), Buffer.from(board, 'latin1'));
  fs.mkdirSync(path.join(folder, 'Replay'));
  for (const line of replays.split('\n').filter(Boolean)) {
    const [name, base64] = line.split(' ');
    fs.writeFileSync(path.join(folder, 'Replay', name), Buffer.from(base64, 'base64'));
  }
  return folder;
}

// Hides the page (its game is kept and paused), closes it and opens the game again in the
// same browser; returns the new page once it is ready.
async function reopen(page) {
  await hide(page);
  const context = page.browserContext();
  await page.close();
  const again = await context.newPage();
  await again.goto(session.server.url);
  await waitUntilReady(again);
  return again;
}

describe('the game in progress', () => {
  it('comes back after a reload in the middle of level 2, paused where it was', async () => {
    const page = await session.open();
    await reachLevel2(page);
    await page.clock.advance(600);
    await hide(page);
    const before = await debug(page);
    assert.equal(before.texts.message, 'Pausa');
    const kept = await page.evaluate((key) => localStorage.getItem(key), KEPT);
    assert.ok(kept && kept.length > 100, 'the game is kept');

    const again = await reopen(page);
    const back = await debug(again);
    assert.deepEqual([back.session, back.texts.level, back.texts.score, back.texts.lives, back.texts.message],
      [1, 'Livello: 02', before.texts.score, before.texts.lives, 'Pausa']);
    assert.deepEqual(back.cells, before.cells);
    assert.equal(await again.evaluate(() => window.vorbinDebug.paused), true);

    // P goes on: the message line shows what it showed before, and the game moves again.
    const clock = await freezeTime(again);
    await again.keyboard.press('KeyP');
    assert.equal((await debug(again)).texts.message, '');
    await again.keyboard.down('ArrowUp');
    await clock.until('the game moving', async () =>
      JSON.stringify((await debug(again)).cells) !== JSON.stringify(back.cells), 3000);
    await again.keyboard.up('ArrowUp');
    await again.browserContext().close();

    // A copy cut in half: dropped with the message, the leaderboard untouched.
    const cut = await session.open({ width: 640, height: 480 }, (p) => p.evaluateOnNewDocument((key, text) => {
      if (!sessionStorage.getItem('seeded')) {
        localStorage.setItem(key, text);
        localStorage.setItem('vorbin.Classifica.txt', '00001500 ANNA         Livello 1\r\n');
        sessionStorage.setItem('seeded', '1');
      }
    }, KEPT, kept.slice(0, kept.length / 2)));
    const dropped = await debug(cut);
    assert.deepEqual([dropped.session, dropped.texts.message], [0, 'Partita interrotta non recuperabile']);
    assert.deepEqual(await cut.evaluate((key) => [localStorage.getItem(key),
      localStorage.getItem('vorbin.Classifica.txt')], KEPT), [null, '00001500 ANNA         Livello 1\r\n']);
    await cut.browserContext().close();
  });

  it('taken up again, ends and counts like any other game: verify confirms its line', async () => {
    const page = await session.open();
    await playUntilKey(page);
    const again = await reopen(page);
    assert.deepEqual([(await debug(again)).texts.score, (await debug(again)).texts.message],
      ['Punteggio: 01500', 'Pausa']);

    // P goes on; the game is lost with its points.
    await freezeTime(again);
    await again.keyboard.press('KeyP');
    await steer(again, besideWalker, (s) => s.playText === 'GIOCA', 120000);
    await waitOn(again, 'the name dialog', () => again.$eval('#name-dialog', (d) => d.open));
    await again.focus('#name-box');
    await again.keyboard.type('ripresa');
    await again.keyboard.press('Enter');
    await waitOn(again, 'the line', async () =>
      / RIPRESA /.test(await again.evaluate(() => localStorage.getItem('vorbin.Classifica.txt') || '')));
    assert.equal(await again.evaluate((key) => localStorage.getItem(key), KEPT), null, 'an ended game is not kept');
    const folder = await storedFiles(again);
    const verified = spawnSync(process.execPath, [NODE_RUNNER, 'verify',
      path.join(folder, 'Classifica.txt'), path.join(folder, 'Replay')], { encoding: 'utf8' });
    fs.rmSync(folder, { recursive: true, force: true });
    assert.equal(verified.status, 0, verified.stdout + verified.stderr);
    assert.match(verified.stdout, / RIPRESA .*: reproduced/);
    await again.browserContext().close();
  });
});
