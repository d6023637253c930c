// One game played in the Windows window, played back everywhere else: the recording the
// Windows build saved is replayed by the native runner, by the node runner and in the page
// (opened with "Apri replay..." in headless chromium), and all of them must end on the field
// the window showed at the end, with the score and level of the line the window added.
// Then both runners' `verify` must confirm that line.
//
// Usage: node replay_everywhere.js DIR NATIVE_RUNNER NODE_RUNNER
// DIR holds window.json (window_player.js's output) and Score/ (the Windows build's
// leaderboard folder, with Classifica.txt and Replay/). The page is served from
// VORBIN_WEB_SITE (default build/web-site) unless VORBIN_WEB_URL names a running server.
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const { SIDE } = require('../web/field');
const { startServer, launchBrowser, openPage, freezeTime, click, debug } = require('../web/browser');

const [dir, nativeRunner, nodeRunner] = process.argv.slice(2);
const scoreFolder = path.join(dir, 'Score');
const replayFolder = path.join(scoreFolder, 'Replay');

function run(command, args) {
  const result = spawnSync(command, args, { encoding: 'latin1' });
  if (result.error) throw result.error;
  return result;
}

// "replay"'s output: the header, the fifteen lines of the field, then the state line.
function runnerReplay(label, command, args) {
  const { status, stdout, stderr } = run(command, args);
  assert.equal(status, 0, `${label} replay failed: ${stderr}`);
  const lines = stdout.trimEnd().split('\n');
  assert.equal(lines.length, 1 + SIDE + 1, `${label} replay printed:\n${stdout}`);
  const cells = lines.slice(1, 1 + SIDE).flatMap((line) => line.split(' ').map(Number));
  const state = Object.fromEntries(lines[1 + SIDE].split(' ').map((pair) => pair.split('=')));
  return { stdout, cells, score: Number(state.score), level: Number(state.level), running: state.running };
}

function runnerVerify(label, command, args) {
  const { status, stdout, stderr } = run(command, args);
  assert.equal(status, 0, `${label} verify exited with ${status}:\n${stdout}${stderr}`);
  return stdout;
}

// The page plays the file on its own (frozen) time at 4x until the replay ends.
async function pageReplay(file) {
  const server = await startServer();
  const chromium = await launchBrowser();
  try {
    const page = await openPage(chromium.browser, server.url);
    const input = await page.$('#replay-file');
    await input.uploadFile(file);
    const clock = await freezeTime(page);
    await clock.until('the replay to start', async () => (await debug(page)).playback, 10000);
    await click(page, '#playback [data-playback="speed-3"]');
    const state = await clock.until('the end of the replay', async () => {
      const s = await debug(page);
      return s.playback && s.playback.ended ? s : null;
    }, 30 * 60 * 1000);
    assert.deepEqual(page.vorbinErrors, []);
    return state;
  } finally {
    await chromium.close();
    server.stop();
  }
}

const showField = (cells) => Array.from({ length: SIDE }, (_, row) =>
  cells.slice(row * SIDE, row * SIDE + SIDE).map((t) => String(t).padStart(3)).join('')).join('\n');
function sameField(label, cells, expected) {
  assert.deepEqual(cells, expected,
    `${label} ends on another field:\n${showField(cells)}\nthe window's:\n${showField(expected)}`);
}

async function main() {
  const window = JSON.parse(fs.readFileSync(path.join(dir, 'window.json'), 'utf8'));
  const lines = fs.readFileSync(path.join(scoreFolder, 'Classifica.txt'), 'latin1').split(/\r?\n/).filter(Boolean);
  assert.equal(lines.length, 1, 'the window added one line');
  const line = lines[0];
  const [, score, level] = line.match(/^(\d{8}) .* Livello (\d+)$/).map(Number);
  const files = fs.readdirSync(replayFolder);
  assert.equal(files.length, 1, `one recording beside the line, found: ${files.join(', ')}`);
  const file = path.join(replayFolder, files[0]);
  console.log(`the window's line: ${line}; its recording: ${files[0]} (${fs.statSync(file).size} bytes)`);

  const native = runnerReplay('the native runner', nativeRunner, ['replay', file]);
  const inNode = runnerReplay('the node runner', process.execPath, [nodeRunner, 'replay', file]);
  assert.equal(inNode.stdout, native.stdout, 'both runners print the same');
  for (const [label, r] of [['the native runner', native], ['the node runner', inNode]]) {
    sameField(label, r.cells, window.field);
    assert.deepEqual([r.score, r.level, r.running], [score, level, '0'], `${label}: score, level, running`);
  }
  console.log(`runners: ${native.stdout.trimEnd().split('\n').pop()}`);

  const page = await pageReplay(file);
  sameField('the page', page.cells, window.field);
  assert.equal(page.texts.score, `Punteggio: ${String(score).padStart(5, '0')}`);
  assert.equal(page.texts.level, `Livello: ${String(level).padStart(2, '0')}`);
  assert.equal(page.texts.message, 'Fine gioco!');
  console.log(`the page: ${page.texts.score}, ${page.texts.level}, "${page.texts.message}"`);

  for (const [label, command, args] of [
    ['the native runner', nativeRunner, []], ['the node runner', process.execPath, [nodeRunner]]]) {
    const out = runnerVerify(label, command, [...args, 'verify', path.join(scoreFolder, 'Classifica.txt'), replayFolder]);
    assert.equal(out, `${line}: reproduced\n`, `${label} verify`);
  }
  console.log(`verify: ${line}: reproduced`);
}

main().catch((error) => {
  console.error(`FAIL: ${error.message}`);
  process.exit(1);
});
