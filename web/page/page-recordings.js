// Recordings on the page: the leaderboard's games watched again, and recording files opened.
// The module plays them on the screen; the page only lists, asks and sets the speed.

const replayDialog = document.getElementById('replay-dialog');
const replayList = document.getElementById('replay-list');
const replayFile = document.getElementById('replay-file');
const playbackBar = document.getElementById('playback');
const playButton = document.getElementById('play-button');

let game = () => null; // the bound module, once it is there
let showMessage = () => {};
let releaseKeys = () => {};
let playback = null; // { speed, ended } while a recording plays

const base64OfBytes = (bytes) => {
  let raw = '';
  for (let i = 0; i < bytes.length; i += 0x8000) raw += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(raw);
};
const bytesOfBase64 = (text) => Uint8Array.from(atob(text), (ch) => ch.charCodeAt(0));

function startPlayback(base64) {
  if (!game() || playback) return;
  const why = game().replayStart(base64);
  if (why) {
    showMessage(why);
    return;
  }
  playback = { speed: 1, ended: false };
  for (const button of playbackBar.querySelectorAll('[data-speed]')) button.setAttribute('aria-pressed', String(button.dataset.speed === '1'));
  playbackBar.hidden = false;
  playButton.disabled = true;
  releaseKeys();
  document.getElementById('playback-stop').focus();
}

function stopPlayback() {
  if (!playback) return;
  playback = null;
  game().replayStop();
  playbackBar.hidden = true;
  playButton.disabled = false;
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

// `boundGame` answers the bound module or null; `message` shows why a file cannot play;
// `keysReleased` lets go of the held keys when a recording starts.
export function setUpRecordings(boundGame, message, keysReleased) {
  game = boundGame;
  showMessage = message;
  releaseKeys = keysReleased;
  document.getElementById('item-replays').addEventListener('click', () => {
    if (!game() || playback) return;
    for (const link of replayList.querySelectorAll('a[href^="blob:"]')) URL.revokeObjectURL(link.href);
    fillReplayList();
    replayDialog.showModal();
  });
  replayDialog.querySelector('.close').addEventListener('click', () => replayDialog.close());
  document.getElementById('item-open-replay').addEventListener('click', () => {
    if (game() && !playback) replayFile.click();
  });
  replayFile.addEventListener('change', async () => {
    const file = replayFile.files[0];
    replayFile.value = '';
    if (file) startPlayback(base64OfBytes(new Uint8Array(await file.arrayBuffer())));
  });
  for (const button of playbackBar.querySelectorAll('[data-speed]')) {
    button.addEventListener('click', () => {
      if (!playback) return;
      playback.speed = Number(button.dataset.speed);
      for (const other of playbackBar.querySelectorAll('[data-speed]')) other.setAttribute('aria-pressed', String(other === button));
    });
  }
  document.getElementById('playback-stop').addEventListener('click', stopPlayback);
}

export const replaying = () => playback !== null;

// One timer tick while a recording plays: as many of its ticks as the speed says.
export function stepPlayback() {
  if (playback.ended) return;
  if (!game().replayStep(playback.speed)) playback.ended = true; // the last picture stays
}

export const playbackNow = () => (playback ? { ...playback } : null);
