// The shared link's decoder (web/page/share-link.js) under node: the ten-level game's link and
// its length, the refusals, and a bounded fuzz run of random and mutated fragments, none of
// which may throw, hang or give more than a recording may hold.
// VORBIN_LINK_FUZZ_SECONDS sets the fuzz run's length (default 5).
'use strict';
const { describe, it, before } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { pathToFileURL } = require('url');

const AUTOPLAY = path.resolve(__dirname, '../sim/replays/autoplay.replay');
const FUZZ_SECONDS = Number(process.env.VORBIN_LINK_FUZZ_SECONDS || 5);

let link; // the module
before(async () => {
  link = await import(pathToFileURL(path.resolve(__dirname, '../../web/page/share-link.js')));
});

const base64url = (bytes) => Buffer.from(bytes).toString('base64url');

// The decoder's answer within `ms`, checked against its contract.
async function decode(fragment, ms = 5000) {
  let timer;
  const late = new Promise((resolve) => { timer = setTimeout(() => resolve('late'), ms); });
  const found = await Promise.race([link.recordingOfFragment(fragment), late]);
  clearTimeout(timer);
  assert.notEqual(found, 'late', `no answer within ${ms} ms for a fragment of ${fragment.length} characters`);
  if (found === null) return found;
  if ('why' in found) {
    assert.equal(typeof found.why, 'string');
    assert.ok(found.why.length > 0);
  } else {
    assert.ok(found.bytes instanceof Uint8Array);
    assert.ok(found.bytes.length <= link.MAX_RECORDING_BYTES);
  }
  return found;
}

describe('the shared link', () => {
  it('carries the ten-level game in under 2,000 characters and gives its very bytes back', async () => {
    const bytes = new Uint8Array(fs.readFileSync(AUTOPLAY));
    const fragment = await link.fragmentOfRecording(bytes);
    console.log(`# autoplay.replay: ${bytes.length} bytes, fragment of ${fragment.length} characters`);
    assert.match(fragment, /^#replay=[A-Za-z0-9_-]+$/);
    assert.ok(fragment.length <= 2000 - 'https://example.org/vorbin/'.length, `${fragment.length} characters`);
    const back = await decode(fragment);
    assert.deepEqual(Buffer.from(back.bytes), Buffer.from(bytes));
  });

  it('refuses what is no whole recording of at most 16 MiB, quickly', async () => {
    const good = await link.fragmentOfRecording(new Uint8Array(fs.readFileSync(AUTOPLAY)));
    const deflated = (bytes) => link.PREFIX + base64url(zlib.deflateRawSync(bytes));
    const cases = [
      ['another fragment', '#top', null],
      ['nothing after the prefix', link.PREFIX, 'Link del replay danneggiato'],
      ['a character base64url has not', `${good.slice(0, 40)}+${good.slice(41)}`, 'Link del replay non valido'],
      ['a length no base64 has', `${good}AAAAA`.slice(0, link.PREFIX.length + 4 * 50 + 1), 'Link del replay non valido'],
      ['cut short', good.slice(0, good.length - 30), 'Link del replay danneggiato'],
      ['16 MiB and a byte of zeros, deflated', deflated(Buffer.alloc(link.MAX_RECORDING_BYTES + 1)), 'File troppo grande per un replay'],
      ['longer than any recording needs', link.PREFIX + 'A'.repeat(link.MAX_FRAGMENT_CHARS + 4), 'Link del replay troppo lungo'],
      ['1 MB of base64url', link.PREFIX + 'A'.repeat(1 << 20), 'Link del replay danneggiato'],
    ];
    for (const [what, fragment, why] of cases) {
      const started = Date.now();
      const found = await decode(fragment);
      assert.deepEqual(found && found.why, why, what);
      assert.ok(Date.now() - started < 3000, `${what}: ${Date.now() - started} ms`);
    }
    // Exactly 16 MiB is still a recording's size: it comes back whole.
    const limit = await decode(deflated(Buffer.alloc(link.MAX_RECORDING_BYTES, 7)), 20000);
    assert.equal(limit.bytes.length, link.MAX_RECORDING_BYTES);
  });

  it('answers random and mutated fragments within bounds, never throwing', async () => {
    const good = await link.fragmentOfRecording(new Uint8Array(fs.readFileSync(AUTOPLAY)));
    const body = good.slice(link.PREFIX.length);
    const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';
    // A fixed seed: a failure can be run again.
    let seed = 36;
    const random = (n) => {
      seed = (seed * 1103515245 + 12345) & 0x7fffffff;
      return seed % n;
    };
    const randomText = (n, chars) => Array.from({ length: n }, () => chars[random(chars.length)]).join('');
    const mutate = (text) => {
      const at = random(text.length);
      switch (random(5)) {
        case 0: return text.slice(0, at) + alphabet[random(64)] + text.slice(at + 1);
        case 1: return text.slice(0, at) + randomText(1 + random(8), alphabet) + text.slice(at);
        case 2: return text.slice(0, at) + text.slice(at + 1 + random(16));
        case 3: return text.slice(0, at);
        default: return text.slice(0, at) + String.fromCharCode(random(0x3000)) + text.slice(at + 1);
      }
    };
    const until = Date.now() + FUZZ_SECONDS * 1000;
    const seen = { runs: 0, played: 0 };
    while (Date.now() < until) {
      const kind = random(3);
      const fragment = kind === 0 ? link.PREFIX + randomText(random(4000), alphabet)
        : kind === 1 ? link.PREFIX + mutate(mutate(body))
          : link.PREFIX + mutate(body);
      const found = await decode(fragment);
      seen.runs += 1;
      if (found && found.bytes) seen.played += 1;
    }
    console.log(`# ${seen.runs} fragments decoded in ${FUZZ_SECONDS} s, ${seen.played} gave bytes`);
    assert.ok(seen.runs > 100);
  });
});
