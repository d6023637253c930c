// The page's controls and dialogs: the play and info buttons, the menus and their options, the
// leaderboard's download, the name dialog and the About box. Each passes what the player does
// to the module and shows what the module answers.

const playButton = document.getElementById('play-button');
const infoButton = document.getElementById('info-button');
const joystickItem = document.getElementById('item-joystick');
const infiniteItem = document.getElementById('item-infinite');
const nameDialog = document.getElementById('name-dialog');
const nameBox = document.getElementById('name-box');
const aboutDialog = document.getElementById('about-dialog');
const replayDialog = document.getElementById('replay-dialog');

let game = () => null; // the bound module, once it is there
let nameConfirmed = false;

function call(name, ...args) {
  const bound = game();
  if (bound) bound[name](...args);
}

function closeMenus() {
  for (const menu of document.querySelectorAll('.menu.open')) menu.classList.remove('open');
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
    if (!nameConfirmed) call('nameClosed');
    nameConfirmed = true; // recorded once per dialog
  });
}

// `boundGame` answers the bound module or null; `joystickChosen(on)` follows "Abilita
// Joystick" on the page's side.
export function setUpDialogs(boundGame, joystickChosen) {
  game = boundGame;
  playButton.addEventListener('click', () => {
    call('play');
    playButton.blur(); // the keys belong to the game again
  });
  infoButton.addEventListener('click', () => {
    infoButton.blur();
    aboutDialog.showModal();
  });

  // Menus open on a click and close on a click anywhere else.
  for (const menu of document.querySelectorAll('.menu')) {
    menu.querySelector('.menu-title').addEventListener('click', (event) => {
      event.stopPropagation();
      const wasOpen = menu.classList.contains('open');
      closeMenus();
      if (!wasOpen) menu.classList.add('open');
    });
  }
  document.addEventListener('click', closeMenus);
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') closeMenus();
  });

  const toggle = (item, setter) => {
    const on = item.getAttribute('aria-checked') !== 'true';
    item.setAttribute('aria-checked', String(on));
    call(setter, on ? 1 : 0);
    return on;
  };
  joystickItem.addEventListener('click', () => joystickChosen(toggle(joystickItem, 'setJoystick')));
  infiniteItem.addEventListener('click', () => toggle(infiniteItem, 'setInfinite'));

  // The leaderboard is stored as 8-bit text, so it downloads byte for byte as the file.
  const download = document.getElementById('download');
  let lastUrl = null;
  download.addEventListener('click', () => {
    if (!game()) return;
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

// The play button's caption for assistive technology, and "Vite infinite" as the module's
// session says it may change or not.
export function showPlayControls(caption, infiniteEnabled) {
  playButton.textContent = caption;
  infiniteItem.disabled = !infiniteEnabled;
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
  document.getElementById('item-home').href = about.homePage;
  document.title = `${about.appName} ${about.credits}`;
}
