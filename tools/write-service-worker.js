// Writes the site's service worker (SITE/sw.js) from web/page/sw.js.in: the list of the site's
// files and a cache name made of the version and a digest of those files and the worker.
//   node tools/write-service-worker.js SITE VERSION [FILE...]
// The files are given relative to SITE; without them, every file in SITE but sw.js.
// The same files give the same worker byte for byte, so the release zip stays reproducible.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

function siteFiles(site) {
  const files = [];
  const walk = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const file = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(file);
      else files.push(path.relative(site, file).split(path.sep).join('/'));
    }
  };
  walk(site);
  // The worker itself is not precached: the browser fetches it on its own to look for updates.
  return files.filter((file) => file !== 'sw.js').sort();
}

function main() {
  const [site, version, ...given] = process.argv.slice(2);
  if (!site || !version || !/^[0-9A-Za-z.+-]+$/.test(version)) {
    console.error('usage: node tools/write-service-worker.js SITE VERSION');
    process.exit(2);
  }
  const files = given.length > 0 ? [...new Set(given)].sort() : siteFiles(site);
  const missing = files.filter((file) => !fs.existsSync(path.join(site, file)));
  if (missing.length > 0) {
    console.error(`write-service-worker: missing in ${site}: ${missing.join(' ')}`);
    process.exit(1);
  }
  if (!files.includes('index.html')) {
    console.error(`write-service-worker: ${site} has no index.html`);
    process.exit(1);
  }
  const template = fs.readFileSync(path.resolve(__dirname, '../web/page/sw.js.in'), 'utf8');
  // The worker's own text counts too: a changed worker always fills a cache of its own.
  const digest = crypto.createHash('sha256').update(template);
  for (const file of files) {
    digest.update(`${file}\0`);
    digest.update(fs.readFileSync(path.join(site, file)));
  }
  const cache = `vorbin-${version}-${digest.digest('hex').slice(0, 12)}`;
  const worker = template
    .replace('@CACHE@', cache)
    .replace('@FILES@', JSON.stringify(files, null, 2));
  fs.writeFileSync(path.join(site, 'sw.js'), worker);
  console.log(`write-service-worker: ${files.length} files in the cache ${cache}`);
}

main();
