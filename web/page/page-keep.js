// The game in progress kept in the browser's storage, so that a reload, or a phone that
// closed the page, never loses it: the module gives the game so far as a recording, and
// takes it up again at the next start, paused where it was.

// Its own key: never the leaderboard's nor the recordings'.
const KEY = 'vorbin.partita';
const EVERY_MS = 3000;

let game = null;
// Whether the storage may hold a kept game: with none there, an idle page writes nothing, not
// even at every reload.
let holding = true;

// Storage that refuses (full, private modes, blocked) never stops play.
function store(text) {
  if (!text && !holding) return;
  try {
    if (text) localStorage.setItem(KEY, text);
    else localStorage.removeItem(KEY);
    holding = Boolean(text);
  } catch {
    // the game goes on; only its copy is lost
  }
}

// The game as it stands now, or nothing once no game runs.
export function keepGame() {
  if (game) store(game.gameInProgress());
}

// At start: takes up a kept game (it comes back paused), then keeps the game from now on.
// A kept game the module cannot take up is dropped; the module says so on the message line.
export function setUpKeeping(boundGame) {
  game = boundGame;
  let kept = null;
  try {
    kept = localStorage.getItem(KEY);
  } catch {
    kept = null;
  }
  holding = kept !== null;
  if (kept && !game.takeUpGame(kept)) store('');
  setInterval(keepGame, EVERY_MS);
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) keepGame();
  });
  window.addEventListener('pagehide', keepGame);
}
