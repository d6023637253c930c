// The Vorbin page: lays out and draws the screen the game module describes and what it
// reports, keeps the raw input state it polls, plays its sounds and runs its timer. Every rule
// of the game, and every position, size, colour and caption of the screen, lives in the module.
'use strict';

(() => {
  // Where everything stands, its colours, fonts and captions: the module's description of
  // the main screen (vorbin_screen), the very one the Windows window is built from. Nothing
  // is shown before it arrives.
  let screen = null;
  let fonts = null; // each font of the description as the canvas draws it

  // How the browser shows each Windows face the screen names: the face itself, then the
  // metric-compatible font Wine draws in its place, and that font's vertical metrics (its
  // OS/2 winAscent and winDescent in units of its em). A Windows font's cell height is ascent
  // plus descent: from it come the em that fills the cell and the baseline within it, both
  // rounded down as the window's text comes out.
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

  const KEY_BITS = { ArrowLeft: 1, ArrowRight: 2, ArrowUp: 4, ArrowDown: 8, ControlLeft: 16 };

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
  const replayDialog = document.getElementById('replay-dialog');
  const replayList = document.getElementById('replay-list');
  const replayFile = document.getElementById('replay-file');
  const playbackBar = document.getElementById('playback');

  // What the screen shows; the module's display calls change it and the canvas follows.
  const shown = {
    cells: [],
    // Each text shows in the description's cell of its name and "Cell" (score: scoreCell).
    texts: { marquee: '', message: '', score: '', level: '', lives: '' },
    playText: '',
  };
  let images = null;
  let scale = 1;
  let game = null;
  let firstScreenMs = null;

  // ---- Drawing --------------------------------------------------------------------------

  function drawCell(index) {
    if (!images) return;
    const { x: left, y: top, tileSize: size, columns } = screen.field;
    const x = left + size * (index % columns);
    const y = top + size * Math.floor(index / columns);
    const tile = shown.cells[index];
    context.fillStyle = screen.colours.tileBackColour;
    context.fillRect(x, y, size, size);
    context.drawImage(images.tiles, tile * size, 0, size, size, x, y, size, size);
  }

  // The sunken frame of a bordered cell, as the window draws its client edge: ring by ring
  // from the outside, each with its top and left edges in one colour and its bottom and right
  // edges (with the corners they reach) in another.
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

  function drawPlayButton() {
    if (screen) drawButton('playButton', shown.playText);
  }

  function drawAll() {
    if (!screen) return;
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

  const screenButtons = () => document.querySelectorAll('[data-button]');

  // A caption of the description in an element: "&" marks the access key, shown underlined
  // when it is a letter ("&&" is an ampersand).
  function showCaption(element, caption) {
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
  // buttons' hit areas over the buttons the canvas draws, and every caption and text the
  // page's elements name with data-caption (a path in the description, e.g. "menus.homeItem").
  function layOut(description) {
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
    stage.hidden = false;
    sounds.load();
  }

  // The largest whole factor of device pixels that fits the window, so that every pixel of
  // the pictures becomes the same square; a window smaller than the screen gets the
  // fractional factor that fills it.
  function fitToWindow() {
    if (!screen) return;
    const ratio = window.devicePixelRatio || 1;
    const width = window.innerWidth;
    const height = window.innerHeight;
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

  // ---- The display the module calls ---------------------------------------------------

  const display = {
    cell(index, tile) {
      if (index < 0 || index >= shown.cells.length) return;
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
      document.dispatchEvent(new CustomEvent('vorbin-message', { detail: text })); // for screen readers
    },
    marquee(text) {
      shown.texts.marquee = text;
      drawTextCell('marquee');
    },
    sound(id) {
      sounds.play(id);
    },
    // The session's word on the play button and the option lock.
    playControls(caption, infiniteEnabled) {
      shown.playText = caption;
      playButton.textContent = caption;
      infiniteItem.disabled = !infiniteEnabled;
      drawPlayButton();
    },
    askName() {
      openNameDialog();
    },
  };

  // ---- Input state the module polls ---------------------------------------------------

  const input = {
    keysDown: 0,
    padHeld: 0,
    // A tap on the pad may be shorter than a player step: it counts until the next poll.
    padTapped: 0,
    joystick: false,
  };

  // An open dialog has the keys, as the window in front has them on the desktop.
  const dialogOpen = () => nameDialog.open || aboutDialog.open || replayDialog.open;

  window.addEventListener('keydown', (event) => {
    const bit = KEY_BITS[event.code];
    if (bit === undefined || dialogOpen() || playback) return; // a replay takes no input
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
    loading: false,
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
    // Once there is a context and the description has named the sounds: each id's file is
    // assets/ and its name (key, door, caught).
    load() {
      if (!this.audio || !screen || this.loading) return;
      this.loading = true;
      for (const [name, id] of Object.entries(screen.sounds)) {
        const file = `assets/${name}.flac`;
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
    setUpReplays();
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

  // ---- Recordings: the leaderboard's games watched again, and recording files opened -----
  // The module plays them on the screen; the page only lists, asks and sets the speed.

  let playback = null; // { speed, ended } while a recording plays

  const base64OfBytes = (bytes) => {
    let raw = '';
    for (let i = 0; i < bytes.length; i += 0x8000) raw += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(raw);
  };
  const bytesOfBase64 = (text) => Uint8Array.from(atob(text), (ch) => ch.charCodeAt(0));

  function startPlayback(base64) {
    if (!game || playback) return;
    const why = game.replayStart(base64);
    if (why) {
      display.message(why);
      return;
    }
    playback = { speed: 1, ended: false };
    for (const button of playbackBar.querySelectorAll('[data-speed]')) button.setAttribute('aria-pressed', String(button.dataset.speed === '1'));
    playbackBar.hidden = false;
    playButton.disabled = true;
    input.keysDown = 0;
    document.getElementById('playback-stop').focus();
  }

  // One timer tick while a recording plays: as many of its ticks as the speed says.
  function stepPlayback() {
    if (playback.ended) return;
    if (!game.replayStep(playback.speed)) playback.ended = true; // the last picture stays
  }

  function stopPlayback() {
    if (!playback) return;
    playback = null;
    game.replayStop();
    playbackBar.hidden = true;
    playButton.disabled = false;
  }

  function fillReplayList() {
    replayList.textContent = '';
    const lines = game.leaderboardText().split('\r\n').filter((line) => line !== '');
    const flags = game.replayFlags();
    lines.forEach((line, index) => {
      const item = document.createElement('li');
      const text = document.createElement('span');
      text.textContent = line;
      item.append(text);
      const file = flags[index] === '1' ? game.replayLine(index) : '';
      const blank = file.indexOf(' ');
      if (blank > 0) {
        const watch = document.createElement('button');
        watch.type = 'button';
        watch.textContent = 'Rivedi';
        watch.setAttribute('aria-label', `Rivedi ${line}`);
        watch.addEventListener('click', () => {
          replayDialog.close();
          startPlayback(file.slice(blank + 1));
        });
        const save = document.createElement('a');
        save.textContent = 'Scarica';
        save.setAttribute('aria-label', `Scarica ${line}`);
        save.download = file.slice(0, blank);
        save.href = URL.createObjectURL(new Blob([bytesOfBase64(file.slice(blank + 1))], { type: 'application/octet-stream' }));
        item.append(watch, save);
      }
      replayList.append(item);
    });
    if (lines.length === 0) {
      const item = document.createElement('li');
      item.textContent = 'Nessun risultato';
      replayList.append(item);
    }
  }

  function setUpReplays() {
    document.getElementById('item-replays').addEventListener('click', () => {
      if (!game || playback) return;
      for (const link of replayList.querySelectorAll('a[href^="blob:"]')) URL.revokeObjectURL(link.href);
      fillReplayList();
      replayDialog.showModal();
    });
    replayDialog.querySelector('.close').addEventListener('click', () => replayDialog.close());
    document.getElementById('item-open-replay').addEventListener('click', () => {
      if (game && !playback) replayFile.click();
    });
    replayFile.addEventListener('change', async () => {
      const file = replayFile.files[0];
      replayFile.value = '';
      if (file) startPlayback(base64OfBytes(new Uint8Array(await file.arrayBuffer())));
    });
    for (const button of playbackBar.querySelectorAll('[data-speed]')) {
      button.addEventListener('click', () => {
        if (!playback) return;
        playback.speed = Number(button.dataset.speed);
        for (const other of playbackBar.querySelectorAll('[data-speed]')) other.setAttribute('aria-pressed', String(other === button));
      });
    }
    document.getElementById('playback-stop').addEventListener('click', stopPlayback);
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
      screen: fn('vorbin_screen', 'string', []),
      replayFlags: fn('vorbin_replay_flags', 'string', []),
      replayLine: fn('vorbin_replay_line', 'string', ['number']),
      replayStart: fn('vorbin_replay_start', 'string', ['string']),
      replayStep: fn('vorbin_replay_step', 'number', ['number']),
      replayStop: fn('vorbin_replay_stop', null, []),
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
    layOut(JSON.parse(game.screen()));
    nameBox.maxLength = game.nameLength();
    try {
      fillAbout(JSON.parse(game.about()));
    } catch {
      // the About box stays empty rather than stopping the game
    }
    fitToWindow(); // draws the whole screen
    game.start();
    firstScreenMs = performance.now(); // from the start of navigation
    setInterval(() => (playback ? stepPlayback() : game.tick()), screen.timerMs);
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
    get playback() { return playback ? { ...playback } : null; },
    get padShown() { return getComputedStyle(document.getElementById('pad')).display !== 'none'; },
  });

  main().catch((error) => {
    console.error('Vorbin could not start:', error);
    shown.texts.message = 'Errore di avvio';
    if (screen) {
      drawAll();
    } else { // no description, so no screen to show it on
      const note = document.createElement('p');
      note.className = 'startup-error';
      note.textContent = shown.texts.message;
      document.body.append(note);
    }
  });
})();
