// A gamepad in the browser, through SDL's joystick driver over the Gamepad
// API: a pad plugged in while the game runs plays it as on a desktop (Start
// deals, the D-pad moves the frame and a held arrow repeats, A places, Y
// turns the device), and plugged in again after it was unplugged it plays
// on. The page's navigator.getGamepads is a fake one here, with the
// gamepadconnected and gamepaddisconnected events a browser sends; the
// program learns of a press only by reading the pad, as a browser's pads
// tell of nothing else.
import assert from "node:assert/strict";
import { test } from "node:test";

import { fixedDealSite } from "./harness/config.mjs";
import { useBrowser, withGame } from "./harness/browser.mjs";

const fixture = useBrowser(fixedDealSite);

// The standard mapping's buttons.
const A = 0;
const Y = 3;
const START = 9;
const LEFT = 14;
const RIGHT = 15;

// Runs in the page before its own scripts: one standard gamepad, which the
// test plugs in, presses and unplugs through window.testPad. It counts the
// program's readings since it was plugged in, and a button tapped is down
// for exactly one reading, however slow the test.
function fakeGamepad() {
  const slots = [null, null, null, null];
  const released = () => ({ pressed: false, touched: false, value: 0 });
  const pad = { id: "Zelvane test pad", index: 0, mapping: "standard", connected: false,
                timestamp: 0, axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, released) };
  const tell = type => {
    const event = new Event(type);
    event.gamepad = pad;
    window.dispatchEvent(event);
  };
  // A button tapped, down until the program has read it once.
  let tapped = null;
  let readingsOfTap = 0;
  const testPad = {
    readings: 0,
    plug() {
      this.readings = 0;
      pad.connected = true;
      pad.timestamp++;
      slots[0] = pad;
      tell("gamepadconnected");
    },
    unplug() {
      pad.connected = false;
      slots[0] = null;
      tell("gamepaddisconnected");
    },
    set(button, down) {
      pad.buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
      pad.timestamp++;
    },
    tap(button) {
      this.set(button, true);
      tapped = button;
      readingsOfTap = 0;
    },
    // Whether the program is yet to read a tap's release.
    get tapping() {
      return tapped !== null;
    },
  };
  const getGamepads = () => {
    testPad.readings++;
    if (tapped !== null && readingsOfTap++ === 1) {
      testPad.set(tapped, false);
      tapped = null;
    }
    return slots;
  };
  Object.defineProperty(navigator, "getGamepads", { value: getGamepads, configurable: true });
  window.testPad = testPad;
}

// Plugs the pad in and waits until the program reads it: as with a real
// pad, a button already held when the program opens it counts for nothing.
async function plugIn(page) {
  await page.evaluate(() => window.testPad.plug());
  await page.waitForFunction(() => window.testPad.readings >= 2, null, { timeout: 5000 });
}

// What the program said last to a screen reader.
const lastSaid = page => page.evaluate(() =>
  document.getElementById("spoken").lastElementChild?.textContent ?? "");

// Waits until the program has said what matches `heard`.
async function hear(page, heard, what) {
  try {
    await page.waitForFunction(pattern =>
      new RegExp(pattern).test(document.getElementById("spoken").lastElementChild?.textContent),
      heard.source, { timeout: 5000 });
  } catch (error) {
    throw new Error(`${what}: the last words were "${await lastSaid(page)}", not ${heard}`,
                    { cause: error });
  }
}

// Taps `button`, and waits until the program has read it go up and said
// what matches `heard`.
async function tap(page, button, heard) {
  await page.evaluate(b => window.testPad.tap(b), button);
  await page.waitForFunction(() => !window.testPad.tapping, null, { timeout: 5000 });
  await hear(page, heard, `button ${button}`);
}

test("a gamepad plugged in plays the game", async () => {
  await withGame(fixture, { dpi: 96, orientation: "portrait" }, async game => {
    const { page } = game;
    await plugIn(page);
    await tap(page, START, /Score: 0\. Cards Left: 51\.$/);
    await tap(page, RIGHT, /^Pile 1 selected: 0\.$/);
    await tap(page, RIGHT, /^Pile 2 selected: 0\.$/);
    await tap(page, A, /Pile 2: \d+\. .+ in hand\./);
    // Held, the arrow repeats to the last pile.
    await page.evaluate(b => window.testPad.set(b, true), RIGHT);
    await hear(page, /^Pile 5 selected: 0\.$/, "Right held");
    await page.evaluate(b => window.testPad.set(b, false), RIGHT);

    const portrait = await game.canvasSize();
    await page.evaluate(b => window.testPad.tap(b), Y);
    await page.waitForFunction(() => !window.testPad.tapping, null, { timeout: 5000 });
    await page.waitForFunction(({ width, height }) => {
      const canvas = document.getElementById("canvas");
      return canvas.width === height && canvas.height === width;
    }, portrait, { timeout: 5000 });

    await page.evaluate(() => window.testPad.unplug());
    await plugIn(page);
    await tap(page, LEFT, /^Pile 4 selected: 0\.$/);
  }, { serviceWorkers: "block" }, fakeGamepad);
});
