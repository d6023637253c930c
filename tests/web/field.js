// The field as both editions show it: tile codes, the player's cell, and a planner that finds
// a player's next step around the walkers. Shared by the browser tests and the player that
// drives the Windows window (it reads the same tile codes off the screen).
'use strict';

// Tile codes of the field, as the module reports them.
const TILE = {
  Floor: 0, PlayerLeft: 1, PlayerDown: 2, PlayerRight: 3, BorderTopLeft: 4, BorderTopRight: 5,
  BorderTop: 6, BorderLeft: 7, BorderBottom: 8, BorderRight: 9, BorderBottomLeft: 10,
  BorderBottomRight: 11, Wall: 12, PlayerUp: 13, Door: 14, Key: 15, WalkerRight: 16,
  WalkerLeft: 17, WalkerUp: 18, WalkerDown: 19, TrapClosed: 20,
};
const PLAYER_TILES = [TILE.PlayerLeft, TILE.PlayerDown, TILE.PlayerRight, TILE.PlayerUp];
const WALKER_TILES = [TILE.WalkerRight, TILE.WalkerLeft, TILE.WalkerUp, TILE.WalkerDown];
const SIDE = 15;

function playerCell(cells) {
  return cells.findIndex((tile) => PLAYER_TILES.includes(tile));
}

// Cheapest path over cells the player can enter, where a cell costs more the nearer it lies
// to a walker (so the way goes around them when it can); `goal(index, cells)` marks the
// targets. Returns the first step's offset, 0 when already there, null when nothing is
// reachable.
function firstStep(cells, from, goal) {
  if (goal(from, cells)) return 0;
  const passable = (i) => {
    const row = Math.floor(i / SIDE);
    const col = i % SIDE;
    if (row < 1 || row > 13 || col < 1 || col > 13) return false;
    const tile = cells[i];
    if (tile === TILE.Wall || tile === TILE.Door || tile === TILE.TrapClosed) return false;
    return !WALKER_TILES.includes(tile);
  };
  const walkers = cells.flatMap((tile, i) => (WALKER_TILES.includes(tile) ? [i] : []));
  const cost = (i) => {
    const near = Math.min(...walkers.map((w) =>
      Math.abs(Math.floor(w / SIDE) - Math.floor(i / SIDE)) + Math.abs((w % SIDE) - (i % SIDE))));
    return near <= 1 ? 40 : near === 2 ? 12 : near === 3 ? 3 : 1;
  };
  const best = new Map([[from, { total: 0, move: 0 }]]);
  const open = new Set([from]);
  while (open.size > 0) {
    let cell = null;
    for (const c of open) if (cell === null || best.get(c).total < best.get(cell).total) cell = c;
    open.delete(cell);
    const { total, move: firstMove } = best.get(cell);
    if (cell !== from && goal(cell, cells)) return firstMove;
    for (const delta of [-1, 1, -SIDE, SIDE]) {
      const next = cell + delta;
      if ((delta === 1 || delta === -1) && Math.floor(next / SIDE) !== Math.floor(cell / SIDE)) continue;
      if (!passable(next)) continue;
      const reached = total + cost(next);
      if (best.has(next) && best.get(next).total <= reached) continue;
      best.set(next, { total: reached, move: cell === from ? delta : firstMove });
      open.add(next);
    }
  }
  return null;
}

// Goals for the planner on level 1.
const isKey = (index, cells) => cells[index] === TILE.Key;
// Next to a walker at home, inside its zone: it comes and catches the player standing there.
const besideWalker = (index, cells) =>
  [-1, 1, -SIDE, SIDE].some((d) => WALKER_TILES.includes(cells[index + d]));

module.exports = {
  TILE, SIDE, PLAYER_TILES, WALKER_TILES, playerCell, firstStep, isKey, besideWalker,
};
