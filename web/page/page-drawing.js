// The page's drawing: lays the page out from the module's description of the screen and draws
// that screen on the canvas, with what the module reports on it.

// Where everything stands, its colours, fonts and captions: the module's description of the
// main screen (vorbin_screen), the very one the Windows window is built from. Nothing is
// shown before it arrives.
let screen = null;
let fonts = null; // each font of the description as the canvas draws it

// How the browser shows each Windows face the screen names: the face itself, then the
// metric-compatible font Wine draws in its place, and that font's vertical metrics (its OS/2
// winAscent and winDescent in units of its em). A Windows font's cell height is ascent plus
// descent: from it come the em that fills the cell and the baseline within it, both rounded
// down as the window's text comes out.
const FACES = {
  'Lucida Console': {
    families: '"Lucida Console", "Liberation Mono", "DejaVu Sans Mono", monospace',
    unitsPerEm: 2048, winAscent: 1705, winDescent: 615,
  },
  Arial: {
    families: 'Arial, "Liberation Sans", Helvetica, sans-serif',
    unitsPerEm: 2048, winAscent: 1854, winDescent: 434,
  },
};

// A face not in the table is asked for by name, measured as Arial.
function canvasFont({ face, cellHeight, bold }) {
  const known = FACES[face] || { ...FACES.Arial, families: `"${face}", ${FACES.Arial.families}` };
  const cellUnits = known.winAscent + known.winDescent;
  const em = Math.floor((cellHeight * known.unitsPerEm) / cellUnits);
  return {
    cell: cellHeight,
    css: `${bold ? 'bold ' : ''}${em}px ${known.families}`,
    ascent: Math.floor((cellHeight * known.winAscent) / cellUnits),
  };
}

const canvas = document.getElementById('screen');
const context = canvas.getContext('2d', { alpha: false });
const stage = document.getElementById('stage');
const overlay = document.getElementById('overlay');

// What the screen shows; the module's display calls change it and the canvas follows.
const shown = {
  cells: [],
  // Each text shows in the description's cell of its name and "Cell" (score: scoreCell).
  texts: { marquee: '', message: '', score: '', level: '', lives: '' },
  playText: '',
};
let images = null;
let scale = 1;
// Until the whole screen is drawn once, what the module reports is only noted: the first
// drawing shows it all in one pass.
let painted = false;

function drawCell(index) {
  if (!images || !painted) return;
  const { x: left, y: top, tileSize: size, columns } = screen.field;
  const x = left + size * (index % columns);
  const y = top + size * Math.floor(index / columns);
  const tile = shown.cells[index];
  context.fillStyle = screen.colours.tileBackColour;
  context.fillRect(x, y, size, size);
  context.drawImage(images.tiles, tile * size, 0, size, size, x, y, size, size);
}

// The sunken frame of a bordered cell, as the window draws its client edge: ring by ring from
// the outside, each with its top and left edges in one colour and its bottom and right edges
// (with the corners they reach) in another.
function drawSunkenFrame({ x, y, width: w, height: h }) {
  screen.colours.sunkenFrame.forEach((ring, i) => {
    context.fillStyle = ring.topLeft;
    context.fillRect(x + i, y + i, w - 1 - 2 * i, 1);
    context.fillRect(x + i, y + i, 1, h - 1 - 2 * i);
    context.fillStyle = ring.bottomRight;
    context.fillRect(x + i, y + h - 1 - i, w - 2 * i, 1);
    context.fillRect(x + w - 1 - i, y + i, 1, h - 2 * i);
  });
}

// Text centred vertically by the font's cell height, as the window's text cells do.
function drawText(text, box, font, align, color) {
  if (!text) return;
  context.save();
  context.beginPath();
  context.rect(box.x, box.y, box.width, box.height);
  context.clip();
  context.font = font.css;
  context.fillStyle = color;
  context.textBaseline = 'alphabetic';
  context.textAlign = align === 'centre' ? 'center' : align;
  const top = Math.trunc((box.height - font.cell) / 2);
  const x = align === 'left' ? box.x : align === 'right' ? box.x + box.width : box.x + box.width / 2;
  context.fillText(text, x, box.y + top + font.ascent);
  context.restore();
}

function drawTextCell(name) {
  if (!painted) return;
  const cell = screen.cells[`${name}Cell`];
  let inner = cell;
  if (cell.border) {
    drawSunkenFrame(cell);
    const frame = screen.colours.sunkenFrame.length;
    inner = { x: cell.x + frame, y: cell.y + frame, width: cell.width - 2 * frame, height: cell.height - 2 * frame };
  }
  context.fillStyle = screen.colours.formColour;
  context.fillRect(inner.x, inner.y, inner.width, inner.height);
  drawText(shown.texts[name], inner, fonts[cell.font], cell.align, screen.colours.cellTextColour);
}

// A button with its caption, outlined in the caption's colour.
function drawButton(name, text) {
  if (!painted) return;
  const button = screen.buttons[name];
  const isPlay = name === 'playButton';
  const { colours } = screen;
  const textColour = isPlay ? colours.playTextColour : colours.controlTextColour;
  context.fillStyle = isPlay ? colours.playColour : colours.controlColour;
  context.fillRect(button.x, button.y, button.width, button.height);
  context.strokeStyle = textColour;
  context.lineWidth = 1;
  context.strokeRect(button.x + 0.5, button.y + 0.5, button.width - 1, button.height - 1);
  drawText(text, button, fonts[screen.controlFont], 'centre', textColour);
}

const screenButtons = () => document.querySelectorAll('[data-button]');

function drawAll() {
  if (!screen) return;
  painted = true;
  stage.hidden = false; // shown with its first drawing, never blank
  context.setTransform(scale, 0, 0, scale, 0, 0);
  context.imageSmoothingEnabled = false;
  context.fillStyle = screen.colours.formColour;
  context.fillRect(0, 0, screen.clientWidth, screen.clientHeight);
  if (images) {
    for (const [picture, box] of [[images.logo, screen.logoImage], [images.help, screen.helpImage]]) {
      context.drawImage(picture, box.x, box.y, box.width, box.height);
    }
  }
  for (let i = 0; i < shown.cells.length; ++i) drawCell(i);
  for (const name of Object.keys(shown.texts)) drawTextCell(name);
  // The buttons the page has: each stands under its element of the overlay.
  for (const element of screenButtons()) {
    const name = element.dataset.button;
    drawButton(name, name === 'playButton' ? shown.playText : screen.buttons[name].caption);
  }
}

// A caption of the description in an element: "&" marks the access key, shown underlined when
// it is a letter ("&&" is an ampersand).
export function showCaption(element, caption) {
  element.replaceChildren();
  for (let i = 0; i < caption.length; ++i) {
    const ch = caption[i];
    if (ch !== '&') {
      element.append(ch);
    } else if (caption[i + 1] === '&') {
      element.append('&');
      ++i;
    } else if (/^\p{L}$/u.test(caption[i + 1] || '')) {
      const key = document.createElement('u');
      key.textContent = caption[++i];
      element.append(key);
    }
  }
  element.normalize();
}

// Lays the page out from the description: the overlay in the screen's own coordinates, the
// buttons' hit areas over the buttons the canvas draws, every caption and text the page's
// elements name with data-caption (a path in the description, e.g. "menus.homeItem"), and the
// form colour for the page's own bars (--form-colour).
export function layOut(description) {
  screen = description;
  fonts = Object.fromEntries(Object.entries(screen.fonts).map(([name, font]) => [name, canvasFont(font)]));
  shown.cells = new Array(screen.field.columns * screen.field.rows).fill(0);
  shown.playText = screen.buttons.playButton.caption;
  overlay.style.width = `${screen.clientWidth}px`;
  overlay.style.height = `${screen.clientHeight}px`;
  for (const element of screenButtons()) {
    const button = screen.buttons[element.dataset.button];
    Object.assign(element.style, {
      left: `${button.x}px`, top: `${button.y}px`, width: `${button.width}px`, height: `${button.height}px`,
    });
    element.textContent = button.caption;
  }
  for (const element of document.querySelectorAll('[data-caption]')) {
    const text = element.dataset.caption.split('.').reduce((part, key) => (part ? part[key] : undefined), screen);
    if (typeof text === 'string') showCaption(element, text);
  }
  document.documentElement.style.setProperty('--form-colour', screen.colours.formColour);
}

export function useImages(loaded) {
  images = loaded;
}

// The largest whole factor of device pixels that fits the window, so that every pixel of the
// pictures becomes the same square; a window smaller than the screen gets the fractional
// factor that fills it.
export function fitToWindow() {
  if (!screen) return;
  const ratio = window.devicePixelRatio || 1;
  const width = window.innerWidth;
  // The playback bar, while it shows, keeps the room under the screen: it never covers the
  // field or the help picture's text.
  const bar = document.getElementById('playback');
  const barRoom = bar && !bar.hidden ? bar.getBoundingClientRect().height + 24 : 0;
  const height = window.innerHeight - barRoom;
  const { clientWidth, clientHeight } = screen;
  const fit = Math.min((width * ratio) / clientWidth, (height * ratio) / clientHeight);
  const small = width < clientWidth || height < clientHeight || fit < 1;
  scale = small ? fit : Math.floor(fit);
  canvas.width = Math.round(clientWidth * scale);
  canvas.height = Math.round(clientHeight * scale);
  const cssWidth = canvas.width / ratio;
  const cssHeight = canvas.height / ratio;
  stage.style.width = `${cssWidth}px`;
  stage.style.height = `${cssHeight}px`;
  overlay.style.transform = `scale(${cssWidth / clientWidth})`;

  // Centred, with the touch pad beside or under the screen where the window has room.
  let left = (width - cssWidth) / 2;
  let top = (height - cssHeight) / 2;
  if (document.body.classList.contains('touch')) {
    const pad = document.getElementById('pad').getBoundingClientRect();
    const gap = 24;
    if (width - cssWidth >= pad.width + gap) left = (width - pad.width - gap - cssWidth) / 2;
    else if (height - cssHeight >= pad.height + gap) top = (height - pad.height - gap - cssHeight) / 2;
  }
  // On whole device pixels: an offset of half a pixel would blur the whole picture.
  stage.style.left = `${Math.round(left * ratio) / ratio}px`;
  stage.style.top = `${Math.round(top * ratio) / ratio}px`;
  drawAll();
}

// ---- What the module reports, shown --------------------------------------------------------

export function showCell(index, tile) {
  if (index < 0 || index >= shown.cells.length) return;
  shown.cells[index] = tile;
  drawCell(index);
  keepFramesOnTop(index);
}

// The score boxes' frames overlap the field's last pixels, and stand over it as the window's
// boxes stand over its cells: a cell drawn again leaves them on top.
function keepFramesOnTop(index) {
  if (!images || !painted) return;
  const { x: left, y: top, tileSize: size, columns } = screen.field;
  const x = left + size * (index % columns);
  const y = top + size * Math.floor(index / columns);
  for (const cell of Object.values(screen.cells)) {
    const overlaps = cell.x < x + size && x < cell.x + cell.width && cell.y < y + size && y < cell.y + cell.height;
    if (cell.border && overlaps) drawSunkenFrame(cell);
  }
}

export function showScoreBoxes(score, level, lives) {
  shown.texts.score = score;
  shown.texts.level = level;
  shown.texts.lives = lives;
  drawTextCell('score');
  drawTextCell('level');
  drawTextCell('lives');
}

export function showText(name, text) {
  shown.texts[name] = text;
  drawTextCell(name);
}

// The play button's caption, as the module's session gives it.
export function showPlayCaption(caption) {
  shown.playText = caption;
  drawButton('playButton', shown.playText);
}

// Why the page could not start, on the screen when its description came, else in its place.
export function showStartupError(text) {
  shown.texts.message = text;
  if (screen) {
    drawAll();
    return;
  }
  const note = document.createElement('p');
  note.className = 'startup-error';
  note.textContent = text;
  document.body.append(note);
}

// A copy of what the screen shows, for the page's read-only look.
export const shownNow = () => ({
  texts: { ...shown.texts }, cells: shown.cells.slice(), playText: shown.playText, scale,
});
