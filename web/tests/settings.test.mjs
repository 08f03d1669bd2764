// The window's settings live in the browser's storage as the high score does:
// a device the player turned with F4 opens turned after a reload, when
// the page's address does not choose the orientation itself.
import assert from "node:assert/strict";
import { test } from "node:test";

import { site } from "./harness/config.mjs";
import { useBrowser, withGame } from "./harness/browser.mjs";
import { sleep } from "./harness/frames.mjs";

const RELOADS = 20;
const fixture = useBrowser(site);

const UPRIGHT = { width: 480, height: 640 };
const TURNED = { width: 640, height: 480 };
const same = (a, b) => a.width === b.width && a.height === b.height;

// The canvas's size once the program has sized it to one of `sizes`.
async function settledCanvas(game, sizes) {
  for (let i = 0; i < 100; ++i) {
    const size = await game.canvasSize();
    if (sizes.some(s => same(s, size)))
      return size;
    await sleep(50);
  }
  return game.canvasSize();
}

test("a turned device stays turned after a reload", async () => {
  await withGame(fixture, { dpi: 192 }, async game => {
    assert.deepEqual(await settledCanvas(game, [UPRIGHT]), UPRIGHT, "the first start stands upright");
    await game.page.keyboard.press("F4");
    assert.deepEqual(await settledCanvas(game, [TURNED]), TURNED, "F4 turns the canvas");
    // The write to the storage finishes after the turn: a reload too soon
    // may find the old settings, so it is tried again for a while.
    for (let i = 0; i < RELOADS; ++i) {
      await sleep(100);
      await game.reload();
      if (same(await settledCanvas(game, [UPRIGHT, TURNED]), TURNED))
        return;
    }
    assert.fail("the reloaded page stands upright again: the turn was not kept");
  });
});
