// The browser edition end to end: the built page in headless chromium, driven like a player.
'use strict';
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const {
  TILE, SIDE, waitFor, waitOn, useSession, debug, playerCell, clickPlay, click, freezeTime,
  startGame, stepOnce, fieldMismatches, playUntilKey,
} = require('./browser');

// The idle picture inside the border ring: '#' wall, 'W' walker facing right, 'P' player
// facing right, '.' floor.
const IDLE_INTERIOR = [
  '.............',
  '..........###',
  '..........#..',
  '..........#..',
  '..W.......#..',
  '....W.....#..',
  '..W.....###..',
  '....W..P.....',
  '..W.....###..',
  '....W.....#..',
  '..W.......#..',
  '..........###',
  '.............',
];

function idleTiles() {
  const interior = { '#': TILE.Wall, W: TILE.WalkerRight, P: TILE.PlayerRight, '.': TILE.Floor };
  const tiles = [];
  for (let row = 0; row < SIDE; ++row) {
    for (let col = 0; col < SIDE; ++col) {
      const first = col === 0;
      const last = col === SIDE - 1;
      if (row === 0) tiles.push(first ? TILE.BorderTopLeft : last ? TILE.BorderTopRight : TILE.BorderTop);
      else if (row === SIDE - 1) tiles.push(first ? TILE.BorderBottomLeft : last ? TILE.BorderBottomRight : TILE.BorderBottom);
      else if (first) tiles.push(TILE.BorderLeft);
      else if (last) tiles.push(TILE.BorderRight);
      else tiles.push(interior[IDLE_INTERIOR[row - 1][col - 1]]);
    }
  }
  return tiles;
}

const session = useSession();

describe('the idle screen', () => {
  it('shows the idle picture cell by cell from the tile sheet, and empty score boxes', async () => {
    const page = await session.open();
    const expected = idleTiles();
    assert.deepEqual((await debug(page)).cells, expected);
    const result = await fieldMismatches(page, expected);
    assert.equal(result.scale, 1);
    assert.deepEqual(result.wrongCells, []);
    const { texts, playText } = await debug(page);
    assert.deepEqual(
      [texts.score, texts.level, texts.lives, texts.message, playText],
      ['Punteggio: 00000', 'Livello: 00', 'Vite: 0', '', 'GIOCA']
    );
    assert.deepEqual(page.vorbinErrors, []);
    await page.browserContext().close();
  });

  it('comes up and plays where its pictures cannot be loaded', async () => {
    const withoutPictures = async (page) => {
      await page.setRequestInterception(true);
      page.on('request', (request) => (/\.bmp$/.test(new URL(request.url()).pathname) ? request.abort() : request.continue()));
    };
    const page = await session.open(undefined, withoutPictures);
    assert.deepEqual((await debug(page)).cells, idleTiles());
    await clickPlay(page);
    await waitFor('a running game', async () => (await debug(page)).session === 1);
    assert.deepEqual(page.vorbinErrors, []);
    await page.browserContext().close();
  });

  it('is served with the title the module names, before any script runs', async () => {
    const html = await (await fetch(session.server.url)).text();
    const served = /<title>([^<]*)<\/title>/.exec(html);
    assert.ok(served, 'the served page has a <title>');
    const page = await session.open();
    assert.equal(served[1], await page.title()); // set from the module's about JSON
    await page.browserContext().close();
  });
});

// A step from `from` that leads onto floor: left, right, up or down.
const freeStep = (cells, from) => [-1, 1, -SIDE, SIDE].find((d) => cells[from + d] === TILE.Floor);

describe('playing with the keyboard', () => {
  it('"GIOCA" starts level 1, arrow keys move the player, "ABBANDONA" shows the idle picture', async () => {
    const page = await session.open();
    await startGame(page);
    let state = await debug(page);
    assert.deepEqual([state.texts.score, state.texts.lives, state.playText, state.session],
      ['Punteggio: 00000', 'Vite: 3', 'ABBANDONA', 1]);

    const from = playerCell(state.cells);
    const delta = freeStep(state.cells, from);
    await stepOnce(page, delta, from);
    state = await debug(page);
    assert.equal(playerCell(state.cells), from + delta);

    await clickPlay(page);
    await waitFor('the idle picture', async () => (await debug(page)).playText === 'GIOCA');
    assert.deepEqual((await debug(page)).cells, idleTiles());
    assert.equal((await debug(page)).session, 0);
    await page.browserContext().close();
  });

  it('P pauses and goes on, an arrow key does not, and the page hidden pauses', async () => {
    const page = await session.open();
    const clock = await freezeTime(page);
    await startGame(page);
    await clock.advance(300);
    const paused = async () => page.evaluate(() => window.vorbinDebug.paused);

    await page.keyboard.press('KeyP');
    assert.equal(await paused(), true);
    const before = await debug(page);
    assert.equal(before.texts.message, 'Pausa');
    await page.keyboard.down('ArrowRight'); // no way out of a pause
    await clock.advance(3000); // a hundred ticks of the page's timer
    await page.keyboard.up('ArrowRight');
    assert.deepEqual((await debug(page)).cells, before.cells);
    assert.equal(await paused(), true);
    assert.equal((await debug(page)).session, 1, 'a paused game is still a running game');

    await page.keyboard.press('KeyP');
    assert.equal(await paused(), false);
    assert.equal((await debug(page)).texts.message, '');
    // Going on, the arrow keys move the player again. (The walkers are no sign of it: they
    // stand still while the player is outside their zones.)
    const from = playerCell(before.cells);
    const delta = freeStep(before.cells, from);
    await stepOnce(page, delta, from);
    assert.equal(playerCell((await debug(page)).cells), from + delta);

    // Out of sight, the game waits for the player; back in sight it still waits.
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    assert.equal(await paused(), true);
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await clock.advance(300);
    assert.equal(await paused(), true);
    // "ABBANDONA" gives a paused game up.
    await clickPlay(page);
    await clock.until('the idle screen', async () => (await debug(page)).session === 0);
    assert.equal(await paused(), false);
    await page.browserContext().close();
  });

  it('taking the key raises the score box to 01500', async () => {
    const page = await session.open();
    const state = await playUntilKey(page);
    assert.equal(state.texts.score, 'Punteggio: 01500');
    // The key's sound played; the three sounds decode once a key has been pressed.
    assert.equal((await page.evaluate(() => window.vorbinDebug.sounds)).lastPlayed, 1008);
    await waitOn(page, 'three decoded sounds', async () => (await page.evaluate(() => window.vorbinDebug.sounds)).decoded === 3);
    await page.browserContext().close();
  });
});

describe('options', () => {
  it('"Vite infinite" gives 999 lives and is greyed while the game runs', async () => {
    const page = await session.open();
    await page.click('#menubar .menu-title');
    await page.click('#item-infinite');
    await startGame(page);
    assert.equal((await debug(page)).texts.lives, 'Vite: 999');
    assert.equal(await page.$eval('#item-infinite', (item) => item.disabled), true);
    await clickPlay(page);
    await waitFor('the idle state', async () => (await debug(page)).playText === 'GIOCA');
    assert.equal(await page.$eval('#item-infinite', (item) => item.disabled), false);
    await page.browserContext().close();
  });
});

describe('gamepad', () => {
  // The browser's gamepad list answers with a pad the test holds.
  const fakeGamepads = (page) => page.evaluateOnNewDocument(() => {
    window.testPad = null;
    Object.defineProperty(Navigator.prototype, 'getGamepads', { value: () => [window.testPad] });
  });
  const hold = (page, pad) => page.evaluate((p) => {
    const buttons = Array.from({ length: 17 }, (_, i) => ({ pressed: p.buttons.includes(i), value: 0 }));
    window.testPad = { connected: true, mapping: 'standard', axes: [p.x, p.y, 0, 0], buttons };
  }, pad);

  it('steers the player once "Abilita Joystick" is ticked, with the stick and the d-pad', async () => {
    const page = await session.open(undefined, fakeGamepads);
    await startGame(page);
    const start = playerCell((await debug(page)).cells);
    const moves = [
      // [stick x, stick y, pressed buttons, the move]; d-pad buttons: 12 up, 13 down, 14 left,
      // 15 right. Level 1 starts in the bottom left corner, with floor to the right.
      [1, 0, [], 1],
      [-1, 0, [], -1],
      [0, 0, [15], 1],
      [0, 0, [14], -1],
    ];
    // Not ticked: the pad is not read, for 700 ms of the page's own time (several player
    // steps), however slowly the machine runs the page.
    const clock = await freezeTime(page);
    await hold(page, { x: 1, y: 0, buttons: [] });
    await clock.advance(700);
    assert.equal(playerCell((await debug(page)).cells), start);

    await click(page, '#menubar .menu-title');
    await click(page, '#item-joystick');
    for (const [stickX, stickY, pressed, delta] of moves) {
      const from = playerCell((await debug(page)).cells);
      await hold(page, { x: stickX, y: stickY, buttons: pressed });
      await clock.until(`a step by ${JSON.stringify([stickX, stickY, pressed])}`,
        async () => playerCell((await debug(page)).cells) === from + delta, 3000);
      await hold(page, { x: 0, y: 0, buttons: [] });
    }
    await page.browserContext().close();
  });
});

describe('touch', () => {
  it('the pad shows only on a touch screen, and a tap on it moves the player', async () => {
    const desk = await session.open();
    assert.equal(await desk.evaluate(() => window.vorbinDebug.padShown), false);
    await desk.browserContext().close();

    // A phone held upright: the screen fills the width, the pad stands under it.
    const phone = { width: 412, height: 915, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
    const page = await session.open(phone);
    assert.equal(await page.evaluate(() => window.vorbinDebug.padShown), true);
    const [screen, pad, button] = await page.evaluate(() =>
      ['#screen', '#pad', '#pad button'].map((s) => document.querySelector(s).getBoundingClientRect().toJSON()));
    assert.equal(screen.width, 412);
    assert.ok(pad.top >= screen.bottom, 'the pad covers the screen');
    assert.ok(button.width >= 48, `pad buttons are ${button.width} px wide`);

    await page.tap('#play-button');
    // The level box may already read "Livello: 01" before the game has begun.
    const state = await waitFor('a running game on level 1', async () => {
      const s = await debug(page);
      return s.playText === 'ABBANDONA' && s.texts.level === 'Livello: 01' && playerCell(s.cells) >= 0 ? s : null;
    });
    const from = playerCell(state.cells);
    const pads = [[-1, 'Sinistra'], [1, 'Destra'], [-SIDE, 'Su'], [SIDE, 'Giù']];
    const open = pads.find(([d]) => state.cells[from + d] === TILE.Floor);
    assert.ok(open, 'the player has a free cell beside it');
    const [delta, label] = open;
    await page.tap(`#pad button[aria-label="${label}"]`);
    await waitFor('the player to move', async () => playerCell((await debug(page)).cells) === from + delta, 3000);
    await page.browserContext().close();
  });
});

describe('scaling', () => {
  const cases = [
    { width: 1280, height: 960, deviceScaleFactor: 1, scale: 2 },
    { width: 3840, height: 2160, deviceScaleFactor: 1, scale: 4 },
    { width: 640, height: 480, deviceScaleFactor: 2, scale: 2 }, // a high-density screen
    { width: 1001, height: 723, deviceScaleFactor: 1, scale: 1 }, // centred on a whole pixel
    { width: 1001, height: 801, deviceScaleFactor: 1.5, scale: 2 },
  ];
  for (const viewport of cases) {
    it(`is crisp at ${viewport.width} x ${viewport.height} (x${viewport.deviceScaleFactor})`, async () => {
      const page = await session.open(viewport);
      const result = await fieldMismatches(page, idleTiles());
      assert.equal(result.scale, viewport.scale);
      assert.deepEqual(result.wrongCells, []);
      // Shown at one canvas pixel per device pixel, from a whole device pixel (the layout
      // keeps positions in 1/64 px, hence the small tolerance).
      const shown = await page.$eval('#screen', (c) => {
        const r = c.getBoundingClientRect();
        return { width: c.width, height: c.height, css: r.width, left: r.left, top: r.top };
      });
      const ratio = viewport.deviceScaleFactor;
      assert.deepEqual([shown.width, shown.height], [640 * viewport.scale, 480 * viewport.scale]);
      assert.ok(Math.abs(shown.css * ratio - shown.width) < 0.05, `shown ${shown.css} px wide`);
      for (const edge of [shown.left, shown.top]) {
        assert.ok(Math.abs(edge * ratio - Math.round(edge * ratio)) < 0.05, `edge at ${edge}`);
      }
      await page.browserContext().close();
    });
  }

  it('shrinks by a fractional factor only below 640 x 480', async () => {
    const page = await session.open({ width: 480, height: 400 });
    const [width, height] = await page.$eval('#screen', (c) => [c.width, c.height]);
    assert.deepEqual([width, height], [480, 360]);
    await page.browserContext().close();
  });
});
