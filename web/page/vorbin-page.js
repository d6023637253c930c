// The Vorbin page: draws what the game module reports, keeps the raw input state it polls,
// plays its sounds and runs its timer. Every rule of the game lives in the module.
'use strict';

(() => {
  const SCREEN_WIDTH = 640;
  const SCREEN_HEIGHT = 480;
  const TILE_SIZE = 27;
  const FIELD_LEFT = 20;
  const FIELD_TOP = 72;
  const FIELD_COLUMNS = 15;
  const CELL_COUNT = FIELD_COLUMNS * FIELD_COLUMNS;
  const TIMER_MS = 30;

  const FORM_COLOR = '#c0c0c0';
  const CONTROL_COLOR = '#dcdcdc';
  const PLAY_COLOR = '#ff0000';

  // Windows fonts are sized by cell height; a canvas font by its em. Each entry gives the
  // cell height the window uses, the em that fills that cell and the ascent within it.
  const FONTS = {
    form: { cell: 14, css: '12px "Lucida Console", "Liberation Mono", "DejaVu Sans Mono", monospace', ascent: 10 },
    message: { cell: 22, css: 'bold 19px Arial, "Liberation Sans", Helvetica, sans-serif', ascent: 17 },
    status: { cell: 22, css: '19px Arial, "Liberation Sans", Helvetica, sans-serif', ascent: 17 },
  };

  // Text cells of the main window: where they stand, their font and alignment.
  const TEXT_CELLS = {
    marquee: { x: 0, y: 0, w: SCREEN_WIDTH, h: 25, font: FONTS.form, align: 'left', border: false },
    message: { x: 233, y: 26, w: 275, h: 45, font: FONTS.message, align: 'center', border: false },
    score: { x: 423, y: 190, w: 200, h: 28, font: FONTS.status, align: 'center', border: true },
    level: { x: 423, y: 230, w: 200, h: 28, font: FONTS.status, align: 'center', border: true },
    lives: { x: 423, y: 270, w: 200, h: 28, font: FONTS.status, align: 'center', border: true },
  };
  const PLAY_BUTTON = { x: 512, y: 40, w: 100, h: 40 };
  const INFO_BUTTON = { x: 512, y: 90, w: 100, h: 40 };
  const LOGO = { x: 28, y: 26, w: 200, h: 50 };
  const HELP = { x: 433, y: 300, w: 183, h: 172 };

  const KEY_BITS = { ArrowLeft: 1, ArrowRight: 2, ArrowUp: 4, ArrowDown: 8, ControlLeft: 16 };
  const SOUND_FILES = { 1008: 'assets/key.flac', 1009: 'assets/door.flac', 1013: 'assets/caught.flac' };

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const stage = document.getElementById('stage');
  const overlay = document.getElementById('overlay');
  const playButton = document.getElementById('play-button');
  const infoButton = document.getElementById('info-button');
  const joystickItem = document.getElementById('item-joystick');
  const infiniteItem = document.getElementById('item-infinite');
  const nameDialog = document.getElementById('name-dialog');
  const nameBox = document.getElementById('name-box');
  const aboutDialog = document.getElementById('about-dialog');

  // What the screen shows; the module's display calls change it and the canvas follows.
  const shown = {
    cells: new Array(CELL_COUNT).fill(0),
    texts: { marquee: '', message: '', score: '', level: '', lives: '' },
    playText: 'GIOCA',
  };
  let images = null;
  let scale = 1;
  let game = null;
  let firstScreenMs = null;

  // ---- Drawing --------------------------------------------------------------------------

  function drawCell(index) {
    if (!images) return;
    const x = FIELD_LEFT + TILE_SIZE * (index % FIELD_COLUMNS);
    const y = FIELD_TOP + TILE_SIZE * Math.floor(index / FIELD_COLUMNS);
    const tile = shown.cells[index];
    context.fillStyle = '#000';
    context.fillRect(x, y, TILE_SIZE, TILE_SIZE);
    context.drawImage(images.tiles, tile * TILE_SIZE, 0, TILE_SIZE, TILE_SIZE, x, y, TILE_SIZE, TILE_SIZE);
  }

  // The sunken frame of a bordered cell, as the window draws its client edge.
  function drawSunkenFrame(box) {
    const { x, y, w, h } = box;
    context.fillStyle = '#f5f5f5';
    context.fillRect(x, y, w, h);
    context.fillStyle = '#a6a6a6';
    context.fillRect(x, y, w - 1, 1);
    context.fillRect(x, y, 1, h - 1);
    context.fillStyle = '#ffffff';
    context.fillRect(x + 1, y + h - 2, w - 2, 1);
    context.fillRect(x + w - 2, y + 1, 1, h - 2);
    context.fillStyle = '#6a6a6a';
    context.fillRect(x + 1, y + 1, w - 3, 1);
    context.fillRect(x + 1, y + 1, 1, h - 3);
    context.fillStyle = '#e3e3e3';
    context.fillRect(x + 2, y + h - 3, w - 4, 1);
    context.fillRect(x + w - 3, y + 2, 1, h - 4);
  }

  // Text centred vertically by the font's cell height, as the window's text cells do.
  function drawText(text, box, font, align, color) {
    if (!text) return;
    context.save();
    context.beginPath();
    context.rect(box.x, box.y, box.w, box.h);
    context.clip();
    context.font = font.css;
    context.fillStyle = color;
    context.textBaseline = 'alphabetic';
    context.textAlign = align;
    const top = Math.trunc((box.h - font.cell) / 2);
    const x = align === 'left' ? box.x : align === 'right' ? box.x + box.w : box.x + box.w / 2;
    context.fillText(text, x, box.y + top + font.ascent);
    context.restore();
  }

  function drawTextCell(name) {
    const cell = TEXT_CELLS[name];
    if (cell.border) {
      drawSunkenFrame(cell);
      const inner = { x: cell.x + 3, y: cell.y + 3, w: cell.w - 6, h: cell.h - 6 };
      context.fillStyle = FORM_COLOR;
      context.fillRect(inner.x, inner.y, inner.w, inner.h);
      drawText(shown.texts[name], inner, cell.font, cell.align, '#000');
    } else {
      context.fillStyle = FORM_COLOR;
      context.fillRect(cell.x, cell.y, cell.w, cell.h);
      drawText(shown.texts[name], cell, cell.font, cell.align, '#000');
    }
  }

  function drawButton(box, text, isPlay) {
    context.fillStyle = isPlay ? PLAY_COLOR : CONTROL_COLOR;
    context.fillRect(box.x, box.y, box.w, box.h);
    context.strokeStyle = isPlay ? '#fff' : '#000';
    context.lineWidth = 1;
    context.strokeRect(box.x + 0.5, box.y + 0.5, box.w - 1, box.h - 1);
    drawText(text, box, FONTS.form, 'center', isPlay ? '#fff' : '#000');
  }

  function drawPlayButton() {
    drawButton(PLAY_BUTTON, shown.playText, true);
  }

  function drawAll() {
    context.setTransform(scale, 0, 0, scale, 0, 0);
    context.imageSmoothingEnabled = false;
    context.fillStyle = FORM_COLOR;
    context.fillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    if (images) {
      context.drawImage(images.logo, LOGO.x, LOGO.y, LOGO.w, LOGO.h);
      context.drawImage(images.help, HELP.x, HELP.y, HELP.w, HELP.h);
    }
    for (let i = 0; i < CELL_COUNT; ++i) drawCell(i);
    for (const name of Object.keys(TEXT_CELLS)) drawTextCell(name);
    drawPlayButton();
    drawButton(INFO_BUTTON, 'Info', false);
  }

  // The largest whole factor of device pixels that fits the window, so that every pixel of
  // the pictures becomes the same square; a window smaller than the screen gets the
  // fractional factor that fills it.
  function fitToWindow() {
    const ratio = window.devicePixelRatio || 1;
    const width = window.innerWidth;
    const height = window.innerHeight;
    const fit = Math.min((width * ratio) / SCREEN_WIDTH, (height * ratio) / SCREEN_HEIGHT);
    const small = width < SCREEN_WIDTH || height < SCREEN_HEIGHT || fit < 1;
    scale = small ? fit : Math.floor(fit);
    canvas.width = Math.round(SCREEN_WIDTH * scale);
    canvas.height = Math.round(SCREEN_HEIGHT * scale);
    const cssWidth = canvas.width / ratio;
    const cssHeight = canvas.height / ratio;
    stage.style.width = `${cssWidth}px`;
    stage.style.height = `${cssHeight}px`;
    overlay.style.transform = `scale(${cssWidth / SCREEN_WIDTH})`;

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

  // ---- The display the module calls ---------------------------------------------------

  const display = {
    cell(index, tile) {
      if (index < 0 || index >= CELL_COUNT) return;
      shown.cells[index] = tile;
      drawCell(index);
    },
    scoreBoxes(score, level, lives) {
      shown.texts.score = score;
      shown.texts.level = level;
      shown.texts.lives = lives;
      drawTextCell('score');
      drawTextCell('level');
      drawTextCell('lives');
    },
    message(text) {
      shown.texts.message = text;
      drawTextCell('message');
    },
    marquee(text) {
      shown.texts.marquee = text;
      drawTextCell('marquee');
    },
    sound(id) {
      sounds.play(id);
    },
    gameStarted() {
      shown.playText = 'ABBANDONA';
      playButton.textContent = shown.playText;
      infiniteItem.disabled = true;
      drawPlayButton();
    },
    gameAbandoned() {
      showIdle();
    },
    gameOver(askName) {
      showIdle();
      if (askName) openNameDialog();
    },
  };

  function showIdle() {
    shown.playText = 'GIOCA';
    playButton.textContent = shown.playText;
    infiniteItem.disabled = false;
    drawPlayButton();
  }

  // ---- Input state the module polls ---------------------------------------------------

  const input = {
    keysDown: 0,
    padHeld: 0,
    // A tap on the pad may be shorter than a player step: it counts until the next poll.
    padTapped: 0,
    joystick: false,
  };

  // An open dialog has the keys, as the window in front has them on the desktop.
  const dialogOpen = () => nameDialog.open || aboutDialog.open;

  window.addEventListener('keydown', (event) => {
    const bit = KEY_BITS[event.code];
    if (bit === undefined || dialogOpen()) return;
    input.keysDown |= bit;
    if (bit !== KEY_BITS.ControlLeft) event.preventDefault(); // no page scrolling
  });
  window.addEventListener('keyup', (event) => {
    const bit = KEY_BITS[event.code];
    if (bit !== undefined) input.keysDown &= ~bit;
  });
  // Keys count only while the page has the focus: a key released elsewhere never reports
  // its key-up here.
  window.addEventListener('blur', () => {
    input.keysDown = 0;
  });
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) input.keysDown = 0;
  });

  function readGamepad() {
    if (!input.joystick || !navigator.getGamepads) return null;
    const pad = Array.from(navigator.getGamepads()).find((p) => p && p.connected);
    if (!pad) return null;
    // The d-pad (buttons 12 to 15 of the standard layout) counts as the stick pushed fully
    // in its direction; every other button is a plain button.
    const pressed = (i) => Boolean(pad.buttons[i] && pad.buttons[i].pressed);
    let x = pad.axes[0] || 0;
    let y = pad.axes[1] || 0;
    const standard = pad.mapping === 'standard';
    if (standard && pressed(14)) x = -1;
    if (standard && pressed(15)) x = 1;
    if (standard && pressed(12)) y = -1;
    if (standard && pressed(13)) y = 1;
    let buttons = 0;
    pad.buttons.forEach((button, i) => {
      const dpad = standard && i >= 12 && i <= 15;
      if (button.pressed && !dpad && i < 31) buttons |= 1 << i;
    });
    return { connected: true, x, y, buttons };
  }

  const page = {
    keys: () => (dialogOpen() ? 0 : input.keysDown),
    pad: () => {
      const bits = input.padHeld | input.padTapped;
      input.padTapped = 0;
      return bits;
    },
    gamepad: readGamepad,
    ...display,
  };

  function setUpPad() {
    const isTouch = () => navigator.maxTouchPoints > 0 || window.matchMedia('(any-pointer: coarse)').matches;
    const showPad = () => {
      if (document.body.classList.contains('touch')) return;
      document.body.classList.add('touch');
      fitToWindow(); // makes room for it
    };
    if (isTouch()) showPad();
    window.addEventListener('touchstart', showPad, { passive: true });
    for (const button of document.querySelectorAll('#pad button')) {
      const bit = Number(button.dataset.bits);
      const release = () => {
        input.padHeld &= ~bit;
        button.classList.remove('held');
      };
      button.addEventListener('pointerdown', (event) => {
        event.preventDefault();
        if (button.setPointerCapture) button.setPointerCapture(event.pointerId);
        input.padHeld |= bit;
        input.padTapped |= bit;
        button.classList.add('held');
      });
      button.addEventListener('pointerup', release);
      button.addEventListener('pointercancel', release);
      button.addEventListener('lostpointercapture', release);
      button.addEventListener('contextmenu', (event) => event.preventDefault());
    }
  }

  // ---- Sounds -------------------------------------------------------------------------

  const sounds = {
    audio: null,
    buffers: {},
    playing: null,
    lastPlayed: null,
    // Browsers let a page make sound only after a gesture: the context is made at the first,
    // and the files (most of the page's weight) are fetched only then.
    unlock() {
      if (this.audio) {
        // Some browsers keep a context made in one kind of gesture suspended until another.
        if (this.audio.state === 'suspended') this.audio.resume().catch(() => {});
        return;
      }
      const AudioContext = window.AudioContext || window.webkitAudioContext;
      if (!AudioContext) return;
      this.audio = new AudioContext();
      this.load();
    },
    load() {
      for (const [id, file] of Object.entries(SOUND_FILES)) {
        fetch(file)
          .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error(file))))
          .then((bytes) => this.audio.decodeAudioData(bytes))
          .then((buffer) => { this.buffers[id] = buffer; })
          .catch(() => {}); // a sound that cannot be had is skipped, the game goes on
      }
    },
    // A new sound cuts off the one playing.
    play(id) {
      const buffer = this.buffers[id];
      if (!this.audio || !buffer) return;
      if (this.playing) {
        try { this.playing.stop(); } catch { /* already ended */ }
      }
      const source = this.audio.createBufferSource();
      source.buffer = buffer;
      source.connect(this.audio.destination);
      source.start();
      this.playing = source;
      this.lastPlayed = Number(id);
    },
  };
  for (const type of ['pointerdown', 'keydown', 'touchstart', 'touchend', 'click']) {
    window.addEventListener(type, () => sounds.unlock(), { capture: true, passive: true });
  }

  // ---- Buttons, menus and dialogs -----------------------------------------------------

  function call(name, ...args) {
    if (game) game[name](...args);
  }

  function setUpControls() {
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
    joystickItem.addEventListener('click', () => {
      input.joystick = toggle(joystickItem, 'setJoystick');
    });
    infiniteItem.addEventListener('click', () => toggle(infiniteItem, 'setInfinite'));

    // The leaderboard is stored as 8-bit text, so it downloads byte for byte as the file.
    const download = document.getElementById('download');
    let lastUrl = null;
    download.addEventListener('click', () => {
      if (!game) return;
      const text = game.leaderboardText();
      const bytes = Uint8Array.from(text, (ch) => (ch.charCodeAt(0) <= 0xff ? ch.charCodeAt(0) : 0x3f));
      if (lastUrl) URL.revokeObjectURL(lastUrl);
      lastUrl = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
      download.href = lastUrl;
    });

    setUpNameDialog();
    setUpAboutDialog();
  }

  function closeMenus() {
    for (const menu of document.querySelectorAll('.menu.open')) menu.classList.remove('open');
  }

  let nameConfirmed = false;

  function openNameDialog() {
    nameConfirmed = false;
    nameBox.value = '';
    if (!nameDialog.open) nameDialog.showModal();
    nameBox.focus();
  }

  function setUpNameDialog() {
    // The box shows what the module makes of the typed text: capitals, ten at most.
    nameBox.addEventListener('input', (event) => {
      if (event.isComposing || !game) return; // an input method is still building the character
      const at = nameBox.selectionStart;
      nameBox.value = game.nameShown(nameBox.value);
      nameBox.setSelectionRange(at, at);
    });
    nameDialog.querySelector('form').addEventListener('submit', (event) => {
      // The game takes any name that holds something, blanks too; an empty one keeps the
      // dialog open.
      if (nameBox.value === '' || !game || !game.nameEntered(nameBox.value)) {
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

  function setUpAboutDialog() {
    aboutDialog.querySelector('.close').addEventListener('click', () => aboutDialog.close());
  }

  function fillAbout(about) {
    document.getElementById('about-title').textContent = `${about.appName} ${about.version}`;
    document.getElementById('about-credits').textContent = about.credits;
    const site = document.getElementById('about-site');
    site.textContent = about.homePage;
    site.href = about.homePage;
    const mail = document.getElementById('about-mail');
    mail.textContent = about.mail;
    mail.href = `mailto:${about.mail}`;
    document.getElementById('about-notice').value = about.notice.replace(/\r\n/g, '\n');
    document.getElementById('item-guide').href = about.helpPage;
    document.getElementById('item-home').href = about.homePage;
    document.title = `${about.appName} ${about.credits}`;
  }

  // ---- Start-up -----------------------------------------------------------------------

  function loadImage(file) {
    return new Promise((resolve) => {
      const image = new Image();
      image.onload = () => resolve(image);
      image.onerror = () => resolve(null); // a missing picture shows nothing, the game runs
      image.src = file;
    });
  }

  async function loadImages() {
    const [tiles, logo, help] = await Promise.all(
      ['assets/tiles.bmp', 'assets/logo.bmp', 'assets/help.bmp'].map(loadImage)
    );
    const blank = document.createElement('canvas');
    return { tiles: tiles || blank, logo: logo || blank, help: help || blank };
  }

  function bindModule(module) {
    const fn = (name, result, args) => module.cwrap(name, result, args);
    return {
      start: fn('vorbin_start', null, []),
      tick: fn('vorbin_tick', null, []),
      play: fn('vorbin_play', null, []),
      setInfinite: fn('vorbin_set_infinite', null, ['number']),
      setJoystick: fn('vorbin_set_joystick', null, ['number']),
      nameEntered: fn('vorbin_name_entered', 'number', ['string']),
      nameClosed: fn('vorbin_name_closed', null, []),
      nameShown: fn('vorbin_name_shown', 'string', ['string']),
      nameLength: fn('vorbin_name_length', 'number', []),
      leaderboardText: fn('vorbin_leaderboard_text', 'string', []),
      about: fn('vorbin_about', 'string', []),
    };
  }

  async function main() {
    setUpPad();
    setUpControls();
    fitToWindow();
    window.addEventListener('resize', fitToWindow);
    // Zoom changes the device pixel ratio without always resizing the window.
    const watchRatio = () => {
      window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
        .addEventListener('change', () => { fitToWindow(); watchRatio(); }, { once: true });
    };
    watchRatio();

    const [loadedImages, module] = await Promise.all([loadImages(), createVorbin({ page })]);
    images = loadedImages;
    game = bindModule(module);
    nameBox.maxLength = game.nameLength();
    try {
      fillAbout(JSON.parse(game.about()));
    } catch {
      // the About box stays empty rather than stopping the game
    }
    drawAll();
    game.start();
    firstScreenMs = performance.now(); // from the start of navigation
    setInterval(() => game.tick(), TIMER_MS);
    document.body.dataset.ready = 'true';
  }

  // A read-only look at what the page shows, for tests and for curious players.
  window.vorbinDebug = Object.freeze({
    get ready() { return game !== null && firstScreenMs !== null; },
    get firstScreenMs() { return firstScreenMs; },
    get texts() { return { ...shown.texts }; },
    get cells() { return shown.cells.slice(); },
    get playText() { return shown.playText; },
    get scale() { return scale; },
    get sounds() { return { decoded: Object.keys(sounds.buffers).length, lastPlayed: sounds.lastPlayed }; },
    get padShown() { return getComputedStyle(document.getElementById('pad')).display !== 'none'; },
  });

  main().catch((error) => {
    console.error('Vorbin could not start:', error);
    shown.texts.message = 'Errore di avvio';
    drawAll();
  });
})();
