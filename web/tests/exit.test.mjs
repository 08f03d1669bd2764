// File > Exit ends the program: the page says it has ended, offers one
// "Play again", and from its start to its end it showed no page error and no
// console error.
import assert from "node:assert/strict";
import { test } from "node:test";

import { site } from "./harness/config.mjs";
import { useBrowser, withGame } from "./harness/browser.mjs";
import { expectFrame, loadSteps, perform, stepNamed } from "./harness/steps.mjs";

const DEVICES = [
  { dpi: 192, orientation: "portrait" },
  { dpi: 96, orientation: "portrait" },
];

const fixture = useBrowser(site);

for (const device of DEVICES) {
  test(`File > Exit ends the page at ${device.dpi} DPI`, async () => {
    const steps = await loadSteps(device);
    const file = stepNamed(steps.reload, "File");
    await withGame(fixture, device, async game => {
      await expectFrame(game, steps, steps.reload.start, "the first frame");
      await perform(game.page, steps, file);
      await expectFrame(game, steps, file, "the File menu");
      await perform(game.page, steps, stepNamed(steps.reload, "Exit"));
      await game.waitForState("ended");
      assert.deepEqual(await game.page.evaluate(() => ({
        text: document.getElementById("message").textContent,
        buttons: [...document.querySelectorAll("#status button")].map(b => b.textContent),
      })), { text: "The game has ended.", buttons: ["Play again"] });
    });
  });
}
