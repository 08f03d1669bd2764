// The fixed deal played as web_frames played it, with the mouse: every step
// gives the device's frame after it, through Game Over and the new high
// score; F4 then turns the canvas; and after a reload of the page (the
// browser's storage kept) Options > Show High Score shows the score again.
import assert from "node:assert/strict";
import { test } from "node:test";

import { fixedDealSite } from "./harness/config.mjs";
import { useBrowser, withGame } from "./harness/browser.mjs";
import { sleep } from "./harness/frames.mjs";
import { expectFrame, loadSteps, replay, stepNamed } from "./harness/steps.mjs";

const DEVICES = [
  { dpi: 192, orientation: "portrait" },
  { dpi: 96, orientation: "landscape" },
];
const STORAGE_TIMEOUT_MS = 5000;

const fixture = useBrowser(fixedDealSite);

// In the page: the high score file as the browser's storage holds it (the
// file system's IndexedDB store), or null while it holds none.
async function storedHighScore() {
  const request = r => new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
  for (const { name } of await indexedDB.databases()) {
    const db = await request(indexedDB.open(name));
    try {
      if (!db.objectStoreNames.contains("FILE_DATA"))
        continue;
      const store = db.transaction("FILE_DATA").objectStore("FILE_DATA");
      const key = (await request(store.getAllKeys()))
        .find(k => String(k).endsWith("/zelvane21/highscore"));
      if (key !== undefined)
        return new TextDecoder().decode((await request(store.get(key))).contents).trim();
    } finally {
      db.close();
    }
  }
  return null;
}

async function waitForStoredHighScore(page, score) {
  const deadline = Date.now() + STORAGE_TIMEOUT_MS;
  let stored = await page.evaluate(storedHighScore);
  while (stored !== String(score)) {
    if (Date.now() >= deadline)
      assert.fail(`the browser's storage holds the high score ${stored}, not ${score}`);
    await sleep(100);
    stored = await page.evaluate(storedHighScore);
  }
}

for (const device of DEVICES) {
  test(`the fixed deal at ${device.dpi} DPI ${device.orientation}`, async t => {
    const steps = await loadSteps(device);
    const { game: run, reload } = steps;
    const turn = run.steps.indexOf(stepNamed(run, "turn"));
    await withGame(fixture, device, async game => {
      await t.test("each step to Game Over and the new high score gives its frame", async () => {
        await expectFrame(game, steps, run.start, "the first frame");
        await replay(game, steps, run, 0, turn);
      });

      await t.test("F4 turns the canvas and the screen", async () => {
        const before = await game.canvasSize();
        await replay(game, steps, run, turn, turn + 1);
        assert.deepEqual(await game.canvasSize(), { width: before.height, height: before.width });
      });

      await t.test("the high score survives a reload of the page", async () => {
        await waitForStoredHighScore(game.page, steps.highScore);
        await game.reload();
        await expectFrame(game, steps, reload.start, "the first frame after the reload");
        await replay(game, steps, reload, 0, reload.highScoreShown + 1);
      });
    });
  });
}
