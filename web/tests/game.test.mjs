// The fixed deal played as web_frames played it, with the mouse: every step
// gives the device's frame after it, through Game Over and the new high
// score; F4 then turns the canvas; and after a reload of the page (the
// browser's storage kept) Options > Show High Score shows the score again.
import assert from "node:assert/strict";
import { test } from "node:test";

import { fixedDealSite } from "./harness/config.mjs";
import { useBrowser, withGame } from "./harness/browser.mjs";
import { expectFrame, loadSteps, replay, stepNamed } from "./harness/steps.mjs";
import { HIGH_SCORE, waitForStored } from "./harness/storage.mjs";

const DEVICES = [
  { dpi: 192, orientation: "portrait" },
  { dpi: 96, orientation: "landscape" },
];

const fixture = useBrowser(fixedDealSite);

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
        await waitForStored(game.page, HIGH_SCORE, `${steps.highScore}\n`);
        await game.reload();
        await expectFrame(game, steps, reload.start, "the first frame after the reload");
        await replay(game, steps, reload, 0, reload.highScoreShown + 1);
      });
    });
  });
}
