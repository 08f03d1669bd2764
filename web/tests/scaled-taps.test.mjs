// Taps through a fractional scale land on the device pixels they cover: the
// fixed deal's menus are played at zoom 1, then each pile is tapped where the
// screen is shown at a fractional scale, on a phone by finger and in a
// desktop browser by mouse; back at zoom 1 after each tap, the screen is the
// device's, so the card went to the pile tapped.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { fixedDealSite } from "./harness/config.mjs";
import { Game, launchBrowser, zoomOneViewport } from "./harness/browser.mjs";
import { sleep } from "./harness/frames.mjs";
import { serveFolder } from "./harness/server.mjs";
import { expectFrame, loadSteps, perform, replay, stepTitle } from "./harness/steps.mjs";

const PILES = 5;
const CASES = [
  { name: "a finger on a phone", device: { dpi: 192, orientation: "portrait" }, scale: 2.625,
    viewport: { width: 412, height: 915 }, touch: true },
  { name: "the mouse in a desktop browser", device: { dpi: 192, orientation: "landscape" },
    scale: 1, viewport: { width: 1024, height: 600 }, touch: false },
];

let server;
before(async () => {
  server = await serveFolder(fixedDealSite());
});
after(() => server?.close());

// Waits until the canvas is drawn and shown at the picture for the
// viewport's fit and returns the picture's size.
async function fitted(page, screen) {
  for (let i = 0; i < 100; ++i) {
    const seen = await page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      const picture = window.Module.zelvanePicture;
      const drawn = canvas.getContext("2d").getImageData(0, 0, 1, 1).data[3] === 255;
      const shown = parseFloat(canvas.style.width) * window.devicePixelRatio;
      return drawn && Math.abs(shown - picture.width) < 0.01
        ? { width: picture.width, height: picture.height } : null;
    });
    if (seen && seen.width !== screen.width)
      return seen;
    await sleep(50);
  }
  assert.fail("the picture was never refitted to the viewport");
}

for (const { name, device, scale, viewport, touch } of CASES) {
  test(`taps through a fractional scale by ${name}`, async () => {
    const steps = await loadSteps(device);
    const run = steps.game;
    const firstPile = run.steps.findIndex(step => step.name === "pile 1");
    const screen = run.steps[firstPile];
    const browser = await launchBrowser({ scale });
    const game = await Game.open({ browser, server }, device,
                                 { deviceScaleFactor: scale, isMobile: touch, hasTouch: touch });
    try {
      await expectFrame(game, steps, run.start, "the first frame");
      await replay(game, steps, run, 0, firstPile, { touch });
      for (let i = firstPile; i < firstPile + PILES; ++i) {
        const step = run.steps[i];
        await game.page.setViewportSize(viewport);
        const picture = await fitted(game.page, screen);
        const zoom = picture.width / screen.width;
        assert.ok(!Number.isInteger(zoom) && zoom > 1,
                  `the screen is shown ${zoom} times in ${viewport.width} x ${viewport.height}`);
        await perform(game.page, steps, step, { touch });
        await game.page.setViewportSize(zoomOneViewport(device.dpi, scale));
        await expectFrame(game, steps, step,
                          `${stepTitle(step, i)} tapped at ${zoom.toFixed(3)} times`);
      }
      game.assertNoProblems();
    } finally {
      await game.close();
      await browser.close();
    }
  });
}
