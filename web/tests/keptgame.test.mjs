// The game in progress survives the page: reloaded mid-game (the page left,
// as F5 leaves it), or hidden first as a phone hides a tab it may discard,
// the page comes back to the board as it was, frame for frame; after
// File > Exit, or hidden after Game Over, a reload starts with an empty board,
// as it does from a kept game damaged in the browser's storage.
import { test } from "node:test";

import { fixedDealSite } from "./harness/config.mjs";
import { useBrowser, withGame } from "./harness/browser.mjs";
import { sleep } from "./harness/frames.mjs";
import { expectFrame, loadSteps, midGame, perform, replay, stepNamed } from "./harness/steps.mjs";
import { KEPT_GAME, putStored, storedFiles, waitForStored } from "./harness/storage.mjs";

// The browser's storage is written after the program's call returns, in a
// few milliseconds; a reload waits this long for it.
const STORAGE_MS = 1000;

const DEVICES = [
  { dpi: 192, orientation: "portrait" },
  { dpi: 96, orientation: "landscape" },
];

const fixture = useBrowser(fixedDealSite);

// The page hidden and shown again, as the browser tells it; headless
// Chromium never hides a page of its own accord.
async function hideAndShow(page) {
  await page.evaluate(() => {
    for (const state of ["hidden", "visible"]) {
      Object.defineProperty(document, "visibilityState", { value: state, configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }
    delete document.visibilityState;
  });
}

async function reloadOnceStored(game) {
  await sleep(STORAGE_MS);
  await game.reload();
}

// Plays the game to a step mid-game, hides the page (unless `left` alone
// keeps the game), reloads it and expects that step's frame again.
async function reloadMidGame(game, steps, { left = false } = {}) {
  const { game: run } = steps;
  const at = midGame(run);
  await expectFrame(game, steps, run.start, "the first frame");
  await replay(game, steps, run, 0, at + 1);
  if (left) {
    await game.reload();
  } else {
    await hideAndShow(game.page);
    await reloadOnceStored(game);
  }
  await expectFrame(game, steps, run.steps[at], "the board after the reload");
}

for (const device of DEVICES) {
  const where = `at ${device.dpi} DPI ${device.orientation}`;

  test(`a reload mid-game comes back to the same board ${where}`, async () => {
    const steps = await loadSteps(device);
    await withGame(fixture, device, game => reloadMidGame(game, steps, { left: true }));
  });

  test(`hidden mid-game and reloaded, it comes back to the same board ${where}`, async () => {
    const steps = await loadSteps(device);
    await withGame(fixture, device, game => reloadMidGame(game, steps));
  });

  test(`after File > Exit a reload starts with an empty board ${where}`, async () => {
    const steps = await loadSteps(device);
    await withGame(fixture, device, async game => {
      await reloadMidGame(game, steps);
      await perform(game.page, steps, stepNamed(steps.reload, "File"));
      await perform(game.page, steps, stepNamed(steps.reload, "Exit"));
      await game.waitForState("ended");
      await reloadOnceStored(game);
      await expectFrame(game, steps, steps.game.start, "the first frame after the reload");
    });
  });

  // The game taken up deals nothing, so New Game deals again what the
  // recorded New Game dealt, and the game plays to its end as recorded.
  test(`hidden after Game Over, a reload starts with an empty board ${where}`, async () => {
    const steps = await loadSteps(device);
    const { game: run } = steps;
    await withGame(fixture, device, async game => {
      await reloadMidGame(game, steps);
      const newGame = run.steps.indexOf(stepNamed(run, "New Game"));
      const end = run.steps.indexOf(stepNamed(run, "turn"));
      await replay(game, steps, run, newGame, end);
      await hideAndShow(game.page);
      await reloadOnceStored(game);
      await expectFrame(game, steps, run.start, "the first frame after the reload");
    });
  });

  test(`a damaged kept game starts an empty board, and is dropped ${where}`, async () => {
    const steps = await loadSteps(device);
    await withGame(fixture, device, async game => {
      await reloadMidGame(game, steps, { left: true });
      const kept = (await storedFiles(game.page))[KEPT_GAME];
      // Cut short in the middle of its deck line, as a write cut off would
      // leave it; read by a page opened beside, since a page left keeps its
      // game again.
      await putStored(game.page, KEPT_GAME, kept.slice(0, kept.indexOf("deck ") + 20));
      const beside = await game.openBeside();
      try {
        await expectFrame(beside, steps, steps.game.start, "the first frame beside");
        await waitForStored(beside.page, KEPT_GAME, undefined);
        beside.assertNoProblems();
      } finally {
        await beside.page.close();
      }
    });
  });
}
