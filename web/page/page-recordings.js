// Recordings on the page: the leaderboard's games watched again, and recording files opened.
// The module's session plays them on the screen at its speed; the page lists, asks, and
// passes the playback bar's controls and keys on to it.

const replayDialog = document.getElementById('replay-dialog');
const replayList = document.getElementById('replay-list');
const replayFile = document.getElementById('replay-file');
const playbackBar = document.getElementById('playback');
const playButton = document.getElementById('play-button');

let game = () => null; // the bound module, once it is there
let showMessage = () => {};
let releaseKeys = () => {};
let dialogOpen = () => false;
let playing = false; // a recording is being watched
let bar = null; // the playback bar's elements and the description's texts
let status = null; // where the recording stands, as the module last said

const base64OfBytes = (bytes) => {
  let raw = '';
  for (let i = 0; i < bytes.length; i += 0x8000) raw += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(raw);
};
const bytesOfBase64 = (text) => Uint8Array.from(atob(text), (ch) => ch.charCodeAt(0));

function startPlayback(base64) {
  if (!game() || playing) return;
  const why = game().replayStart(base64);
  if (why) {
    showMessage(why);
    return;
  }
  playing = true;
  status = null;
  showPosition();
  playbackBar.hidden = false;
  playButton.disabled = true;
  releaseKeys();
  bar.toggle.focus();
}

function stopPlayback() {
  if (!playing) return;
  playing = false;
  status = null;
  game().replayStop();
  playbackBar.hidden = true;
  playButton.disabled = false;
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

// Runs one of the module's playback calls, then shows where the recording stands.
function control(name, ...args) {
  if (!playing) return;
  game()[name](...args);
  showPosition();
}

// "Passo" pauses first: a step is one tick onward from a still picture.
function stepOnce() {
  if (!playing) return;
  if (status && !status.paused) game().playbackTogglePause();
  control('playbackStep');
}

function setSpeed(index) {
  if (index >= 0 && index < bar.speeds.length) control('playbackSpeed', index);
}

// The bar from the description's playback texts, in its order: pause or go on, step, back
// to the start, 10 s back and forward, the speeds slowest first, the position and "Stop".
function buildBar(texts) {
  // data-playback names each control for the page's tests.
  const button = (name, text, action) => {
    const element = document.createElement('button');
    element.type = 'button';
    element.dataset.playback = name;
    label(element, text);
    element.addEventListener('click', action);
    return element;
  };
  bar = {
    texts,
    toggle: button('toggle', texts.pause, () => control('playbackTogglePause')),
    speeds: texts.speeds.map((speed, index) => button(`speed-${index}`, speed, () => setSpeed(index))),
    time: document.createElement('span'),
  };
  bar.toggle.className = 'playback-toggle';
  bar.time.className = 'playback-time';
  bar.time.setAttribute('role', 'timer');
  bar.time.setAttribute('aria-label', texts.timeName);
  bar.time.title = texts.timeName;
  const stop = button('stop', texts.stop, stopPlayback);
  stop.id = 'playback-stop';
  playbackBar.setAttribute('aria-label', texts.caption);
  playbackBar.append(
    bar.toggle,
    button('step', texts.step, stepOnce),
    button('restart', texts.restart, () => control('playbackRestart')),
    button('back', texts.back, () => control('playbackSeek', -texts.seekMs)),
    button('forward', texts.forward, () => control('playbackSeek', texts.seekMs)),
    ...bar.speeds,
    bar.time,
    stop,
  );
}

// The bar shows the recording's position, its speed, and "Pausa" or "Continua".
export function showPosition() {
  if (!playing) return;
  const now = JSON.parse(game().playbackStatus());
  if (!now) return;
  const was = status;
  status = now;
  if (!was || was.time !== now.time) bar.time.textContent = now.time;
  if (!was || was.paused !== now.paused) label(bar.toggle, now.paused ? bar.texts.go : bar.texts.pause);
  if (!was || was.speed !== now.speed) {
    bar.speeds.forEach((speed, index) => speed.setAttribute('aria-pressed', String(index === now.speed)));
  }
}

// The keys while a recording plays: Space pauses and goes on, the right arrow steps while
// paused, Home goes back to the start, the arrows move 10 s back and forward while it plays,
// + and - change the speed. The menus and dialogs keep their own keys.
function playbackKey(event) {
  if (!playing || dialogOpen() || event.altKey || event.ctrlKey || event.metaKey) return;
  if (event.target.closest && event.target.closest('#menubar')) return;
  const paused = status && status.paused;
  const seek = bar.texts.seekMs;
  const speed = status ? status.speed : 0;
  const actions = {
    ' ': () => !event.repeat && control('playbackTogglePause'),
    Home: () => control('playbackRestart'),
    ArrowLeft: () => control('playbackSeek', -seek),
    ArrowRight: () => (paused ? stepOnce() : control('playbackSeek', seek)),
    '+': () => setSpeed(speed + 1),
    '-': () => setSpeed(speed - 1),
  };
  const action = actions[event.key];
  if (!action) return;
  event.preventDefault(); // no scrolling, and Space does not press the focused button too
  action();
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
      watch.addEventListener('click', () => {
        replayDialog.close();
        startPlayback(file.slice(blank + 1));
      });
      const save = document.createElement('a');
      save.textContent = 'Scarica';
      save.setAttribute('aria-label', `Scarica ${line}`);
      save.download = file.slice(0, blank);
      save.href = URL.createObjectURL(new Blob([bytesOfBase64(file.slice(blank + 1))], { type: 'application/octet-stream' }));
      item.append(watch, save);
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
// when a recording starts; `isDialogOpen` says when a dialog has the keys.
export function setUpRecordings(boundGame, playbackTexts, message, keysReleased, isDialogOpen) {
  game = boundGame;
  showMessage = message;
  releaseKeys = keysReleased;
  dialogOpen = isDialogOpen;
  buildBar(playbackTexts);
  document.getElementById('item-replays').addEventListener('click', () => {
    if (!game() || playing) return;
    for (const link of replayList.querySelectorAll('a[href^="blob:"]')) URL.revokeObjectURL(link.href);
    fillReplayList();
    replayDialog.showModal();
  });
  replayDialog.querySelector('.close').addEventListener('click', () => replayDialog.close());
  document.getElementById('item-open-replay').addEventListener('click', () => {
    if (game() && !playing) replayFile.click();
  });
  replayFile.addEventListener('change', async () => {
    const file = replayFile.files[0];
    replayFile.value = '';
    if (!file || !game() || playing) return;
    // Refused by its size before any of it is read.
    const why = game().replaySizeRefused(file.size);
    if (why) showMessage(why);
    else startPlayback(base64OfBytes(new Uint8Array(await file.arrayBuffer())));
  });
  window.addEventListener('keydown', playbackKey);
}

export const replaying = () => playing;

// Where the recording being watched stands (the module's playback status), or null.
export const playbackNow = () => (playing && game() ? JSON.parse(game().playbackStatus()) : null);
