// The page's sounds: fetched and decoded after the player's first gesture, played by the id
// the module names, a new one cutting off the one still heard.

let audio = null;
let names = null; // the description's sounds: file name -> id
const buffers = {};
let loading = false;
let sounding = null; // the sound source now heard
let lastPlayed = null;

// Once there is a context and the description has named the sounds: each id's file is
// assets/ and its name (key, door, caught).
function load() {
  if (!audio || !names || loading) return;
  loading = true;
  for (const [name, id] of Object.entries(names)) {
    const file = `assets/${name}.flac`;
    fetch(file)
      .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error(file))))
      .then((bytes) => audio.decodeAudioData(bytes))
      .then((buffer) => { buffers[id] = buffer; })
      .catch(() => {}); // a sound that cannot be had is skipped, the game goes on
  }
}

// Browsers let a page make sound only after a gesture: the context is made at the first, and
// the files (most of the page's weight) are fetched only then.
function unlock() {
  if (audio) {
    // Some browsers keep a context made in one kind of gesture suspended until another.
    if (audio.state === 'suspended') audio.resume().catch(() => {});
    return;
  }
  const AudioContext = window.AudioContext || window.webkitAudioContext;
  if (!AudioContext) return;
  audio = new AudioContext();
  load();
}

for (const type of ['pointerdown', 'keydown', 'touchstart', 'touchend', 'click']) {
  window.addEventListener(type, unlock, { capture: true, passive: true });
}

// The description's sounds (vorbin_screen's "sounds").
export function nameSounds(sounds) {
  names = sounds;
  load();
}

export function playSound(id) {
  const buffer = buffers[id];
  if (!audio || !buffer) return;
  if (sounding) {
    try { sounding.stop(); } catch { /* already ended */ }
  }
  const source = audio.createBufferSource();
  source.buffer = buffer;
  source.connect(audio.destination);
  source.start();
  sounding = source;
  lastPlayed = Number(id);
}

export const soundsNow = () => ({ decoded: Object.keys(buffers).length, lastPlayed });
