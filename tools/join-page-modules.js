// Joins the page's entry module and the modules it imports into one file for the site, so that
// the first screen waits for one script rather than one request per module.
//   node tools/join-page-modules.js ENTRY OUT [--script FILE]
// Each imported module becomes a function scope of its own inside the joined file, evaluated
// once, in the order the browser would evaluate it; its exports become that scope's result.
// The entry keeps its own exports and its dynamic import()s, which load as before. Only our own
// module style is understood: static imports of './name.js' and exports written as
// `export function`, `export async function`, `export const` or `export class` at the start of
// a line; anything else is refused rather than joined wrongly.
// --script puts a plain script (the module's loader, vorbin.js) ahead of the modules, so that
// its top-level names are the joined file's own and its code comes with the first screen's
// one file rather than as one more request.
'use strict';
const fs = require('fs');
const path = require('path');

const IMPORT = /^import\s*\{([^}]*)\}\s*from\s*'(\.\/[\w.-]+\.js)';[ \t]*$/gm;
const EXPORT = /^export\s+(?:async\s+function\s*\*?|function\s*\*?|const|class)\s+([A-Za-z_$][\w$]*)/gm;

function fail(message) {
  console.error(`join-page-modules: ${message}`);
  process.exit(1);
}

// `{ a, b as c }` as destructuring from `scope`: `const { a, b: c } = scope;`.
function bindingsFrom(names, scope, file) {
  const parts = names.split(',').map((name) => name.trim()).filter(Boolean).map((name) => {
    const match = /^([A-Za-z_$][\w$]*)(?:\s+as\s+([A-Za-z_$][\w$]*))?$/.exec(name);
    if (!match) fail(`${file}: cannot join the import of "${name}"`);
    return match[2] ? `${match[1]}: ${match[2]}` : match[1];
  });
  return `const { ${parts.join(', ')} } = ${scope};`;
}

function main() {
  const args = process.argv.slice(2);
  const scriptAt = args.indexOf('--script');
  const script = scriptAt >= 0 ? args.splice(scriptAt, 2)[1] : null;
  const [entry, out] = args;
  if (!entry || !out || args.length !== 2 || (scriptAt >= 0 && !script)) {
    console.error('usage: node tools/join-page-modules.js ENTRY OUT [--script FILE]');
    process.exit(2);
  }
  const folder = path.dirname(path.resolve(entry));
  const scopes = new Map(); // file name -> the name of its scope in the joined file, once written
  const pieces = [];

  // Replaces the static imports of `text` with bindings from the joined scopes, writing each
  // imported module first (depth first, in import order, as module evaluation goes).
  const rewriteImports = (text, file, visiting) => text.replace(IMPORT, (_, names, target) => {
    const name = path.posix.normalize(target);
    if (visiting.includes(name)) fail(`${file}: modules importing each other cannot be joined (${name})`);
    if (!scopes.has(name)) writeModule(name, [...visiting, name]);
    return bindingsFrom(names, scopes.get(name), file);
  });

  const writeModule = (name, visiting) => {
    const file = path.join(folder, name);
    if (!fs.existsSync(file)) fail(`${name} is missing`);
    let text = fs.readFileSync(file, 'utf8');
    text = rewriteImports(text, name, visiting);
    const exported = [...text.matchAll(EXPORT)].map((match) => match[1]);
    if (exported.length !== (text.match(/^export\b/gm) || []).length) fail(`${name}: an export this tool cannot join`);
    text = text.replace(/^export\s+/gm, '');
    if (/^\s*(import|export)\b/m.test(text)) fail(`${name}: an import or export this tool cannot join`);
    const scope = `joined$${name.replace(/\.js$/, '').replace(/[^\w$]/g, '_')}`;
    pieces.push(`// ---- ${name}\nconst ${scope} = (() => {\n${text.trimEnd()}\nreturn { ${exported.join(', ')} };\n})();\n`);
    scopes.set(name, scope);
  };

  const entryName = path.basename(entry);
  const entryText = rewriteImports(fs.readFileSync(entry, 'utf8'), entryName, [entryName]);
  // The entry's opening comment stays first; the joined modules come before its own code.
  const opening = /^(\/\/[^\n]*\n)*/.exec(entryText)[0];
  let head = '';
  if (script) {
    if (!fs.existsSync(script)) fail(`${script} is missing`);
    const text = fs.readFileSync(script, 'utf8');
    if (/^\s*(import|export)\b/m.test(text)) fail(`${script}: a plain script has no import or export`);
    head = `// ---- ${path.basename(script)}\n${text.trimEnd()}\n\n`;
  }
  const joined = `${opening}${head}${pieces.join('\n')}\n// ---- ${entryName}\n${entryText.slice(opening.length)}`;
  fs.writeFileSync(out, joined);
  const parts = [...(script ? [path.basename(script)] : []), ...scopes.keys()];
  console.log(`join-page-modules: ${entryName} with ${parts.join(', ') || 'no module'}`);
}

main();
