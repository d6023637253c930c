// The page's controls and dialogs: the menus built from the description's menu bar, the
// page's own commands (full screen, the About box, the leaderboard's download), the name
// dialog and the About box. Every button and item gives its command of the table
// (page-commands.js); what the module answers shows here.
import { showCaption } from './page-drawing.js';
import { commandRows, handleCommand } from './page-commands.js';

const playButton = document.getElementById('play-button');
const menubar = document.getElementById('menubar');
const nameDialog = document.getElementById('name-dialog');
const nameBox = document.getElementById('name-box');
const aboutDialog = document.getElementById('about-dialog');
const replayDialog = document.getElementById('replay-dialog');

// The guide ships with the site; the home page comes with the About box's texts.
const LINKS = { guide: 'guida.html' };
const ROLES = { command: 'menuitem', check: 'menuitemcheckbox', link: 'menuitem' };
const item = (id) => document.getElementById(id);

let game = () => null; // the bound module, once it is there
let nameConfirmed = false;

function closeMenus() {
  for (const menu of document.querySelectorAll('.menu.open')) menu.classList.remove('open');
}

// Full screen, where the browser offers it (a phone browser may show only videos so).
function switchFullScreen() {
  const request = document.fullscreenElement
    ? document.exitFullscreen()
    : document.documentElement.requestFullscreen({ navigationUI: 'hide' });
  request.catch(() => {}); // refused (no gesture, or the browser says no): nothing changes
}

function menuEntry(tag, entry, className) {
  const element = document.createElement(tag);
  if (tag === 'button') element.type = 'button';
  if (className) element.className = className;
  showCaption(element, entry.caption);
  return element;
}

// The menu bar as the description lists it, before the download link: each menu the page
// shows, with the items whose command has an element on the page. Built once, when the
// description and its commands have come.
export function buildMenuBar(menus) {
  const download = document.getElementById('download');
  const commandOf = (entry) => commandRows().find((row) => row.menuItem === entry.name && row.element);
  for (const { title, items } of menus) {
    const shown = items.filter((entry) => entry.edition !== 'window' && commandOf(entry));
    if (title.edition === 'window' || shown.length === 0) continue;
    const menu = document.createElement('div');
    menu.className = 'menu';
    const heading = menuEntry('button', title, 'menu-title');
    heading.setAttribute('aria-haspopup', 'true');
    const list = document.createElement('div');
    list.className = 'menu-items';
    list.setAttribute('role', 'menu');
    for (const entry of shown) {
      const command = commandOf(entry);
      const element = menuEntry(entry.kind === 'link' ? 'a' : 'button', entry);
      element.id = command.element;
      element.dataset.command = command.id;
      element.setAttribute('role', ROLES[entry.kind] || 'menuitem');
      if (entry.kind === 'check') element.setAttribute('aria-checked', 'false');
      if (entry.kind === 'link') {
        element.target = '_blank';
        element.rel = 'noopener';
        if (LINKS[command.id]) element.href = LINKS[command.id];
      }
      list.append(element);
    }
    menu.append(heading, list);
    menubar.insertBefore(menu, download);
  }
  const fullScreen = item('item-fullscreen');
  if (fullScreen && !document.fullscreenEnabled) fullScreen.hidden = true;
}

function setUpNameDialog() {
  // The box shows what the module makes of the typed text: its capitals, ten at most.
  nameBox.addEventListener('input', (event) => {
    if (event.isComposing || !game()) return; // an input method is still building the character
    const at = nameBox.selectionStart;
    nameBox.value = game().nameShown(nameBox.value);
    nameBox.setSelectionRange(at, at);
  });
  nameDialog.querySelector('form').addEventListener('submit', (event) => {
    // The game takes any name that holds something, blanks too; an empty one keeps the dialog
    // open.
    if (nameBox.value === '' || !game() || !game().nameEntered(nameBox.value)) {
      event.preventDefault();
      return;
    }
    nameConfirmed = true;
  });
  nameDialog.querySelector('.close').addEventListener('click', () => nameDialog.close());
  // Esc does nothing here, as in the window: only OK, Enter or the close box end it.
  nameDialog.addEventListener('cancel', (event) => event.preventDefault());
  nameDialog.addEventListener('close', () => {
    if (!nameConfirmed && game()) game().nameClosed();
    nameConfirmed = true; // recorded once per dialog
  });
}

// `boundGame` answers the bound module or null.
export function setUpDialogs(boundGame) {
  game = boundGame;
  handleCommand('info', () => aboutDialog.showModal());

  // Menus open on a click on their title and close on a click anywhere else.
  menubar.addEventListener('click', (event) => {
    const title = event.target.closest('button.menu-title');
    if (!title) return;
    event.stopPropagation();
    const menu = title.parentElement;
    const wasOpen = menu.classList.contains('open');
    closeMenus();
    if (!wasOpen) menu.classList.add('open');
  });
  document.addEventListener('click', closeMenus);
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') closeMenus();
  });

  // The page's own commands; the recordings' are page-recordings.js's, the links are anchors.
  handleCommand('fullScreen', switchFullScreen);
  // The page fits the screen to the new window size on its own resize event.
  document.addEventListener('fullscreenchange', () => {
    const shown = item('item-fullscreen');
    if (shown) shown.setAttribute('aria-checked', String(document.fullscreenElement !== null));
  });

  // The leaderboard is stored as 8-bit text, so it downloads byte for byte as the file.
  const download = document.getElementById('download');
  let lastUrl = null;
  handleCommand('download', () => {
    const text = game().leaderboardText();
    const bytes = Uint8Array.from(text, (ch) => (ch.charCodeAt(0) <= 0xff ? ch.charCodeAt(0) : 0x3f));
    if (lastUrl) URL.revokeObjectURL(lastUrl);
    lastUrl = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    download.href = lastUrl;
  });

  setUpNameDialog();
  aboutDialog.querySelector('.close').addEventListener('click', () => aboutDialog.close());
}

// An open dialog has the keys, as the window in front has them on the desktop.
export const dialogOpen = () => nameDialog.open || aboutDialog.open || replayDialog.open;

export function setNameLength(length) {
  nameBox.maxLength = length;
}

export function openNameDialog() {
  nameConfirmed = false;
  nameBox.value = '';
  if (!nameDialog.open) nameDialog.showModal();
  nameBox.focus();
}

// The play button's caption for assistive technology.
export function showPlayCaptionText(caption) {
  playButton.textContent = caption;
}

export function fillAbout(about) {
  document.getElementById('about-title').textContent = `${about.appName} ${about.version}`;
  document.getElementById('about-credits').textContent = about.credits;
  const site = document.getElementById('about-site');
  site.textContent = about.homePage;
  site.href = about.homePage;
  const mail = document.getElementById('about-mail');
  mail.textContent = about.mail;
  mail.href = `mailto:${about.mail}`;
  document.getElementById('about-notice').value = about.notice.replace(/\r\n/g, '\n');
  const home = item('item-home');
  if (home) home.href = about.homePage;
  document.title = `${about.appName} ${about.credits}`;
}
