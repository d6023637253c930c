// Builds the page's part of the site with esbuild, then the offline worker that keeps the site.
//   node tools/build-page.mjs SITE --html FILE --loader FILE --version VERSION
//        [--page DIR] [--res DIR] [FILE...]
// esbuild bundles the page's entry (PAGE/vorbin-page.js) with every module it imports and the
// module's loader (FILE of --loader, which the entry imports as './vorbin.js') into one
// minified script, the first screen's; each module the page imports later with import() comes
// as a script of its own. Source maps go beside the scripts. The scripts and the first screen's
// pictures (RES/tiles.bmp, logo.bmp, help.bmp) are named by their bytes.
// What esbuild cannot do is done here: the page (--html, the one the CMake build filled in)
// gets those names and the minified style sheet inside it, loses its comments and has its
// inline scripts minified (by esbuild); and the worker (PAGE/sw.js.in) lists what this build wrote (esbuild's metafile, source maps left
// out), index.html and the FILEs, which are the site's other files, relative to SITE.
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
// esbuild as web/package-lock.json pins it (tools/build-web.sh installs it with npm ci).
const esbuild = createRequire(path.join(ROOT, 'web/package.json'))('esbuild');

const FIRST_PICTURES = ['tiles.bmp', 'logo.bmp', 'help.bmp'];

function fail(message) {
  console.error(`build-page: ${message}`);
  process.exit(1);
}

function parseArgs(argv) {
  const options = { page: path.join(ROOT, 'web/page'), res: path.join(ROOT, 'res'), files: [] };
  const names = { '--html': 'html', '--loader': 'loader', '--version': 'version', '--page': 'page', '--res': 'res' };
  for (let i = 0; i < argv.length; ++i) {
    if (names[argv[i]] && i + 1 < argv.length) options[names[argv[i]]] = argv[++i];
    else if (!options.site) options.site = argv[i];
    else options.files.push(argv[i]);
  }
  if (!options.site || !options.html || !options.loader || !/^[0-9A-Za-z.+-]+$/.test(options.version || '')) {
    console.error('usage: node tools/build-page.mjs SITE --html FILE --loader FILE --version VERSION '
      + '[--page DIR] [--res DIR] [FILE...]');
    process.exit(2);
  }
  return options;
}

// The page's './vorbin.js' is the module's loader, a plain script of Emscripten's. Taken as a
// module with no exports (its createVorbin goes on the window, web/loader_global.js), it is
// bundled into the entry's own scope rather than wrapped as CommonJS, whose helpers would come
// as a chunk of their own, shared with the later scripts: a second script for the first screen.
// It goes by a name of its own, not its path: esbuild's names by bytes take in the paths of
// what they bundle, and the build folder differs between two builds of the same release.
function moduleLoader(page, loader) {
  return {
    name: 'vorbin-loader',
    setup(build) {
      build.onResolve({ filter: /^\.\/vorbin\.js$/ }, (args) => (path.resolve(args.resolveDir) === path.resolve(page)
        ? { path: 'vorbin.js', namespace: 'vorbin-loader' } : undefined));
      build.onLoad({ filter: /.*/, namespace: 'vorbin-loader' }, () => (
        { contents: `${fs.readFileSync(loader, 'utf8')}\nexport {};\n`, loader: 'js' }));
    },
  };
}

// A quoted address in the page: "name" or './name' as an attribute or a script's string has it.
const quoted = (name) => new RegExp(`(["'])(\\./)?${name.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}\\1`, 'g');

async function main() {
  const options = parseArgs(process.argv.slice(2));
  const site = path.resolve(options.site);
  const entries = [
    { in: path.join(options.page, 'vorbin-page.js'), out: 'vorbin-page' },
    ...FIRST_PICTURES.map((file) => ({ in: path.join(options.res, file), out: `assets/${path.parse(file).name}` })),
  ];
  const result = await esbuild.build({
    absWorkingDir: ROOT,
    entryPoints: entries,
    outdir: site,
    bundle: true,
    splitting: true,
    format: 'esm',
    minify: true,
    charset: 'utf8',
    sourcemap: 'linked',
    outbase: options.page, // the later scripts beside the entry's
    entryNames: '[dir]/[name].[hash]',
    chunkNames: '[name].[hash]', // a later module under its own name
    loader: { '.bmp': 'copy' },
    metafile: true,
    plugins: [moduleLoader(options.page, options.loader)],
    // The loader's `typeof module` checks look for CommonJS, which the page is not.
    logOverride: { 'commonjs-variable-in-esm': 'silent' },
    logLevel: 'warning',
  });
  const outputs = Object.entries(result.metafile.outputs)
    .map(([file, output]) => ({ ...output, name: path.relative(site, path.resolve(ROOT, file)).split(path.sep).join('/') }));
  const byEntry = new Map(outputs.filter((o) => o.entryPoint).map((o) => [path.resolve(ROOT, o.entryPoint), o]));

  // The first screen waits for the entry alone: a static import there would be a second script.
  const entry = byEntry.get(path.resolve(entries[0].in));
  const staticImports = entry.imports.filter((i) => i.kind === 'import-statement');
  if (staticImports.length > 0) {
    const names = staticImports.map((i) => path.relative(site, path.resolve(ROOT, i.path)));
    fail(`the first screen's script imports ${names.join(', ')}`);
  }

  // The sheet inside the page, minified: a sheet of its own would be one more request, and the page's
  // script would wait for it before it runs.
  const sheet = await esbuild.build({
    absWorkingDir: ROOT, entryPoints: [path.join(options.page, 'style.css')], bundle: true, minify: true,
    charset: 'utf8', write: false, logLevel: 'warning',
  });
  const css = sheet.outputFiles[0].text.trimEnd(); // esbuild writes a "</style" in it as "<\/style"
  let html = fs.readFileSync(options.html, 'utf8');
  const link = '<link rel="stylesheet" href="style.css">';
  if (!html.includes(link)) fail(`${options.html} has no ${link}`);
  html = html.replace(link, () => `<style>${css}</style>`);
  // Every named file under its new name, wherever the page names it.
  for (const { in: source } of entries) {
    const plain = path.relative(options.page, source) === 'vorbin-page.js'
      ? 'vorbin-page.js' : `assets/${path.basename(source)}`;
    const pattern = quoted(plain);
    if (!pattern.test(html)) fail(`${options.html} never names ${plain}`);
    html = html.replace(pattern, (match, quote, dot = '') => `${quote}${dot}${byEntry.get(path.resolve(source)).name}${quote}`);
  }
  // The page's comments are for its readers here, and its inline scripts minified like the rest:
  // the page is part of every first screen's bytes.
  html = html.replace(/<!--[\s\S]*?-->\n?/g, '');
  const inline = [...html.matchAll(/<script>([\s\S]*?)<\/script>/g)];
  const minified = await Promise.all(inline.map(([, code]) => esbuild.transform(code, { minify: true, charset: 'utf8' })));
  let at = 0;
  html = html.replace(/<script>[\s\S]*?<\/script>/g, () => `<script>${minified[at++].code.trimEnd()}</script>`);
  fs.writeFileSync(path.join(site, 'index.html'), html);

  // The worker: what this build wrote, the page and the given files, and nothing else lying
  // in the folder. Source maps are for whoever debugs, online; no player needs them offline.
  const built = outputs.map((o) => o.name).filter((name) => !name.endsWith('.map'));
  const files = [...new Set(['index.html', ...built, ...options.files])].sort();
  const missing = files.filter((file) => !fs.existsSync(path.join(site, file)));
  if (missing.length > 0) fail(`missing in ${site}: ${missing.join(' ')}`);
  const template = fs.readFileSync(path.join(options.page, 'sw.js.in'), 'utf8');
  // The worker's own text counts too: a changed worker always fills a cache of its own.
  const digest = createHash('sha256').update(template);
  for (const file of files) {
    digest.update(`${file}\0`);
    digest.update(fs.readFileSync(path.join(site, file)));
  }
  const cache = `vorbin-${options.version}-${digest.digest('hex').slice(0, 12)}`;
  fs.writeFileSync(path.join(site, 'sw.js'),
    template.replace('@CACHE@', cache).replace('@FILES@', () => JSON.stringify(files, null, 2)));
  const scripts = built.filter((name) => name.endsWith('.js'));
  console.log(`build-page: ${scripts.join(', ')}; ${files.length} files in the cache ${cache}`);
}

main().catch((error) => fail(error.message));
