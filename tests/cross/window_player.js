// Plays a counted game in the game's real window (Windows build under Wine + Xvfb), as a
// person at the keyboard would: clicks "GIOCA", reads the field off the screen, and holds
// arrow keys with xdotool. On level 1 it walks to the key (1500 points), then stands beside
// walkers until the last life is lost and the name form shows. Games lost before the key
// are started again. Prints JSON on stdout: the games played, the name form's X id and the
// field the window shows at the end (tile codes).
//
// Usage: node window_player.js WINDOW CLIENT_X CLIENT_Y
// (WINDOW: the main window's X id; CLIENT_X/_Y: its client area's top-left corner on the
// screen). Reads VORBIN_FIELD_X, _FIELD_Y, _CELL, _PLAY (WxH+X+Y), _PLAY_X, _PLAY_Y and
// _NAME_CAPTION from the environment, as tools/screen prints them.
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { SIDE, TILE, playerCell, firstStep, isKey, besideWalker } = require('../web/field');

const env = (name) => {
  const value = process.env[`VORBIN_${name}`];
  if (value === undefined) throw new Error(`VORBIN_${name} is not set`);
  return value;
};
const [windowId, clientX, clientY] = process.argv.slice(2);
const CX = Number(clientX);
const CY = Number(clientY);
const FIELD_X = Number(env('FIELD_X'));
const FIELD_Y = Number(env('FIELD_Y'));
const CELL = Number(env('CELL'));
const PLAY_BOX = env('PLAY');
const NAME_CAPTION = env('NAME_CAPTION');
const GAMES = 5;
const START_CELL = 13 * SIDE + 1; // every game starts at (1, 13)
const GAME_MS = 120000;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const xdotool = (...args) => execFileSync('xdotool', args, { encoding: 'latin1' });
// A screen rectangle's pixels as RGB bytes, row after row.
const grab = (width, height, x, y) => execFileSync('import',
  ['-window', 'root', '-crop', `${width}x${height}+${x}+${y}`, '-depth', '8', 'rgb:-'],
  { maxBuffer: 4 * width * height + 4096 });

// The tile sheet the game draws from (24-bit BMP, rows bottom-up, 4-byte aligned). A cell is
// known by its pixels: the left 25 columns, since the score boxes stand over the field's last
// two columns of pixels.
const COMPARED = CELL - 2;
function cellKey(pixels, rowStart) {
  const rows = [];
  for (let y = 0; y < CELL; ++y) rows.push(pixels.subarray(rowStart(y), rowStart(y) + COMPARED * 3));
  return Buffer.concat(rows).toString('latin1');
}
function loadTiles() {
  const bmp = fs.readFileSync(path.resolve(__dirname, '../../res/tiles.bmp'));
  const offset = bmp.readUInt32LE(10);
  const width = bmp.readInt32LE(18);
  const height = bmp.readInt32LE(22);
  const stride = Math.ceil((width * 3) / 4) * 4;
  // BGR bottom-up into RGB top-down, as the screen grab gives it.
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const from = offset + (height - 1 - y) * stride + x * 3;
      const to = (y * width + x) * 3;
      rgb[to] = bmp[from + 2];
      rgb[to + 1] = bmp[from + 1];
      rgb[to + 2] = bmp[from];
    }
  }
  const tiles = new Map();
  for (let tile = 0; tile < width / CELL; ++tile) {
    const key = cellKey(rgb, (y) => (y * width + tile * CELL) * 3);
    if (tiles.has(key)) throw new Error(`tiles ${tiles.get(key)} and ${tile} look the same`);
    tiles.set(key, tile);
  }
  return tiles;
}
const TILES = loadTiles();

// The field as tile codes; -1 where a cell shows none of the tiles (a window over it).
function readField() {
  const side = SIDE * CELL;
  const pixels = grab(side, side, CX + FIELD_X, CY + FIELD_Y);
  const cells = [];
  for (let i = 0; i < SIDE * SIDE; ++i) {
    const col = i % SIDE;
    const row = Math.floor(i / SIDE);
    const tile = TILES.get(cellKey(pixels, (y) => ((row * CELL + y) * side + col * CELL) * 3));
    cells.push(tile === undefined ? -1 : tile);
  }
  return cells;
}

function playButton() {
  const [size, x, y] = PLAY_BOX.split('+');
  const [width, height] = size.split('x').map(Number);
  return grab(width, height, CX + Number(x), CY + Number(y)).toString('latin1');
}

const nameFormShown = () => {
  try {
    return xdotool('search', '--onlyvisible', '--name', `^${NAME_CAPTION}$`).trim().split('\n')[0];
  } catch {
    return ''; // xdotool search fails when nothing matches
  }
};

let held = null;
function hold(key) {
  if (key === held) return;
  if (held) xdotool('keyup', held);
  if (key) xdotool('keydown', key);
  held = key;
}
const KEY_FOR = { [-1]: 'Left', 1: 'Right', [-SIDE]: 'Up', [SIDE]: 'Down' };

async function waitFor(what, probe, ms) {
  const deadline = Date.now() + ms;
  for (;;) {
    const result = probe();
    if (result) return result;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

// One game from "GIOCA": true when it ended counted (the name form shows), false when it was
// lost before the key. `idleButton` is how the play button looks while no game runs.
async function playOneGame(idleButton, result) {
  xdotool('mousemove', '0', '0', 'mousemove', String(CX + Number(env('PLAY_X'))),
    String(CY + Number(env('PLAY_Y'))), 'click', '1', 'mousemove', '0', '0');
  const start = await waitFor('level 1', () => {
    const cells = readField();
    return playButton() !== idleButton && playerCell(cells) === START_CELL ? cells : null;
  }, 10000);
  xdotool('windowfocus', '--sync', windowId);
  const keyCell = start.indexOf(TILE.Key);
  let keyTaken = false;
  const deadline = Date.now() + GAME_MS;
  let nextLook = 0;
  try {
    for (;;) {
      if (Date.now() > deadline) throw new Error('the game did not end in time');
      if (Date.now() >= nextLook) {
        // Now and then: has the game ended?
        nextLook = Date.now() + 250;
        const form = nameFormShown();
        if (form) {
          hold(null);
          result.nameForm = form;
          return true;
        }
        if (playButton() === idleButton) {
          // Over: counted games show the name form at once; look once more to be sure.
          hold(null);
          await sleep(500);
          if (nameFormShown()) continue;
          return false;
        }
      }
      const cells = readField();
      const from = playerCell(cells);
      if (from === keyCell) keyTaken = true;
      const step = from < 0 ? null : firstStep(cells, from, keyTaken ? besideWalker : isKey);
      hold(step ? KEY_FOR[step] : null);
      await sleep(15);
    }
  } finally {
    hold(null);
  }
}

async function main() {
  xdotool('windowfocus', '--sync', windowId);
  const idleButton = playButton();
  const result = { games: 0 };
  for (;;) {
    ++result.games;
    if (await playOneGame(idleButton, result)) break;
    if (result.games === GAMES) throw new Error(`${GAMES} games were lost before the key was taken`);
    process.stderr.write(`game ${result.games} lost before the key; another one\n`);
  }
  // The name form stands over the field: move it aside, then read the field as it was left.
  // The move and the repaint of what it uncovers take a moment under a busy Wine, so the read
  // waits for a whole field, moving the form again while part of it is still covered.
  result.field = await waitFor('the field uncovered by the name form', () => {
    xdotool('windowmove', result.nameForm, '0', String(CY + FIELD_Y + SIDE * CELL + 40));
    const cells = readField();
    return cells.includes(-1) ? null : cells;
  }, 15000);
  process.stdout.write(`${JSON.stringify(result)}\n`);
}

main().catch((error) => {
  hold(null);
  process.stderr.write(`window player: ${error.message}\n`);
  process.exit(1);
});
