// Puts a page's style sheet inside the page for the site: a sheet of its own would be one more
// request, and the page's scripts would wait for it before they run.
//   node tools/inline-style-sheet.js PAGE SHEET
// PAGE's <link rel="stylesheet" href="NAME"> (NAME the sheet's file name) becomes a <style>
// element with the sheet's text; a page without that link, or a sheet that would end the
// element early, is refused.
'use strict';
const fs = require('fs');
const path = require('path');

function fail(message) {
  console.error(`inline-style-sheet: ${message}`);
  process.exit(1);
}

function main() {
  const [page, sheet] = process.argv.slice(2);
  if (!page || !sheet) {
    console.error('usage: node tools/inline-style-sheet.js PAGE SHEET');
    process.exit(2);
  }
  const html = fs.readFileSync(page, 'utf8');
  const css = fs.readFileSync(sheet, 'utf8');
  if (/<\/style/i.test(css)) fail(`${sheet} would end the <style> element early`);
  const name = path.basename(sheet).replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  const link = new RegExp(`<link rel="stylesheet" href="${name}">`);
  if (!link.test(html)) fail(`${page} has no <link rel="stylesheet" href="${path.basename(sheet)}">`);
  fs.writeFileSync(page, html.replace(link, () => `<style>\n${css.trimEnd()}\n</style>`));
}

main();
