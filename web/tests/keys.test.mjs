// The browser's keys stay the browser's: reload, the address bar, tabs, Tab
// and every key the game does not use reach the browser uncancelled, while
// the game's own keys act in the game, and only there; F10, the arrows and
// Enter work its menus.
import assert from "node:assert/strict";
import { test } from "node:test";

import { site } from "./harness/config.mjs";
import { useBrowser, withGame } from "./harness/browser.mjs";

const fixture = useBrowser(site);

const BROWSER_KEYS = ["F5", "Control+r", "Control+l", "Control+t", "Control+w", "Tab",
                      "Control+Tab", "F11", "Control+Equal", "Alt+F4", "a", "6", "Backspace"];
// F10 takes the menu bar, and Escape lets it go.
const GAME_KEYS = ["1", "5", "Numpad3", "ArrowLeft", "ArrowRight", "Enter", "Space", "F2",
                   "F4", "Control+n", "F10", "Escape"];

// Every key event the page sees, watched before the page's own listeners;
// whether it was cancelled is read once it has been dispatched.
function watchKeys() {
  window.seenKeys = [];
  for (const type of ["keydown", "keyup"])
    window.addEventListener(type, event => window.seenKeys.push(event), { capture: true });
}

// For each key, whether its presses were cancelled (each of its events).
async function cancelled(page, keys) {
  const result = {};
  for (const key of keys) {
    await page.evaluate(() => { window.seenKeys.length = 0; });
    await page.focus("#canvas");
    await page.keyboard.press(key);
    result[key] = await page.evaluate(() => {
      const own = window.seenKeys.filter(event => !/^(Control|Alt|Shift)/.test(event.code));
      return own.length > 0 && own.every(event => event.defaultPrevented);
    });
  }
  return result;
}

const canvasPicture = page => page.evaluate(() => document.getElementById("canvas").toDataURL());

test("the browser's keys are not cancelled; the game's act in the game", async () => {
  await withGame(fixture, { dpi: 96, orientation: "portrait" }, async game => {
    const browserKeys = await cancelled(game.page, BROWSER_KEYS);
    assert.deepEqual(browserKeys, Object.fromEntries(BROWSER_KEYS.map(key => [key, false])),
                     "no key of the browser's is cancelled");
    const gameKeys = await cancelled(game.page, GAME_KEYS);
    assert.deepEqual(gameKeys, Object.fromEntries(GAME_KEYS.map(key => [key, true])),
                     "every key of the game's is the game's alone");

    // F2 deals a new game (the keys above played on the last), and a digit
    // places its card.
    const played = await canvasPicture(game.page);
    await game.page.keyboard.press("F2");
    await game.page.waitForFunction(before =>
      document.getElementById("canvas").toDataURL() !== before, played);
    const dealt = await canvasPicture(game.page);
    await game.page.keyboard.press("3");
    await game.page.waitForFunction(before =>
      document.getElementById("canvas").toDataURL() !== before, dealt);
  }, { serviceWorkers: "block" }, watchKeys);
});

test("F10, the arrows and Enter reach About, which a screen reader hears", async () => {
  await withGame(fixture, { dpi: 96, orientation: "portrait" }, async game => {
    await game.page.focus("#canvas");
    for (const key of ["F10", "ArrowRight", "ArrowDown", "ArrowDown", "ArrowDown", "ArrowDown",
                       "Enter"])
      await game.page.keyboard.press(key);
    await game.page.waitForFunction(() =>
      document.getElementById("spoken").textContent.includes("Version"));
    // The live region keeps the last few texts: the item chosen, then the alert.
    const said = await game.page.evaluate(() =>
      [...document.getElementById("spoken").childNodes].map(node => node.textContent));
    assert.deepEqual(said.slice(-2).map(text => text.split(".")[0]), ["About", "Zelvane 21"]);
  }, { serviceWorkers: "block" });
});
