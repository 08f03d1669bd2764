// A finger plays as the mouse does: the script's first steps, through the
// first few cards placed, tapped on a touch screen give the same frames, so
// each touch is one tap (a second one made of it would place the next card).
import { test } from "node:test";

import { fixedDealSite } from "./harness/config.mjs";
import { useBrowser, withGame } from "./harness/browser.mjs";
import { expectFrame, loadSteps, replay } from "./harness/steps.mjs";

const DEVICES = [
  { dpi: 192, orientation: "portrait" },
  { dpi: 96, orientation: "landscape" },
];
const CARDS_PLACED = 4;

const fixture = useBrowser(fixedDealSite);

// The steps through the n-th tap on a pile.
function throughPileTap(run, n) {
  let seen = 0;
  const end = run.steps.findIndex(step => step.name.startsWith("pile ") && ++seen === n);
  if (end < 0)
    throw new Error(`steps.json has fewer than ${n} taps on the piles`);
  return end + 1;
}

for (const device of DEVICES) {
  test(`touch taps place cards once each at ${device.dpi} DPI ${device.orientation}`, async () => {
    const steps = await loadSteps(device);
    const run = steps.game;
    await withGame(fixture, device, async game => {
      await expectFrame(game, steps, run.start, "the first frame");
      await replay(game, steps, run, 0, throughPileTap(run, CARDS_PLACED), { touch: true });
    }, { hasTouch: true });
  });
}
