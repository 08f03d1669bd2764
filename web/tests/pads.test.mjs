// A gamepad in the browser, through SDL's joystick driver over the Gamepad
// API: a pad plugged in while the game runs plays it as on a desktop (Start
// deals, the D-pad moves the frame and a held arrow repeats, A places, Y
// turns the device), and plugged in again after it was unplugged it plays
// on. The page's navigator.getGamepads is a fake one here
// (harness/gamepad.mjs).
import { test } from "node:test";

import { fixedDealSite } from "./harness/config.mjs";
import { useBrowser, withGame } from "./harness/browser.mjs";
import { fakeGamepad, plugIn, releaseRead } from "./harness/gamepad.mjs";

const fixture = useBrowser(fixedDealSite);

// The standard mapping's buttons.
const A = 0;
const Y = 3;
const START = 9;
const LEFT = 14;
const RIGHT = 15;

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

// Presses `button` until the program has said what matches `heard`, and
// waits until it has read the button go up.
async function tap(page, button, heard) {
  await page.evaluate(([b, pattern]) => window.testPad.pressUntilSaid(b, pattern),
                      [button, heard.source]);
  await hear(page, heard, `button ${button}`);
  await releaseRead(page);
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
    await releaseRead(page);

    const portrait = await game.canvasSize();
    await page.evaluate(b => window.testPad.set(b, true), Y);
    await page.waitForFunction(({ width, height }) => {
      const canvas = document.getElementById("canvas");
      return canvas.width === height && canvas.height === width;
    }, portrait, { timeout: 5000 });
    await page.evaluate(b => window.testPad.set(b, false), Y);
    await releaseRead(page);

    await page.evaluate(() => window.testPad.unplug());
    await plugIn(page);
    await tap(page, LEFT, /^Pile 4 selected: 0\.$/);
  }, { serviceWorkers: "block" }, fakeGamepad);
});
