// Recordings on the page: the leaderboard's games watched again, and recording files opened.
// The module's session plays them on the screen at its speed and says what each control may
// do; the page lists, asks, and shows the playback bar while the session says a recording
// plays.
import { shareButton } from './page-share.js';
import { base64OfBytes, bytesOfBase64 } from './share-link.js';

const replayDialog = document.getElementById('replay-dialog');
const replayList = document.getElementById('replay-list');
const replayFile = document.getElementById('replay-file');
const playbackBar = document.getElementById('playback');

let game = () => null; // the bound module, once it is there
let showMessage = () => {};
let releaseKeys = () => {};
let commands = null; // page-commands.js's table, states and handlers, handed over at set-up
let bar = null; // the playback bar's elements and the description's texts
let status = null; // where the recording stands, as the module last said

// A recording plays while its "Stop" may be given.
const watching = () => commands.commandState('playbackStop').enabled;

// Plays a recording (base64) on the screen; with `besideGame`, a running game waits beside
// it. True when it plays; else the message line says why not.
export function startPlayback(base64, besideGame = false) {
  if (!game()) return false;
  const why = besideGame ? game().replayStartBesideGame(base64) : game().replayStart(base64);
  if (why) showMessage(why);
  return !why;
}

// A control's caption, and its name in words as its tooltip. A screen reader says the name
// when it holds the caption ("Velocità 2x"), else the caption and then the name as its
// description ("Stop", "Chiudi il replay"): a player who says what the button shows is heard.
function label(element, control) {
  element.textContent = control.caption;
  element.title = control.name;
  const named = control.name !== control.caption && control.name.toLowerCase().includes(control.caption.toLowerCase());
  if (named) element.setAttribute('aria-label', control.name);
  else element.removeAttribute('aria-label');
}

// The bar from the table's playback commands, in its order (pause or go on, step, back to the
// start, 10 s back and forward, the speeds slowest first, "Stop"), with the position before
// "Stop". Each button gives its command as every element does.
function buildBar(texts) {
  const buttons = commands.commandRows().filter((row) => row.place === 'bar' || row.place === 'barSpeed').map((row) => {
    const element = document.createElement('button');
    element.type = 'button';
    element.dataset.command = row.id;
    element.dataset.playback = row.id; // for the page's tests
    if (row.element) element.id = row.element;
    label(element, row);
    return element;
  });
  bar = {
    texts,
    toggle: buttons.find((b) => b.dataset.command === 'playbackPause'),
    time: document.createElement('span'),
    verdict: document.createElement('span'), // whether the game would count it
  };
  bar.verdict.className = 'playback-verdict';
  bar.toggle.className = 'playback-toggle';
  bar.time.className = 'playback-time';
  bar.time.setAttribute('role', 'timer');
  bar.time.setAttribute('aria-label', texts.timeName);
  bar.time.title = texts.timeName;
  playbackBar.setAttribute('aria-label', texts.caption);
  const stop = buttons.findIndex((b) => b.dataset.command === 'playbackStop');
  playbackBar.append(...buttons.slice(0, stop), bar.time, ...buttons.slice(stop), bar.verdict);
}

// The bar shows the recording's position while one plays.
export function showPosition() {
  if (!bar || playbackBar.hidden) return;
  const now = JSON.parse(game().playbackStatus());
  if (!now) return;
  const verdict = game().playbackVerdict(); // a long recording is judged over its first ticks
  if (bar.verdict.textContent !== verdict) bar.verdict.textContent = verdict;
  if (!status || status.time !== now.time) bar.time.textContent = now.time;
  status = now;
}

// The bar as the session says: shown while a recording plays (the keys let go and the focus
// on "Pausa" when it starts), "Pausa" or "Continua".
function followSession() {
  const shown = watching();
  if (shown && playbackBar.hidden) {
    status = null;
    playbackBar.hidden = false;
    window.dispatchEvent(new Event('resize')); // the screen makes room for the bar
    releaseKeys();
    showPosition();
    bar.toggle.focus();
  } else if (!shown && !playbackBar.hidden) {
    playbackBar.hidden = true;
    window.dispatchEvent(new Event('resize'));
  }
  const still = commands.commandState('playbackPause').checked;
  if (bar.still !== still) {
    bar.still = still;
    label(bar.toggle, still ? bar.texts.go : bar.texts.pause);
  }
}

function fillReplayList() {
  const bound = game();
  replayList.textContent = '';
  const lines = bound.leaderboardText().split('\r\n').filter((line) => line !== '');
  const flags = bound.replayFlags();
  lines.forEach((line, index) => {
    const item = document.createElement('li');
    const text = document.createElement('span');
    text.textContent = line;
    item.append(text);
    const file = flags[index] === '1' ? bound.replayLine(index) : '';
    const blank = file.indexOf(' ');
    if (blank > 0) {
      const watch = document.createElement('button');
      watch.type = 'button';
      watch.textContent = 'Rivedi';
      watch.setAttribute('aria-label', `Rivedi ${line}`);
      watch.dataset.command = 'watchLine';
      watch.dataset.line = String(index);
      watch.disabled = !commands.commandState('watchLine').enabled;
      watch.addEventListener('click', () => replayDialog.close()); // before the command plays it
      const save = document.createElement('a');
      save.textContent = 'Scarica';
      save.setAttribute('aria-label', `Scarica ${line}`);
      save.download = file.slice(0, blank);
      save.href = URL.createObjectURL(new Blob([bytesOfBase64(file.slice(blank + 1))], { type: 'application/octet-stream' }));
      item.append(watch, save);
      const share = shareButton(line, file.slice(blank + 1), () => replayDialog.close());
      if (share) item.append(share);
    }
    replayList.append(item);
  });
  if (lines.length === 0) {
    const item = document.createElement('li');
    item.textContent = 'Nessun risultato';
    replayList.append(item);
  }
}

// `boundGame` answers the bound module or null; `playbackTexts` is the description's
// playback; `message` shows why a file cannot play; `keysReleased` lets go of the held keys
// when a recording starts; `pageCommands` is page-commands.js (commandRows, commandState,
// handleCommand, watchCommands, watchGiven).
export function setUpRecordings(boundGame, playbackTexts, message, keysReleased, pageCommands) {
  game = boundGame;
  commands = pageCommands;
  showMessage = message;
  releaseKeys = keysReleased;
  buildBar(playbackTexts);
  commands.handleCommand('bestGames', () => {
    for (const link of replayList.querySelectorAll('a[href^="blob:"]')) URL.revokeObjectURL(link.href);
    fillReplayList();
    replayDialog.showModal();
  });
  replayDialog.querySelector('.close').addEventListener('click', () => replayDialog.close());
  commands.handleCommand('openReplay', () => replayFile.click());
  replayFile.addEventListener('change', async () => {
    const file = replayFile.files[0];
    replayFile.value = '';
    if (!file || !game()) return;
    // Refused by its size before any of it is read.
    const why = game().replaySizeRefused(file.size);
    if (why) showMessage(why);
    else startPlayback(base64OfBytes(new Uint8Array(await file.arrayBuffer())));
  });
  commands.watchCommands(followSession);
  commands.watchGiven(showPosition);
  followSession();
}

// Where the recording being watched stands (the module's playback status), or null.
export const playbackNow = () => (game() ? JSON.parse(game().playbackStatus()) : null);
