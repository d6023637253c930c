// The browser module under node with a fake page, a fake local clock and a fake storage:
// the exported functions and the calls back to the page, without a browser.
//   node tests/web/module_smoke.js <dir with vorbin.js and vorbin.wasm>
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");

const dir = process.argv[2];
if (!dir) {
  console.error("usage: node module_smoke.js <module dir>");
  process.exit(2);
}

// The local clock: every `new Date()` of the module reads this time.
let now = new Date(2026, 11, 12, 10, 0, 0, 0).getTime();
const RealDate = Date;
globalThis.Date = class extends RealDate {
  constructor(...args) {
    super(...(args.length ? args : [now]));
  }
  static now() {
    return now;
  }
};

const storage = new Map();
globalThis.localStorage = {
  getItem: (k) => (storage.has(k) ? storage.get(k) : null),
  setItem: (k, v) => storage.set(k, String(v)),
};
const StorageKey = "vorbin.Classifica.txt";

// Everything the module shows, as the page would keep it.
function makePage() {
  return {
    cells: new Array(225).fill(-1),
    boxes: [],
    messageText: "",
    marqueeText: "",
    sounds: [],
    events: [],
    marquees: [],
    held: 0,
    touch: 0,
    cell(i, t) {
      this.cells[i] = t;
    },
    scoreBoxes(s, l, v) {
      this.boxes = [s, l, v];
    },
    message(t) {
      this.messageText = t;
    },
    marquee(t) {
      this.marqueeText = t;
      this.marquees.push(t);
    },
    sound(id) {
      this.sounds.push(id);
    },
    // Each change of the play button's caption or of the option lock ("Vite infinite" may be
    // given: its state's bit 1), as an event.
    controls(caption, states) {
      const event = `${caption} ${(states.charCodeAt(this.infiniteRow) - 48) & 1 ? "options" : "locked"}`;
      if (event !== this.lastControls) this.events.push(event);
      this.lastControls = event;
    },
    infiniteRow: 0,
    lastControls: "GIOCA options",
    askName() {
      this.events.push("ask-name");
    },
    keys() {
      return this.held;
    },
    pad() {
      return this.touch;
    },
    gamepad() {
      return null;
    },
  };
}

async function load(page) {
  const createVorbin = require(path.resolve(dir, "vorbin.js"));
  const wasmBinary = fs.readFileSync(path.resolve(dir, "vorbin.wasm"));
  const m = await createVorbin({ page, wasmBinary });
  const call = (name, ret, types, args) => m.ccall(name, ret, types, args);
  return {
    start() {
      page.infiniteRow = JSON.parse(call("vorbin_screen", "string", [], [])).commands.findIndex((row) => row.id === "infiniteLives");
      call("vorbin_start", null, [], []);
    },
    command: (id, line = -1) => call("vorbin_command", "number", ["string", "number"], [id, line]),
    play: () => call("vorbin_command", "number", ["string", "number"], ["play", -1]),
    nameEntered: (s) => call("vorbin_name_entered", "number", ["string"], [s]),
    nameClosed: () => call("vorbin_name_closed", null, [], []),
    nameShown: (s) => call("vorbin_name_shown", "string", ["string"], [s]),
    nameLength: () => call("vorbin_name_length", "number", [], []),
    leaderboard: () => call("vorbin_leaderboard_text", "string", [], []),
    about: () => JSON.parse(call("vorbin_about", "string", [], [])),
    session: () => call("vorbin_session_state", "number", [], []),
    replaySizeRefused: (size) => call("vorbin_replay_size_refused", "string", ["number"], [size]),
    replayStart: (base64) => call("vorbin_replay_start", "string", ["string"], [base64]),
    replayStop: () => call("vorbin_command", "number", ["string", "number"], ["playbackStop", -1]),
    // One 30 ms timer tick on the local clock.
    tick(n = 1) {
      for (let i = 0; i < n; ++i) {
        now += 30;
        call("vorbin_tick", null, [], []);
      }
    },
  };
}

// The module keeps its files in memory and is linked without Emscripten's file system. A
// file call in its loader would be that file system back (most of the loader's bytes) or,
// with it left out, a stub that pretends to work: "___syscall_open" returning nothing.
function checkLoaderHasNoFileSystem() {
  const loader = fs.readFileSync(path.resolve(dir, "vorbin.js"), "utf8");
  const fileCalls = /\bFS\.\w+|\bFS_\w+|\bMEMFS\b|\b_*syscall_\w+|\bfd_(?:read|write|seek|close|sync|pread|pwrite)\b/g;
  const found = [...new Set(loader.match(fileCalls) || [])];
  assert.deepEqual(found, [], `file calls in ${dir}/vorbin.js`);
}

async function main() {
  checkLoaderHasNoFileSystem();
  // Garbage in storage reads as a damaged file: no crash, and its lines go to the marquee.
  storage.set(StorageKey, "\u0000\u00ff\ud83d\ude00garbage\r\nzz");
  const page = makePage();
  const v = await load(page);
  v.start();
  assert.ok(page.cells.every((t) => t >= 0 && t <= 20), "every cell reported at start");
  assert.deepEqual(page.boxes, ["Punteggio: 00000", "Livello: 00", "Vite: 0"]);

  const about = v.about();
  assert.match(about.version, /^\d+\.\d+\.\d+\.\d+$/);
  assert.equal(about.appName, "Vorbin");
  assert.ok(about.notice.includes("\u00e8 un programma gratuito"), "Latin-1 crosses as UTF-8");
  assert.equal(about.mail, about.homePage.replace("http://www.", "info@"));

  // Play: the game starts on level 1; the first step after 150 ms draws the player.
  assert.equal(v.session(), 0, "idle");
  v.play();
  assert.deepEqual(page.events, ["ABBANDONA locked"]);
  assert.equal(v.session(), 1, "a game running");
  assert.deepEqual(page.boxes, ["Punteggio: 00000", "Livello: 01", "Vite: 3"]);
  v.tick(7);
  const start = page.cells.slice();
  const StartCell = 13 * 15 + 1;
  // Each source moves the player one cell per step: the arrow keys, then the touch pad.
  page.held = 2; // right
  v.tick(6);
  page.held = 0;
  const Floor = 0;
  assert.notEqual(start[StartCell], Floor, "the player is drawn");
  assert.notEqual(page.cells[StartCell + 1], Floor, "a key step");
  assert.equal(page.cells[StartCell], Floor);
  page.touch = 1; // left
  v.tick(6);
  page.touch = 0;
  assert.notEqual(page.cells[StartCell], Floor, "a pad step");
  assert.equal(page.cells[StartCell + 1], Floor);
  // The left Ctrl key (fire) wins over every direction and moves nothing.
  page.held = 16 | 1 | 2 | 4 | 8;
  v.tick(12);
  page.held = 0;
  assert.notEqual(page.cells[StartCell], Floor, "fire stands still");

  v.play();
  assert.equal(page.events.at(-1), "GIOCA options");
  assert.equal(v.session(), 0, "idle again");

  // A recording playing is a state of its own, until it is stopped.
  const recording = fs.readFileSync(path.resolve(__dirname, "../sim/replays/autoplay.replay"));
  // A file's size is judged before the page reads it: up to 16 MiB it may be read.
  for (const [size, why] of [[recording.length, ""], [16 * 1024 * 1024, ""],
    [16 * 1024 * 1024 + 1, "File troppo grande per un replay"], [2 ** 60, "File troppo grande per un replay"]]) {
    assert.equal(v.replaySizeRefused(size), why, `size ${size}`);
  }
  assert.equal(v.replayStart(recording.toString("base64")), "");
  assert.equal(v.session(), 3, "a recording playing");
  v.replayStop();
  assert.equal(v.session(), 0, "idle after the recording");

  // The stored lines reach the marquee within its five seconds.
  const line = "00004500 MARIO        Livello 2";
  storage.set(StorageKey, line + "\r\n");
  v.start();
  v.tick(200);
  assert.equal(page.marqueeText, "Classifica: 1\u00b0 Punteggio " + line);

  // A NUL in storage cuts its own line short, as in a damaged file; later lines still count.
  storage.set(StorageKey, "\u0000junk\r\n" + line + "\r\n");
  v.start();
  page.marquees = [];
  v.tick(400);
  assert.ok(page.marquees.some((t) => t.endsWith(line)), page.marquees.join("|"));

  // No game waits for a name: the dialog's calls change nothing.
  const storedBefore = storage.get(StorageKey);
  assert.equal(v.nameEntered(""), 0, "an empty name is refused");
  assert.equal(v.nameEntered("luigi"), 1);
  v.nameClosed();
  assert.equal(storage.get(StorageKey), storedBefore);

  // The name box shows capitals, ten characters at most; beyond Latin-1 as the browser's
  // own upper-casing does (they are kept as '?').
  assert.equal(v.nameLength(), 10);
  assert.equal(v.nameShown("mario rossi!"), "MARIO ROSS");
  assert.equal(v.nameShown("\u00e0\u00ff\u00b5\u00df \u0434\ud83d\ude00"), "\u00c0\u0178\u039c\u00df \u0414\ud83d\ude00");

  // The download holds the lines as the game reads them; the NUL's line is cut short.
  assert.equal(v.leaderboard(), "\r\n" + line + "\r\n");
  // One character per byte of the file: the name's Ë is the one byte 0xCB, not UTF-8's two.
  const latin1Line = "00003000 ZO\u00cb ROSSIN   Livello 1\r\n";
  storage.set(StorageKey, latin1Line);
  v.start();
  assert.equal(v.leaderboard(), latin1Line);
  console.log("module smoke test passed");
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
