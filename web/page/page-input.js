// The page's input as the module polls it: held keys, the touch pad and the gamepad, each as
// the mask bits the screen description names (its inputMask: left, right, up, down, fire).
// A key that gives a command now (page-commands.js asks the module) gives only that.
import { giveKey } from './page-commands.js';

// Which control each key and each pad button is; its bit comes from the description.
const KEY_CONTROLS = { ArrowLeft: 'left', ArrowRight: 'right', ArrowUp: 'up', ArrowDown: 'down', ControlLeft: 'fire' };

let bits = {}; // control name -> mask bit; none until the description has come
let keysDown = 0;
let padHeld = 0;
let padTapped = 0; // a tap on the pad may be shorter than a player step: it counts until the next poll
let joystick = false;
// Set by the page: a dialog has the keys.
let dialogOpen = () => false;

export function useMask(inputMask) {
  bits = { ...inputMask };
}

export function setJoystick(on) {
  joystick = on;
}

export function releaseKeys() {
  keysDown = 0;
}

// A key that gives a command: the module says which (P pauses and goes on, the Pause key only
// pauses, Space pauses a recording and lets it go on, ...), unless a dialog or the menus have
// the keys. `outOfSight()` runs when the page is hidden or loses the focus: the game or the
// recording pauses, and only the player lets it go on.
export function setUpKeys(isDialogOpen, outOfSight) {
  dialogOpen = isDialogOpen;
  window.addEventListener('keydown', (event) => {
    const inMenus = event.target.closest && event.target.closest('#menubar');
    const plain = !event.altKey && !event.ctrlKey && !event.metaKey;
    if (!dialogOpen() && !inMenus && plain && giveKey(event)) {
      event.preventDefault(); // no scrolling, and Space does not press the focused button too
      return;
    }
    const bit = bits[KEY_CONTROLS[event.code]];
    if (bit === undefined || dialogOpen()) return;
    keysDown |= bit;
    if (bit !== bits.fire) event.preventDefault(); // no page scrolling
  });
  window.addEventListener('keyup', (event) => {
    const bit = bits[KEY_CONTROLS[event.code]];
    if (bit !== undefined) keysDown &= ~bit;
  });
  // Keys count only while the page has the focus: a key released elsewhere never reports its
  // key-up here.
  window.addEventListener('blur', () => {
    releaseKeys();
    outOfSight();
  });
  document.addEventListener('visibilitychange', () => {
    if (!document.hidden) return;
    releaseKeys();
    outOfSight();
  });
}

// The touch pad shows on a touch screen, from its first touch on; `shown` then makes room.
// Its "Pausa" and "Continua" buttons give their commands as every element does.
export function setUpPad(shown) {
  const isTouch = () => navigator.maxTouchPoints > 0 || window.matchMedia('(any-pointer: coarse)').matches;
  const showPad = () => {
    if (document.body.classList.contains('touch')) return;
    document.body.classList.add('touch');
    shown();
  };
  if (isTouch()) showPad();
  window.addEventListener('touchstart', showPad, { passive: true });
  for (const button of document.querySelectorAll('#pad button[data-control]')) {
    const bit = () => bits[button.dataset.control] || 0;
    const release = () => {
      padHeld &= ~bit();
      button.classList.remove('held');
    };
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      if (button.setPointerCapture) button.setPointerCapture(event.pointerId);
      padHeld |= bit();
      padTapped |= bit();
      button.classList.add('held');
    });
    button.addEventListener('pointerup', release);
    button.addEventListener('pointercancel', release);
    button.addEventListener('lostpointercapture', release);
    button.addEventListener('contextmenu', (event) => event.preventDefault());
  }
}

export const keys = () => (dialogOpen() ? 0 : keysDown);

export function pad() {
  const held = padHeld | padTapped;
  padTapped = 0;
  return held;
}

export function gamepad() {
  if (!joystick || !navigator.getGamepads) return null;
  const found = Array.from(navigator.getGamepads()).find((p) => p && p.connected);
  if (!found) return null;
  // The d-pad (buttons 12 to 15 of the standard layout) counts as the stick pushed fully in
  // its direction; every other button is a plain button.
  const pressed = (i) => Boolean(found.buttons[i] && found.buttons[i].pressed);
  let x = found.axes[0] || 0;
  let y = found.axes[1] || 0;
  const standard = found.mapping === 'standard';
  if (standard && pressed(14)) x = -1;
  if (standard && pressed(15)) x = 1;
  if (standard && pressed(12)) y = -1;
  if (standard && pressed(13)) y = 1;
  let buttons = 0;
  found.buttons.forEach((button, i) => {
    const dpad = standard && i >= 12 && i <= 15;
    if (button.pressed && !dpad && i < 31) buttons |= 1 << i;
  });
  return { connected: true, x, y, buttons };
}
