// Names some of the site's files by their bytes for the site: assets/tiles.bmp becomes
// assets/tiles.<digest>.bmp, and every quoted address of it in the files that name it follows.
// Under such a name a file never changes, so the browser may keep it for good (the page's
// server says so, web/page/serve.js): a reload takes it from the browser's memory without asking
// anyone, and new bytes come under a new name, never as a stale file.
//   node tools/fingerprint-files.js SITE NAMERS FILE...
// NAMERS is a comma-separated list of the files that name them (the page, a script), each at
// the top of SITE, where an address like "assets/tiles.bmp" or './vorbin-page.js' is read from.
// Each FILE is relative to SITE. Prints each file's new name, one a line, in the order given. A
// file none of them names is refused: its new name would reach nobody.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

// The digest's length, as the server recognises it.
const DIGEST_DIGITS = 12;

function fail(message) {
  console.error(`fingerprint-files: ${message}`);
  process.exit(1);
}

function namedByBytes(file, bytes) {
  const digest = crypto.createHash('sha256').update(bytes).digest('hex').slice(0, DIGEST_DIGITS);
  const { dir, name, ext } = path.posix.parse(file);
  return path.posix.join(dir, `${name}.${digest}${ext}`);
}

function main() {
  const [site, namerList, ...files] = process.argv.slice(2);
  if (!site || !namerList || files.length === 0) {
    console.error('usage: node tools/fingerprint-files.js SITE NAMERS FILE...');
    process.exit(2);
  }
  const namers = namerList.split(',').map((name) => ({ name, text: fs.readFileSync(path.join(site, name), 'utf8') }));
  // Every name is settled before anything moves: a refused file leaves the site as it was.
  const named = files.map((file) => {
    const renamed = namedByBytes(file, fs.readFileSync(path.join(site, file)));
    // The address between quotes, as an attribute or a string in a script gives it.
    const quoted = new RegExp(`(["'])(\\./)?${file.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}\\1`, 'g');
    let found = false;
    for (const namer of namers) {
      namer.text = namer.text.replace(quoted, (match, quote, dot = '') => {
        found = true;
        return `${quote}${dot}${renamed}${quote}`;
      });
    }
    if (!found) fail(`no file of ${namerList} names ${file}`);
    return renamed;
  });
  files.forEach((file, i) => fs.renameSync(path.join(site, file), path.join(site, named[i])));
  for (const namer of namers) fs.writeFileSync(path.join(site, namer.name), namer.text);
  for (const file of named) console.log(file);
}

main();
