// Sharing games: a recording travels in a link to this very page, deflated and written as
// base64url in the fragment (which never reaches a server), and comes back from such a link,
// from a file dropped on the page or from a file the system opens with the installed app.
// The module's session plays it; this module only packs, unpacks and asks.
import {
  base64OfBytes, bytesOfBase64, fragmentOfRecording, recordingOfFragment, MAX_RECORDING_BYTES,
} from './share-link.js';

const RUNNING = 1; // the module's session state while a game runs (vorbin_session_state)

let game = () => null;
let showMessage = () => {};
let startPlayback = () => false; // page-recordings.js's: plays a recording, or says why not
let offer = null; // the bar that offers a shared recording while a game runs

export const canShare = () => typeof CompressionStream === 'function';

// The page's own address (whatever serves it), without its fragment.
const pageAddress = () => window.location.href.split('#')[0];

export async function linkOfRecording(bytes) {
  return pageAddress() + (await fragmentOfRecording(bytes));
}

// --- "Condividi" --------------------------------------------------------------------------------

async function share(base64) {
  let link;
  try {
    link = await linkOfRecording(bytesOfBase64(base64));
  } catch {
    showMessage('Link non creato');
    return;
  }
  if (navigator.share) {
    try {
      await navigator.share({ title: document.title, url: link });
      return;
    } catch (error) {
      if (error && error.name === 'AbortError') return; // the player changed their mind
    }
  }
  try {
    await navigator.clipboard.writeText(link);
    showMessage('Link copiato');
  } catch {
    // No clipboard for the page (an old browser, a denied permission): the link to copy by hand.
    window.prompt('Link della partita', link);
  }
}

// The "Condividi" button of a line of "Migliori partite..." whose recording is `base64`; null
// where the browser cannot compress.
export function shareButton(line, base64, closeList) {
  if (!canShare()) return null;
  const button = document.createElement('button');
  button.type = 'button';
  button.textContent = 'Condividi';
  button.setAttribute('aria-label', `Condividi ${line}`);
  button.addEventListener('click', () => {
    closeList();
    share(base64);
  });
  return button;
}

// --- Opening -----------------------------------------------------------------------------------

function closeOffer() {
  if (offer) offer.remove();
  offer = null;
}

// While a game runs, a shared recording waits until the player asks for it; the game then
// waits beside it, paused and kept, and is back after "Stop".
function offerToWatch(base64) {
  closeOffer();
  offer = document.createElement('div');
  offer.id = 'share-offer';
  offer.setAttribute('role', 'region');
  offer.setAttribute('aria-label', 'Replay condiviso');
  const text = document.createElement('span');
  text.textContent = 'Replay condiviso: la partita in corso resta salvata.';
  const open = document.createElement('button');
  open.type = 'button';
  open.textContent = 'Apri il replay condiviso';
  open.addEventListener('click', () => {
    if (startPlayback(base64, true)) closeOffer();
  });
  const later = document.createElement('button');
  later.type = 'button';
  later.textContent = 'Non ora';
  later.addEventListener('click', closeOffer);
  offer.append(text, open, later);
  document.body.append(offer);
}

// Plays recording bytes that came from outside the page; with `waitForGame`, a running game
// is not refused but offered beside it. `note` goes on the message line once it plays.
function watchBytes(bytes, waitForGame, note = '') {
  const base64 = base64OfBytes(bytes);
  if (waitForGame && game() && game().sessionState() === RUNNING) {
    offerToWatch(base64);
    return;
  }
  if (startPlayback(base64) && note) showMessage(note);
}

// The shared recording in the page's address, if any: the address then loses its fragment, so
// that a reload does not open it again.
export async function openFragment(fragment = window.location.hash) {
  const found = await recordingOfFragment(fragment);
  if (!found) return;
  history.replaceState(null, '', pageAddress());
  if (found.why) showMessage(found.why);
  else watchBytes(found.bytes, true);
}

// Files from outside (dropped, or opened by the system): the first plays, as with "Apri
// replay...", and never more than a recording can be.
export async function openFiles(files, waitForGame = false) {
  if (!files || files.length === 0) return;
  let bytes;
  try {
    bytes = new Uint8Array(await files[0].slice(0, MAX_RECORDING_BYTES + 1).arrayBuffer());
  } catch {
    showMessage('Impossibile leggere il file del replay'); // a folder, or a file gone meanwhile
    return;
  }
  watchBytes(bytes, waitForGame, files.length > 1 ? 'Aperto solo il primo file' : '');
}

// What the system's launch queue hands the installed app: file handles.
export async function openLaunchedFiles(params) {
  const handles = (params && params.files) || [];
  const files = [];
  for (const handle of handles) {
    try {
      files.push(await handle.getFile());
    } catch {
      // a file that cannot be read is left out
    }
  }
  await openFiles(files, true);
}

const carriesFiles = (event) => event.dataTransfer && [...event.dataTransfer.types].includes('Files');

// `boundGame` answers the bound module or null; `message` shows a text on the message line;
// `play` plays a recording (base64; beside a running game when asked) or says why not.
export function setUpSharing(boundGame, message, play) {
  game = boundGame;
  showMessage = message;
  startPlayback = play;
  window.addEventListener('dragover', (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
  });
  window.addEventListener('drop', (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    openFiles(event.dataTransfer.files);
  });
  window.addEventListener('hashchange', () => openFragment());
  if ('launchQueue' in window) window.launchQueue.setConsumer(openLaunchedFiles);
  return openFragment();
}
