// What the page costs while nobody plays: Chromium's own count of the time
// its main thread worked (TaskDuration) and ran script (ScriptDuration) over
// ten idle seconds, as a share of one core, and again with a gamepad plugged
// in, which the program reads since the browser tells of no press. Reported,
// not judged: only a measurement that cannot be made fails.
import assert from "node:assert/strict";
import { test } from "node:test";

import { site } from "./harness/config.mjs";
import { useBrowser, withGame } from "./harness/browser.mjs";
import { fakeGamepad, plugIn } from "./harness/gamepad.mjs";
import { sleep } from "./harness/frames.mjs";
import { expectFrame, loadSteps } from "./harness/steps.mjs";

const DEVICES = [
  { dpi: 192, orientation: "portrait" },
  { dpi: 96, orientation: "portrait" },
  { dpi: 96, orientation: "portrait", pad: true },
];
const SETTLE_MS = 1000;
const IDLE_MS = 10000;

const fixture = useBrowser(site);

async function metrics(cdp) {
  const { metrics: list } = await cdp.send("Performance.getMetrics");
  const named = Object.fromEntries(list.map(({ name, value }) => [name, value]));
  for (const name of ["Timestamp", "TaskDuration", "ScriptDuration"])
    assert.ok(Number.isFinite(named[name]), `Chromium reports no ${name}`);
  return named;
}

const percent = (seconds, span) => `${(100 * seconds / span).toFixed(2)}%`;

for (const device of DEVICES) {
  const name = `${device.dpi} DPI${device.pad ? " with a gamepad" : ""}`;
  test(`idle CPU at ${name}`, { timeout: 60000 }, async () => {
    const steps = await loadSteps(device);
    await withGame(fixture, device, async game => {
      await expectFrame(game, steps, steps.game.start, "the first frame");
      if (device.pad)
        await plugIn(game.page);
      await sleep(SETTLE_MS);
      const cdp = await game.context.newCDPSession(game.page);
      await cdp.send("Performance.enable");
      const before = await metrics(cdp);
      await sleep(IDLE_MS);
      const after = await metrics(cdp);
      const span = after.Timestamp - before.Timestamp;
      assert.ok(span > 0, "Chromium's clock did not move");
      const task = after.TaskDuration - before.TaskDuration;
      const script = after.ScriptDuration - before.ScriptDuration;
      console.log(`idle at ${name}: ${percent(task, span)} of one core over ` +
                  `${span.toFixed(1)} s (${(task * 1000).toFixed(1)} ms of tasks, ` +
                  `${(script * 1000).toFixed(1)} ms of script)`);
      await cdp.detach();
    }, undefined, device.pad ? fakeGamepad : undefined);
  });
}
