// The page's first frame is the device's first frame, pixel for pixel, for
// each density and orientation the address can ask for.
import { test } from "node:test";

import { site } from "./harness/config.mjs";
import { useBrowser, withGame } from "./harness/browser.mjs";
import { expectFrame, loadSteps } from "./harness/steps.mjs";

const DEVICES = [
  { dpi: 192, orientation: "portrait" },
  { dpi: 192, orientation: "landscape" },
  { dpi: 96, orientation: "portrait" },
  { dpi: 96, orientation: "landscape" },
];

const fixture = useBrowser(site);

for (const device of DEVICES) {
  test(`the first frame at ${device.dpi} DPI ${device.orientation}`, async () => {
    const steps = await loadSteps(device);
    await withGame(fixture, device, game =>
      expectFrame(game, steps, steps.game.start, "the first frame"));
  });
}
