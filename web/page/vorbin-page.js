// The Vorbin page: binds the game module, hands it the page object it calls and runs its timer.
// Each part of the page is a module of its own; the recordings come just after the first
// screen. Every rule of the game, and every place, colour and caption of the screen, lives in
// the game module.
// The module's loader, which Emscripten writes beside vorbin.wasm; the site build takes it
// into this script, so that the first screen waits for one script.
import './vorbin.js';
import {
  layOut, useImages, fitToWindow, showCell, showScoreBoxes, showText, showPlayCaption, showStartupError, shownNow,
} from './page-drawing.js';
import { useMask, setJoystick, releaseKeys, setUpKeys, setUpPad, keys, pad, gamepad } from './page-input.js';
import { nameSounds, playSound, soundsNow } from './page-sounds.js';
import {
  setUpDialogs, buildMenuBar, dialogOpen, setNameLength, openNameDialog, showPlayCaptionText, fillAbout,
} from './page-dialogs.js';
import {
  useCommands, showStates, commandRows, commandState, handleCommand, watchCommands, watchGiven, dispatchClicks,
  whenRefused,
} from './page-commands.js';

let game = null;
let firstScreenMs = null;
let recordings = null; // page-recordings.js, once it has come
let keeping = null; // page-keep.js, once it has come
let sharingModule = null; // page-share.js, once it has come
let sharing = false; // page-share.js set up, and a shared link in the address opened
const boundGame = () => game;

// Where the module's game session stands (vorbin_session_state).
const SESSION = Object.freeze({ idle: 0, running: 1, nameExpected: 2, replaying: 3 });

// Idle before the module is there: nothing can be lost then.
const sessionState = () => (game ? game.sessionState() : SESSION.idle);

// The display the module calls.
const display = {
  cell: showCell,
  scoreBoxes: showScoreBoxes,
  message(text) {
    showText('message', text);
    document.dispatchEvent(new CustomEvent('vorbin-message', { detail: text })); // for screen readers
  },
  marquee(text) {
    showText('marquee', text);
  },
  sound: playSound,
  // The session's word on the play button and on what every command may do; a game started
  // or ended is kept (or its copy dropped) at once.
  controls(caption, states) {
    showPlayCaption(caption);
    showPlayCaptionText(caption);
    showStates(states);
    if (keeping) keeping.keepGame();
  },
  askName: openNameDialog,
};

// Everything the module calls on the page.
const page = { keys, pad, gamepad, ...display };

// The pictures index.html took up; a missing one shows nothing and the game runs.
async function loadImages() {
  const [tiles, logo, help] = await window.vorbinPictures;
  const blank = document.createElement('canvas');
  return { tiles: tiles || blank, logo: logo || blank, help: help || blank };
}

// The module, instantiated from what index.html began to compile while it downloaded. A host
// that serves it under another type spoils that streaming compile: the bytes are then fetched
// and compiled whole. The module's loader (vorbin.js, imported above) stands on the window as
// createVorbin (web/loader_global.js), where the browser tests can watch it.
function startModule() {
  let failed;
  const failure = new Promise((resolve, reject) => { failed = reject; });
  const instantiateWasm = (imports, receive) => {
    const early = window.vorbinWasm || Promise.reject(new Error('no streaming compile'));
    early
      .catch(() => fetch('vorbin.wasm', { credentials: 'same-origin' })
        .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error('vorbin.wasm not found'))))
        .then((bytes) => WebAssembly.compile(bytes)))
      .then((compiled) => WebAssembly.instantiate(compiled, imports)
        .then((instance) => receive(instance, compiled)))
      .catch(failed);
    return {}; // the exports come through receive
  };
  return Promise.race([window.createVorbin({ page, instantiateWasm }), failure]);
}

function bindModule(module) {
  const fn = (name, result, args) => module.cwrap(name, result, args);
  return {
    start: fn('vorbin_start', null, []),
    tick: fn('vorbin_tick', null, []),
    command: fn('vorbin_command', 'number', ['string', 'number']),
    key: fn('vorbin_key', 'string', ['string', 'string', 'number']),
    refusal: fn('vorbin_refusal', 'string', []),
    commandStates: fn('vorbin_command_states', 'string', []),
    sessionState: fn('vorbin_session_state', 'number', []),
    pause: fn('vorbin_pause', null, []),
    paused: fn('vorbin_paused', 'number', []),
    gameInProgress: fn('vorbin_game_in_progress', 'string', []),
    takeUpGame: fn('vorbin_take_up_game', 'number', ['string']),
    nameEntered: fn('vorbin_name_entered', 'number', ['string']),
    nameClosed: fn('vorbin_name_closed', null, []),
    nameShown: fn('vorbin_name_shown', 'string', ['string']),
    nameLength: fn('vorbin_name_length', 'number', []),
    leaderboardText: fn('vorbin_leaderboard_text', 'string', []),
    about: fn('vorbin_about', 'string', []),
    screen: fn('vorbin_screen', 'string', []),
    replayFlags: fn('vorbin_replay_flags', 'string', []),
    replayLine: fn('vorbin_replay_line', 'string', ['number']),
    replaySizeRefused: fn('vorbin_replay_size_refused', 'string', ['number']),
    replayStart: fn('vorbin_replay_start', 'string', ['string']),
    replayStartBesideGame: fn('vorbin_replay_start_beside_game', 'string', ['string']),
    playbackVerdict: fn('vorbin_playback_verdict', 'string', []),
    playbackStatus: fn('vorbin_playback_status', 'string', []),
  };
}

async function main() {
  // Every command's element, menu item and key goes to the table's one dispatcher; the page
  // out of sight pauses the game or the recording.
  dispatchClicks();
  setUpKeys(dialogOpen, () => game && game.pause());
  setUpPad(fitToWindow); // the pad takes room beside or under the screen
  setUpDialogs(boundGame);
  fitToWindow();
  window.addEventListener('resize', fitToWindow);
  // Zoom changes the device pixel ratio without always resizing the window.
  const watchRatio = () => {
    window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
      .addEventListener('change', () => { fitToWindow(); watchRatio(); }, { once: true });
  };
  watchRatio();

  // The module first: the game starts as soon as it is there (what it shows is noted), and the
  // whole screen is drawn once, with the pictures.
  const pictures = loadImages();
  const module = startModule();
  game = bindModule(await module);
  performance.mark('vorbin: module ready');
  const screen = JSON.parse(game.screen());
  layOut(screen);
  useCommands(screen.commands, boundGame);
  whenRefused(display.message);
  // The gamepad is read only while "Abilita Joystick" is ticked.
  watchCommands(() => setJoystick(commandState('joystick').checked));
  buildMenuBar(screen.menuBar);
  useMask(screen.inputMask);
  nameSounds(screen.sounds);
  setNameLength(game.nameLength());
  try {
    fillAbout(JSON.parse(game.about()));
  } catch {
    // the About box stays empty rather than stopping the game
  }
  game.start();
  showStates(game.commandStates());
  useImages(await pictures);
  performance.mark('vorbin: started');
  fitToWindow(); // draws the whole screen
  firstScreenMs = performance.now(); // from the start of navigation
  performance.mark('vorbin: first screen');
  // The session plays a recording at its own speed; the bar then shows where it stands.
  setInterval(() => {
    game.tick();
    if (recordings) recordings.showPosition();
  }, screen.timerMs);
  // What the first screen does not need comes after it: the recordings, the kept game, sharing
  // games, and the page as an app (screen-reader line, menu keys, the offline worker).
  const [loaded, keep, share, app] = await Promise.all([
    import('./page-recordings.js'), import('./page-keep.js'), import('./page-share.js'), import('./vorbin-app.js'),
  ]);
  loaded.setUpRecordings(boundGame, screen.playback, display.message, releaseKeys, {
    commandRows, commandState, handleCommand, watchCommands, watchGiven,
  });
  recordings = loaded;
  keep.setUpKeeping(game);
  keeping = keep;
  app.setUpApp(() => sessionState() === SESSION.idle);
  // A shared link is opened once a kept game is back: it then waits beside that game.
  await share.setUpSharing(boundGame, display.message, loaded.startPlayback).catch((error) => console.error('Vorbin: shared link', error));
  sharing = true;
  sharingModule = share;
  performance.mark('vorbin: page ready');
  document.body.dataset.ready = 'true';
}

// A read-only look at what the page shows, for tests and for curious players.
window.vorbinDebug = Object.freeze({
  get ready() { return game !== null && firstScreenMs !== null && recordings !== null && sharing; },
  get firstScreenMs() { return firstScreenMs; },
  get texts() { return shownNow().texts; },
  get cells() { return shownNow().cells; },
  get playText() { return shownNow().playText; },
  get scale() { return shownNow().scale; },
  get sounds() { return soundsNow(); },
  get playback() { return recordings && recordings.playbackNow(); },
  get session() { return sessionState(); },
  get paused() { return game !== null && game.paused() === 1; },
  // Sharing as "Condividi" and a link do it, for the tests: linkOfRecording, openFragment, ...
  get sharing() { return sharingModule; },
  get padShown() { return getComputedStyle(document.getElementById('pad')).display !== 'none'; },
});

main().catch((error) => {
  console.error('Vorbin could not start:', error);
  showStartupError('Errore di avvio');
});
