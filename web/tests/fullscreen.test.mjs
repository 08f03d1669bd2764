// The page's fullscreen button: offered on touch screens and small windows
// where the browser has the Fullscreen API, never over the game's screen
// there, a real button reached by Tab; a tap or Enter makes the page
// fullscreen, the button then goes and the canvas refits to the room
// fullscreen gives, and all comes back when fullscreen ends. Headless
// Chromium enters the API's fullscreen without growing its window, so the
// tests grow the viewport as a phone's browser does when it hides its bars.
import assert from "node:assert/strict";
import { test } from "node:test";

import { site } from "./harness/config.mjs";
import { useRooms } from "./harness/browser.mjs";
import { sleep } from "./harness/frames.mjs";

const PHONE = { scale: 2.625, touch: true, viewport: { width: 915, height: 356 } };
// The same phone fullscreen: its address bar gone.
const PHONE_FULLSCREEN = { width: 915, height: 412 };
const SMALL_WINDOW = { scale: 1, touch: false, viewport: { width: 1024, height: 600 } };
const LARGE_WINDOW = { scale: 1, touch: false, viewport: { width: 1920, height: 1080 } };

const { open } = useRooms(site);

// In the page: the picture the canvas is shown at once drawn, the button's
// box and whether it is shown, whether the page is fullscreen, and which
// element has focus.
function state() {
  const canvas = document.getElementById("canvas");
  const button = document.getElementById("fullscreen");
  const picture = window.Module.zelvanePicture;
  const box = element => {
    const { left, top, right, bottom } = element.getBoundingClientRect();
    return { left, top, right, bottom };
  };
  return {
    picture: canvas.getContext("2d").getImageData(0, 0, 1, 1).data[3] === 255 && picture
      ? `${picture.width} x ${picture.height}` : null,
    canvasBox: box(canvas),
    button: getComputedStyle(button).display !== "none",
    buttonBox: box(button),
    fullscreen: document.fullscreenElement === document.documentElement,
    focus: document.activeElement?.id || document.activeElement?.tagName,
  };
}

// Waits until `check` holds of the page's state; returns that state.
async function until(game, check, what) {
  const deadline = Date.now() + 5000;
  let now = await game.page.evaluate(state);
  while (!check(now) && Date.now() < deadline) {
    await sleep(50);
    now = await game.page.evaluate(state);
  }
  assert.ok(check(now), `${what}: ${JSON.stringify(now)}`);
  return now;
}

const apart = (a, b) =>
  a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;

test("the button is offered where it helps and the browser can", async t => {
  const hideApi = () =>
    Object.defineProperty(Document.prototype, "fullscreenEnabled", { get: () => false });
  for (const [name, room, initScript, offered] of [
    ["on a phone", PHONE, null, true],
    ["in a small window", SMALL_WINDOW, null, true],
    ["not in a large window", LARGE_WINDOW, null, false],
    ["not without the Fullscreen API", PHONE, hideApi, false],
  ]) {
    await t.test(name, async () => {
      const game = await open(room, initScript);
      try {
        const now = await until(game, s => s.picture, "the screen is drawn");
        assert.equal(now.button, offered, "the button shown");
        if (offered) {
          assert.ok(apart(now.buttonBox, now.canvasBox), "the button lies over the screen");
          assert.equal(await game.page.getByRole("button", { name: "Fullscreen" }).count(), 1);
        }
        game.assertNoProblems();
      } finally {
        await game.close();
      }
    });
  }
});

test("a tap on the button makes the page fullscreen and the screen refits", async () => {
  const game = await open(PHONE);
  try {
    await until(game, s => s.picture === "1240 x 930" && s.button,
                "the screen beside the address bar");
    await game.page.getByRole("button", { name: "Fullscreen" }).tap();
    await until(game, s => s.fullscreen && !s.button && s.focus === "canvas",
                "fullscreen, without the button, the canvas keeping the focus");
    await game.page.setViewportSize(PHONE_FULLSCREEN);
    await until(game, s => s.picture === "1440 x 1080", "the screen refitted to the whole screen");
    // Escape and the browser's own gestures end it as this does; a script cannot make them.
    await game.page.evaluate(() => document.exitFullscreen());
    await game.page.setViewportSize(PHONE.viewport);
    await until(game, s => !s.fullscreen && s.button && s.picture === "1240 x 930",
                "out of fullscreen, the button and the first fit back");
    game.assertNoProblems();
  } finally {
    await game.close();
  }
});

test("Tab reaches the button and Enter makes the page fullscreen", async () => {
  const game = await open(SMALL_WINDOW);
  try {
    const { canvasBox: box } = await until(game, s => s.picture && s.focus === "canvas",
                                           "the screen drawn and focused");
    await game.page.keyboard.press("Tab");
    await until(game, s => s.focus === "fullscreen", "Tab moved the focus to the button");
    // A click on the board gives the game its keys back: Enter and Space
    // are the button's only while it has the focus.
    await game.page.mouse.click((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    await until(game, s => s.focus === "canvas", "the click on the screen focused it");
    await game.page.keyboard.press("Tab");
    await until(game, s => s.focus === "fullscreen", "Tab moved the focus to the button again");
    await game.page.keyboard.press("Enter");
    await until(game, s => s.fullscreen && !s.button, "fullscreen, without the button");
    game.assertNoProblems();
  } finally {
    await game.close();
  }
});
