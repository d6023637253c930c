// The page's part of the site build (tools/build-page.mjs), under node on a small page of its
// own: esbuild's one script for the first screen with the module's loader inside, the later
// modules as scripts of their own, the page given the built names and its style sheet, the
// worker listing what was built; and what would break the first screen is refused.
'use strict';
const { describe, it } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const { pathToFileURL } = require('url');

const TOOL = path.resolve(__dirname, '../../tools/build-page.mjs');

const PAGE = {
  'index.html': '<head>\n<!-- for the page\'s readers -->\n<link rel="stylesheet" href="style.css">\n'
    + '<script type="module" src="vorbin-page.js"></script>\n'
    + "<script>\n// what it loads\nload([ 'assets/tiles.bmp', 'assets/logo.bmp', 'assets/help.bmp' ]);\n</script>\n</head>\n",
  'style.css': '/* the sheet */\nbody  {\n  color : red;\n}\n',
  'sw.js.in': "const CACHE = '@CACHE@';\nconst FILES = @FILES@;\n",
  // The loader as Emscripten writes it: a plain script that would be CommonJS under node.
  'loader.js': 'var createVorbin = (() => () => 42)();\n'
    + 'if (typeof exports === "object" && typeof module === "object") module.exports = createVorbin;\n'
    + "if (typeof window === 'object') window.createVorbin = createVorbin;\n",
  'part.js': 'export default function part() { return 1; }\n',
  'late.js': 'export const late = () => 2;\n',
  'vorbin-page.js': "import './vorbin.js';\nimport part from './part.js';\n"
    + "window.result = import('./late.js').then(({ late }) => [window.createVorbin(), part(), late()]);\n",
};

// Runs the tool on the page in `folder` into `site`, with the loader at `loader`.
function runTool(folder, site, loader) {
  fs.mkdirSync(path.join(site, 'assets'), { recursive: true });
  fs.writeFileSync(path.join(site, 'vorbin.wasm'), 'wasm');
  const page = path.join(folder, 'page');
  return spawnSync(process.execPath, [TOOL, site, '--html', path.join(page, 'index.html'), '--loader', loader,
    '--version', '1.2.3', '--page', page, '--res', path.join(folder, 'res'), 'vorbin.wasm'], { encoding: 'utf8' });
}

// Builds the page in a fresh folder, with `changes` to its files; gives the tool's exit, its
// error text and the site's folder (removed by the caller).
function buildPage(changes = {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vorbin-build-page-'));
  const [page, res, site] = ['page', 'res', 'site'].map((name) => path.join(folder, name));
  for (const dir of [page, res]) fs.mkdirSync(dir);
  for (const [name, text] of Object.entries({ ...PAGE, ...changes })) fs.writeFileSync(path.join(page, name), text);
  for (const name of ['tiles', 'logo', 'help']) fs.writeFileSync(path.join(res, `${name}.bmp`), `BM ${name}`);
  const run = runTool(folder, site, path.join(page, 'loader.js'));
  return { folder, site, status: run.status, stderr: run.stderr };
}

// Every file of a folder with its bytes.
const filesOf = (dir) => Object.fromEntries(fs.readdirSync(dir, { recursive: true }).sort()
  .filter((name) => fs.statSync(path.join(dir, name)).isFile()).map((name) => [name, fs.readFileSync(path.join(dir, name))]));

describe('building the page', () => {
  it('gives one script for the first screen, the later module apart, and names them in the page and the worker', async () => {
    const { folder, site, status, stderr } = buildPage();
    try {
      assert.strictEqual(status, 0, stderr);
      const html = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
      const entry = /src="(vorbin-page\.[A-Z2-7]{8}\.js)"/.exec(html)[1];
      const pictures = ['tiles', 'logo', 'help'].map((name) => new RegExp(`"(assets/${name}\\.[A-Z2-7]{8}\\.bmp)"`).exec(html)[1]);
      assert.strictEqual(html, `<head>\n<style>body{color:red}</style>\n<script type="module" src="${entry}"></script>\n`
        + `<script>load(["${pictures.join('","')}"]);</script>\n</head>\n`, 'the sheet inside, comments out, inline script minified');
      pictures.forEach((file, i) => assert.strictEqual(fs.readFileSync(path.join(site, file), 'utf8'), `BM ${['tiles', 'logo', 'help'][i]}`));

      const scripts = fs.readdirSync(site).filter((name) => name.endsWith('.js') && name !== 'sw.js');
      assert.strictEqual(scripts.length, 2, scripts.join(' '));
      const late = scripts.find((name) => name !== entry);
      assert.match(late, /^late\.[A-Z2-7]{8}\.js$/);
      const entryText = fs.readFileSync(path.join(site, entry), 'utf8');
      assert.doesNotMatch(entryText, /^import\b|\bimport\s*\{/m, 'no static import: the first screen waits for one script');
      assert.ok(fs.existsSync(path.join(site, `${entry}.map`)) && fs.existsSync(path.join(site, `${late}.map`)), 'source maps beside');

      // The script runs as the page would: the loader's name on the window, the later module loaded.
      globalThis.window = globalThis;
      await import(pathToFileURL(path.join(site, entry)));
      assert.deepStrictEqual(await window.result, [42, 1, 2]);

      const worker = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
      const files = JSON.parse(/const FILES = (\[[^\]]*\]);/.exec(worker)[1]);
      assert.deepStrictEqual(files, ['index.html', entry, late, 'vorbin.wasm', ...pictures].sort());
      assert.match(worker, /const CACHE = 'vorbin-1\.2\.3-[0-9a-f]{12}';/);
    } finally {
      delete globalThis.window;
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });

  // A release is built twice, in two build folders side by side, and must give the same bytes.
  it('gives the same site from another build folder', () => {
    const { folder, site, status, stderr } = buildPage();
    try {
      assert.strictEqual(status, 0, stderr);
      const build = path.join(folder, 'other-build');
      fs.mkdirSync(build);
      fs.copyFileSync(path.join(folder, 'page', 'loader.js'), path.join(build, 'vorbin.js'));
      const again = runTool(folder, path.join(folder, 'other-site'), path.join(build, 'vorbin.js'));
      assert.strictEqual(again.status, 0, again.stderr);
      assert.deepStrictEqual(filesOf(path.join(folder, 'other-site')), filesOf(site));
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });

  it('refuses what would break the first screen', () => {
    const cases = [
      // A module both the first screen and a later one import would come as a second script.
      ['a module shared with a later one', { 'late.js': "import part from './part.js';\nexport const late = () => part() + 1;\n" },
        /the first screen's script imports chunk\./],
      ['a page without the sheet\'s link', { 'index.html': PAGE['index.html'].replace('<link rel="stylesheet" href="style.css">', '') },
        /has no <link rel="stylesheet" href="style.css">/],
      ['a page that never names a picture', { 'index.html': PAGE['index.html'].replace("'assets/help.bmp'", '') },
        /never names assets\/help\.bmp/],
    ];
    for (const [what, changes, message] of cases) {
      const { folder, status, stderr } = buildPage(changes);
      fs.rmSync(folder, { recursive: true, force: true });
      assert.strictEqual(status, 1, `${what}: ${stderr}`);
      assert.match(stderr, message, what);
    }
  });
});
