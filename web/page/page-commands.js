// The player's commands on the page: the module's table of commands (game/commands.h: ids,
// captions, keys and places), what the module says each may do now, and the one dispatcher
// every element, menu item and key of the page goes through. An element gives a command by its
// data-command (and data-line, for a leaderboard line); the page greys, hides or ignores it
// only as the module's states say. The module carries out its own commands; the page carries
// out only what belongs to its devices (full screen, a file dialog, a link, a download, a box
// of its own), each through the handler registered for it.

let table = []; // the description's commands, in their order
let states = ''; // one character per row: '0' + 1 (may be given) + 2 (checked)
let game = () => null; // the bound module, once it is there
const handlers = new Map(); // the page's own commands, by id
let refused = () => {}; // shows why the module refused a command
const watchers = []; // told whenever the states changed
const givenWatchers = []; // told after every command the module was given

const indexOf = new Map();

export function useCommands(rows, boundGame) {
  table = rows;
  game = boundGame;
  rows.forEach((row, index) => {
    indexOf.set(row.id, index);
    const element = row.element && document.getElementById(row.element);
    if (element) element.dataset.command = row.id;
  });
}

export const commandRows = () => table;
export const commandRow = (id) => table[indexOf.get(id)];

// What the module last said of the command: whether it may be given, whether it is checked.
export function commandState(id) {
  const code = states.charCodeAt(indexOf.get(id)) - 48;
  return { enabled: (code & 1) === 1, checked: (code & 2) === 2 };
}

// The page's own handler of a command (its devices'), run when the module says it may be.
export function handleCommand(id, handler) {
  handlers.set(id, handler);
}

// Runs `watcher()` after every command the module was given (a seek moves a recording
// without changing what may be given).
export function watchGiven(watcher) {
  givenWatchers.push(watcher);
}

const given = () => {
  for (const watcher of givenWatchers) watcher();
};

// Shows why the module refused a command it might have given (a recording that cannot play).
export function whenRefused(show) {
  refused = show;
}

// Runs `watcher()` whenever the states changed (after the elements were brought in step).
export function watchCommands(watcher) {
  watchers.push(watcher);
}

// Gives the command of row `id`: the module's own through the module, the page's through its
// handler. False when it may not be given now.
export function give(id, line = -1) {
  const row = commandRow(id);
  if (!row || !game() || !commandState(id).enabled) return false;
  if (row.sessions) {
    if (game().command(id, line) === 1) {
      given();
      return true;
    }
    const why = game().refusal();
    if (why) refused(why);
    return false;
  }
  const handler = handlers.get(id);
  if (handler) handler(row, line);
  return true;
}

// The states from the module (at start and whenever they may have changed): every element of a
// command is greyed, checked or pressed as they say.
export function showStates(now) {
  if (now === states) return;
  states = now;
  table.forEach((row, index) => {
    const code = states.charCodeAt(index) - 48;
    for (const element of document.querySelectorAll(`[data-command="${row.id}"]`)) {
      if (element.dataset.line !== undefined) continue; // a line's entry: its list decides
      const off = (code & 1) === 0;
      if ('disabled' in element && element.tagName !== 'A') element.disabled = off;
      else element.setAttribute('aria-disabled', String(off));
      // A device's check (full screen) is the device's own to show.
      if (!row.sessions) continue;
      const role = element.getAttribute('role');
      if (role === 'menuitemcheckbox') element.setAttribute('aria-checked', String((code & 2) === 2));
      else if (row.place === 'barSpeed') element.setAttribute('aria-pressed', String((code & 2) === 2));
    }
  });
  for (const watcher of watchers) watcher();
}

// A key pressed on the page: the command it gives now, given (the page's own run here). True
// when it gave one; the key then does nothing else.
export function giveKey(event) {
  if (!game()) return false;
  const id = game().key(event.code, event.key, event.repeat ? 1 : 0);
  if (!id) return false;
  const row = commandRow(id);
  if (row && !row.sessions) give(id);
  else given();
  return true;
}

// Every click on an element with a command gives it; the screen's buttons then hand the keys
// back to the game.
export function dispatchClicks() {
  document.addEventListener('click', (event) => {
    const element = event.target.closest && event.target.closest('[data-command]');
    if (!element || element.disabled || element.getAttribute('aria-disabled') === 'true') return;
    const line = element.dataset.line === undefined ? -1 : Number(element.dataset.line);
    give(element.dataset.command, line);
    if (element.classList.contains('screen-button')) element.blur();
  });
}
