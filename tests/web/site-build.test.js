// The site build's changes to the page's files, under node: the first screen's modules joined
// into one (tools/join-page-modules.js), which behaves as the modules did, the style sheet put
// inside the page (tools/inline-style-sheet.js), and files named by their bytes
// (tools/fingerprint-files.js); what any of them cannot do right is refused.
'use strict';
const { describe, it } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const crypto = require('crypto');
const { spawnSync } = require('child_process');
const { pathToFileURL } = require('url');

const TOOL = path.resolve(__dirname, '../../tools/join-page-modules.js');
const INLINE_TOOL = path.resolve(__dirname, '../../tools/inline-style-sheet.js');
const FINGERPRINT_TOOL = path.resolve(__dirname, '../../tools/fingerprint-files.js');

// Writes the modules into a fresh folder and joins them from `entry.js`, with `loader.js` as the
// plain script at the head when there is one.
function join(modules) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vorbin-join-'));
  for (const [name, text] of Object.entries(modules)) fs.writeFileSync(path.join(folder, name), text);
  const out = path.join(folder, 'joined.mjs');
  const script = 'loader.js' in modules ? ['--script', path.join(folder, 'loader.js')] : [];
  const run = spawnSync(process.execPath, [TOOL, path.join(folder, 'entry.js'), out, ...script], { encoding: 'utf8' });
  return { folder, out, status: run.status, stderr: run.stderr };
}

describe('joining the page modules', () => {
  it('evaluates each module once, in module order, with its exports and private names', async () => {
    const { folder, out, status, stderr } = join({
      // Both modules hold a private `count`; "shared" is imported twice and must stay one.
      'shared.js': "// shared\nconst log = (globalThis.joinLog ||= []);\nlog.push('shared');\nlet count = 0;\n"
        + 'export function bump() {\n  return ++count;\n}\nexport const twice = () => 2 * count;\n',
      'user.js': "// user\nimport { bump } from './shared.js';\nglobalThis.joinLog.push('user');\nlet count = 10;\n"
        + 'export async function useBoth() {\n  return [bump(), ++count];\n}\n',
      'entry.js': "// The entry.\nimport {\n  bump as bumpShared,\n  twice,\n} from './shared.js';\n"
        + "import { useBoth } from './user.js';\nglobalThis.joinLog.push('entry');\n"
        + 'export const result = async () => [bumpShared(), await useBoth(), twice()];\n',
    });
    try {
      assert.strictEqual(status, 0, stderr);
      const joined = fs.readFileSync(out, 'utf8');
      assert.ok(joined.startsWith('// The entry.\n'), 'the entry\'s opening comment stays first');
      const module = await import(pathToFileURL(out));
      assert.deepStrictEqual(globalThis.joinLog, ['shared', 'user', 'entry']);
      assert.deepStrictEqual(await module.result(), [1, [2, 11], 4]);
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });

  it('runs a plain script first, its names seen by every module of the file', async () => {
    const { folder, out, status, stderr } = join({
      'loader.js': "\nvar makeLoader = (() => {\n  globalThis.loaderLog = ['loader'];\n  return () => 42;\n})();\n",
      'part.js': "globalThis.loaderLog.push('part');\nexport const fromPart = () => makeLoader();\n",
      'entry.js': "// The entry.\nimport { fromPart } from './part.js';\nexport const result = () => [makeLoader(), fromPart(), globalThis.loaderLog];\n",
    });
    try {
      assert.strictEqual(status, 0, stderr);
      assert.ok(fs.readFileSync(out, 'utf8').startsWith('// The entry.\n'), 'the entry\'s opening comment stays first');
      const module = await import(pathToFileURL(out));
      assert.deepStrictEqual(module.result(), [42, 42, ['loader', 'part']]);
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });

  it('refuses what it would join wrongly', () => {
    const cases = [
      ['a default export', { 'a.js': 'export default 1;\n', 'entry.js': "import { x } from './a.js';\n" }],
      ['an export list', { 'a.js': 'const x = 1;\nexport { x };\n', 'entry.js': "import { x } from './a.js';\n" }],
      ['a namespace import', { 'a.js': "import * as b from './b.js';\n", 'b.js': '', 'entry.js': "import { x } from './a.js';\n" }],
      ['modules importing each other', {
        'a.js': "import { y } from './b.js';\nexport const x = 1;\n",
        'b.js': "import { x } from './a.js';\nexport const y = 2;\n",
        'entry.js': "import { x } from './a.js';\n",
      }],
      ['a missing module', { 'entry.js': "import { x } from './gone.js';\n" }],
      ['a plain script that exports', { 'loader.js': 'export const x = 1;\n', 'entry.js': 'export const y = 2;\n' }],
    ];
    for (const [what, modules] of cases) {
      const { folder, status, stderr } = join(modules);
      fs.rmSync(folder, { recursive: true, force: true });
      assert.strictEqual(status, 1, `${what}: ${stderr}`);
      assert.match(stderr, /^join-page-modules: /, what);
    }
  });
});

describe('putting the style sheet inside the page', () => {
  // Runs the tool on a page and a sheet in a fresh folder: its exit status and the page after.
  function inline(html, css) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vorbin-inline-'));
    try {
      fs.writeFileSync(path.join(folder, 'index.html'), html);
      fs.writeFileSync(path.join(folder, 'style.css'), css);
      const run = spawnSync(process.execPath, [INLINE_TOOL, path.join(folder, 'index.html'), path.join(folder, 'style.css')],
        { encoding: 'utf8' });
      return { status: run.status, stderr: run.stderr, html: fs.readFileSync(path.join(folder, 'index.html'), 'utf8') };
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }

  it('replaces the link with the sheet, word for word ($ and all)', () => {
    const css = "/* the sheet */\nbody::after { content: '$& $1'; }\n";
    const { status, stderr, html } = inline('<head>\n<link rel="stylesheet" href="style.css">\n</head>\n', css);
    assert.strictEqual(status, 0, stderr);
    assert.strictEqual(html, `<head>\n<style>\n${css.trimEnd()}\n</style>\n</head>\n`);
  });

  it('refuses a page without the link and a sheet that would end the element', () => {
    for (const [what, html, css] of [
      ['no link', '<head></head>\n', 'body {}\n'],
      ['another sheet linked', '<link rel="stylesheet" href="other.css">\n', 'body {}\n'],
      ['a sheet with </style>', '<link rel="stylesheet" href="style.css">\n', "p::after { content: '</STYLE>'; }\n"],
    ]) {
      const result = inline(html, css);
      assert.strictEqual(result.status, 1, `${what}: ${result.stderr}`);
      assert.match(result.stderr, /^inline-style-sheet: /, what);
    }
  });
});

describe('naming files by their bytes', () => {
  // A site of the given files that name others and two files to name, in a fresh folder; runs
  // the tool with `files` to name. Gives what it printed and the site after.
  function fingerprint(namers, files) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vorbin-fingerprint-'));
    fs.mkdirSync(path.join(folder, 'assets'));
    for (const [name, text] of Object.entries(namers)) fs.writeFileSync(path.join(folder, name), text);
    fs.writeFileSync(path.join(folder, 'assets', 'a.bmp'), 'BM one');
    fs.writeFileSync(path.join(folder, 'page.js'), 'export const two = 2;\n');
    const run = spawnSync(process.execPath, [FINGERPRINT_TOOL, folder, Object.keys(namers).join(','), ...files],
      { encoding: 'utf8' });
    const result = {
      status: run.status, stderr: run.stderr, names: run.stdout.split('\n').filter(Boolean),
      namers: Object.fromEntries(Object.keys(namers).map((name) => [name, fs.readFileSync(path.join(folder, name), 'utf8')])),
      files: [...fs.readdirSync(path.join(folder, 'assets')).map((name) => `assets/${name}`),
        ...fs.readdirSync(folder).filter((name) => name.endsWith('.js'))].sort(),
    };
    fs.rmSync(folder, { recursive: true, force: true });
    return result;
  }
  const digest = (text) => crypto.createHash('sha256').update(text).digest('hex').slice(0, 12);

  it('renames each file after its bytes and points every quoted address of it there', () => {
    const [a, page] = [`assets/a.${digest('BM one')}.bmp`, `page.${digest('export const two = 2;\n')}.js`];
    const { status, stderr, names, namers, files } = fingerprint({
      'index.html': '<link href="assets/a.bmp"><!-- assets/a.bmp -->\n<script src="page.js"></script>\n'
        + '<script>f([\'assets/a.bmp\', "assets/a.bmpx"]);</script>\n',
      'app.js': "import { two } from './page.js';\n",
    }, ['assets/a.bmp', 'page.js']);
    assert.strictEqual(status, 0, stderr);
    assert.deepStrictEqual(names, [a, page]);
    assert.deepStrictEqual(files, [a, 'app.js', page].sort());
    assert.deepStrictEqual(namers, {
      'index.html': `<link href="${a}"><!-- assets/a.bmp -->\n<script src="${page}"></script>\n`
        + `<script>f(['${a}', "assets/a.bmpx"]);</script>\n`,
      'app.js': `import { two } from './${page}';\n`,
    });
  });

  it('refuses a file nothing names, and leaves the site as it was', () => {
    const page = '<img src="assets/a.bmp">\n';
    const { status, stderr, namers, files } = fingerprint({ 'index.html': page }, ['assets/a.bmp', 'page.js']);
    assert.strictEqual(status, 1);
    assert.match(stderr, /^fingerprint-files: no file of index.html names page.js/);
    assert.deepStrictEqual([namers, files], [{ 'index.html': page }, ['assets/a.bmp', 'page.js']]);
  });
});
