// The page and the module checked against each other, in the built site: every method the
// module calls on the page object (each Module.page.NAME in web/page_js.cpp) is there, every
// export the page calls is one of web/exports.cpp's and is in the built module, and the menu
// bar is the description's.
'use strict';
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { useSession } = require('./browser');

const ROOT = path.resolve(__dirname, '../..');
const read = (file) => fs.readFileSync(path.join(ROOT, file), 'utf8');
const unique = (names) => [...new Set(names)].sort();

// What the module calls on the page object.
const calledOnPage = unique([...read('web/page_js.cpp').matchAll(/Module\.page\.(\w+)\s*\(/g)].map((m) => m[1]));
// What the module exports: its EMSCRIPTEN_KEEPALIVE functions.
const declaredExports = unique(
  [...read('web/exports.cpp').matchAll(/EMSCRIPTEN_KEEPALIVE\s[^(;{]*?\b(\w+)\s*\(/g)].map((m) => m[1])
);
// Every export the page's scripts name, called at start-up or later.
const pageScripts = fs.readdirSync(path.join(ROOT, 'web/page')).filter((file) => /^(vorbin|page)-.*\.js$/.test(file));
const namedByPage = unique(pageScripts.flatMap((file) =>
  [...read(`web/page/${file}`).matchAll(/['"`](vorbin_\w+)['"`]/g)].map((m) => m[1])));

// Before the page loads: the module factory is wrapped so that the test keeps the page object
// the page hands to the module, the module itself and every export the page binds or calls.
function watchModule(page) {
  return page.evaluateOnNewDocument(() => {
    const seen = { page: null, module: null, called: [] };
    window.vorbinContract = seen;
    let factory = null;
    Object.defineProperty(window, 'createVorbin', {
      configurable: true,
      set(value) { factory = value; },
      get() {
        if (!factory) return undefined;
        return (options) => {
          seen.page = options && options.page;
          return factory(options).then((module) => {
            seen.module = module;
            for (const how of ['cwrap', 'ccall']) {
              const real = module[how];
              module[how] = (name, ...rest) => {
                seen.called.push(name);
                return real(name, ...rest);
              };
            }
            return module;
          });
        };
      },
    });
  });
}

const session = useSession();

describe('the page and the module', () => {
  it('read their names from the sources (a guard on the patterns below)', () => {
    for (const name of ['cell', 'scoreBoxes', 'keys', 'gamepad']) assert.ok(calledOnPage.includes(name), name);
    for (const name of ['vorbin_start', 'vorbin_tick', 'vorbin_screen', 'vorbin_session_state']) {
      assert.ok(declaredExports.includes(name), name);
      assert.ok(namedByPage.includes(name), name);
    }
  });

  it('agree: the page object has every method the module calls, the module every export the page calls', async () => {
    const page = await session.open(undefined, watchModule);
    const found = await page.evaluate((needed) => {
      const { page: pageObject, module, called } = window.vorbinContract;
      return {
        missingOnPage: needed.filter((name) => !pageObject || typeof pageObject[name] !== 'function'),
        called,
        built: Object.keys(module).filter((k) => k.startsWith('_vorbin_') && typeof module[k] === 'function')
          .map((k) => k.slice(1)),
      };
    }, calledOnPage);
    assert.deepEqual(found.missingOnPage, [], 'methods the module calls that the page object lacks');

    const calledByPage = unique([...found.called, ...namedByPage]);
    assert.ok(found.called.includes('vorbin_start'), `the page bound ${found.called}`);
    assert.deepEqual(calledByPage.filter((name) => !declaredExports.includes(name)), [],
      'exports the page calls that web/exports.cpp does not declare');
    assert.deepEqual(calledByPage.filter((name) => !found.built.includes(name)), [],
      'exports the page calls that the built module lacks');
    assert.deepEqual(declaredExports.filter((name) => !found.built.includes(name)), [],
      'exports declared in web/exports.cpp that the built module lacks');
    assert.deepEqual(page.vorbinErrors, []);
    await page.browserContext().close();
  });

  it('agree on the menu bar: the description\'s menus and items in their order, without the window\'s own', async () => {
    const page = await session.open(undefined, watchModule);
    const { described, shown } = await page.evaluate(() => {
      const screen = JSON.parse(window.vorbinContract.module.ccall('vorbin_screen', 'string', [], []));
      const plain = (caption) => caption.replace(/&(.)/g, '$1');
      const forPage = (entry) => entry.edition !== 'window';
      return {
        described: screen.menuBar.filter((menu) => forPage(menu.title)).map((menu) => [
          plain(menu.title.caption), ...menu.items.filter(forPage).map((item) => plain(item.caption))]),
        shown: [...document.querySelectorAll('#menubar .menu')].map((menu) => [
          menu.querySelector('.menu-title').textContent,
          ...[...menu.querySelectorAll('.menu-items > *')].map((item) => item.textContent)]),
      };
    });
    assert.deepEqual(shown, described);
    const ids = await page.$$eval('#menubar .menu-items > *', (items) => items.map((item) => item.id));
    assert.deepEqual(ids, ['item-joystick', 'item-infinite', 'item-fullscreen', 'item-guide', 'item-home',
      'item-replays', 'item-open-replay']);
    assert.equal(await page.$eval('#menubar > :last-child', (link) => link.id), 'download');
    await page.browserContext().close();
  });
});
