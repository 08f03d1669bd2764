// On a phone the device stands as the phone stands: it starts upright in an
// upright phone and turns when the phone turns, the canvas then filling the
// new viewport at the largest whole zoom of the phone's own pixels. An
// address that chooses the orientation keeps it.
import assert from "node:assert/strict";
import { test } from "node:test";

import { site } from "./harness/config.mjs";
import { useBrowser, withGame } from "./harness/browser.mjs";
import { sleep } from "./harness/frames.mjs";

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true,
                isMobile: true };
const TURNED = { width: 844, height: 390 };
const fixture = useBrowser(site);

// Waits until the canvas has `expected` pixels and size on the page:
// "width height css-width css-height".
async function expectShown(game, expected, what) {
  const shown = () => game.page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    return [canvas.width, canvas.height, canvas.style.width, canvas.style.height].join(" ");
  });
  const deadline = Date.now() + 5000;
  let now = await shown();
  while (now !== expected && Date.now() < deadline) {
    await sleep(50);
    now = await shown();
  }
  assert.equal(now, expected, what);
}

test("the device turns with the phone", async () => {
  await withGame(fixture, { dpi: 192 }, async game => {
    // 192 DPI upright: 390 x 844 points of 3 pixels hold the screen twice.
    await expectShown(game, "480 640 320px 426.667px", "upright at the start");
    await game.page.setViewportSize(TURNED);
    await expectShown(game, "640 480 426.667px 320px", "turned with the phone");
    await game.page.setViewportSize(PHONE.viewport);
    await expectShown(game, "480 640 320px 426.667px", "upright again");
  }, PHONE);
});

test("an address that chooses the orientation keeps it when the phone turns", async () => {
  await withGame(fixture, { dpi: 192, orientation: "portrait" }, async game => {
    await expectShown(game, "480 640 320px 426.667px", "upright at the start");
    await game.page.setViewportSize(TURNED);
    // Upright in a turned phone: 1170 pixels high hold the screen once.
    await expectShown(game, "480 640 160px 213.333px", "still upright");
  }, PHONE);
});
