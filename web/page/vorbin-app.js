// The page as an app: reads the message line out to screen readers, lets the arrows move
// through an open menu, and registers the offline worker once the first screen is drawn,
// moving to a new version only while the module's session is idle. The page hands it the
// session's state (setUpApp), as it hands every module loaded after the first screen what it
// needs: no module imports the page's entry.

// ---- The message line, for screen readers --------------------------------------------

// A modal dialog hides the rest of the page from assistive technology, so each dialog has
// a status line of its own; the message goes to the one a screen reader can hear now.
function statusLine(parent) {
  const line = document.createElement('div');
  line.className = 'visually-hidden';
  line.setAttribute('role', 'status');
  line.setAttribute('aria-live', 'polite');
  parent.append(line);
  return line;
}
const pageLine = document.getElementById('announce') || statusLine(document.body);
const dialogLines = new Map();
for (const dialog of document.querySelectorAll('dialog')) {
  dialogLines.set(dialog, statusLine(dialog.querySelector('form') || dialog));
}

// The game ends by writing "Fine gioco!" and then opening the name dialog: the words wait
// for the end of that task, so they land where they can be heard.
document.addEventListener('vorbin-message', (event) => {
  const text = String(event.detail || '');
  setTimeout(() => {
    const open = [...dialogLines.keys()].find((dialog) => dialog.open);
    const line = open ? dialogLines.get(open) : pageLine;
    for (const other of [pageLine, ...dialogLines.values()]) {
      if (other !== line) other.textContent = '';
    }
    line.textContent = text;
  }, 0);
});

// ---- Menus from the keyboard ---------------------------------------------------------

// In an open menu the arrows move between its items, as a screen reader's user expects of a
// menu, and do not reach the game; Esc closes it and leaves the focus on its title.
document.addEventListener('keydown', (event) => {
  const menu = event.target.closest && event.target.closest('.menu.open');
  if (!menu) return;
  const title = menu.querySelector('.menu-title');
  const items = [...menu.querySelectorAll('.menu-items > :not([hidden])')];
  if (event.key === 'Escape') {
    title.focus(); // the page closes the menu on the same key
    return;
  }
  const step = { ArrowDown: 1, ArrowUp: -1 }[event.key];
  if (!step || items.length === 0) return;
  event.preventDefault();
  event.stopPropagation();
  const at = items.indexOf(event.target);
  const next = at < 0 ? (step > 0 ? 0 : items.length - 1) : (at + step + items.length) % items.length;
  items[next].focus();
}, { capture: true });

// ---- Offline worker ------------------------------------------------------------------

const firstScreenDrawn = () => document.body.dataset.ready === 'true';

function afterFirstScreen(then) {
  if (firstScreenDrawn()) {
    then();
    return;
  }
  const watch = new MutationObserver(() => {
    if (!firstScreenDrawn()) return;
    watch.disconnect();
    then();
  });
  watch.observe(document.body, { attributes: true, attributeFilter: ['data-ready'] });
}

// No game running, no ended game waiting for its name, no recording playing and no dialog
// open: a reload now loses nothing. sessionIdle is the page's word on the first three.
let sessionIdle = () => false;
const idle = () => sessionIdle() && !document.querySelector('dialog[open]');

function whenIdle(then) {
  if (idle()) {
    then();
    return;
  }
  const timer = setInterval(() => {
    if (!idle()) return;
    clearInterval(timer);
    then();
  }, 500);
}

// A new version installs beside the one in use and waits. When no game runs, it is asked
// to take over and the page loads again from its files: the page never mixes the two.
async function registerWorker() {
  const registration = await navigator.serviceWorker.register('sw.js');
  let swapping = false;
  const wasControlled = navigator.serviceWorker.controller !== null;
  // A new version taking over from another tab: this one follows as soon as it is idle too.
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (swapping) window.location.reload();
    else if (wasControlled) whenIdle(() => window.location.reload());
  });
  const offer = () => {
    const waiting = registration.waiting;
    // The first install has nothing to replace: it serves from the next visit on.
    if (!waiting || !navigator.serviceWorker.controller || swapping) return;
    whenIdle(() => {
      swapping = true;
      waiting.postMessage('activate');
    });
  };
  // The browser may have begun installing it already, on the way to this page.
  const watch = (worker) => {
    if (!worker) return;
    worker.addEventListener('statechange', () => {
      if (worker.state === 'installed') offer();
    });
  };
  watch(registration.installing);
  registration.addEventListener('updatefound', () => watch(registration.installing));
  offer();
  if (navigator.serviceWorker.controller) await registration.update();
}

export function setUpApp(isSessionIdle) {
  sessionIdle = isSessionIdle;
  if ('serviceWorker' in navigator && window.isSecureContext) {
    afterFirstScreen(() => {
      registerWorker().catch(() => {}); // without the worker the page simply needs the network
    });
  }
}
