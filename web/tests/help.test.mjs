// The toolbar's help button opens the help page at its contents in a new
// tab, and the game's screen stays as it was. The page is the browser's: it
// tells of the address's options, the browser's storage and keys, not of the
// desktop's files and command line.
import assert from "node:assert/strict";
import { test } from "node:test";

import { site } from "./harness/config.mjs";
import { useBrowser, withGame } from "./harness/browser.mjs";
import { expectFrame, loadSteps, perform, stepNamed } from "./harness/steps.mjs";

const DEVICES = [
  { dpi: 192, orientation: "portrait" },
  { dpi: 96, orientation: "landscape" },
];

const fixture = useBrowser(site);

for (const device of DEVICES) {
  test(`the help button opens the help page at ${device.dpi} DPI ${device.orientation}`,
       async () => {
    const steps = await loadSteps(device);
    const help = stepNamed(steps.reload, "Help");
    await withGame(fixture, device, async game => {
      await expectFrame(game, steps, steps.reload.start, "the first frame");
      const [tab] = await Promise.all([game.context.waitForEvent("page"),
                                       perform(game.page, steps, help)]);
      await tab.waitForLoadState();
      assert.ok(tab.url().endsWith("/zelvane.htm#Main_Contents"), `the tab shows ${tab.url()}`);
      assert.notEqual(await tab.title(), "", "the help page has no title: did it load?");
      const text = await tab.evaluate(() => document.body.innerText);
      for (const browsers of ["?dpi=96", "?orientation=landscape", "browser's storage", "F4"])
        assert.ok(text.includes(browsers), `the help speaks of ${browsers}`);
      for (const desktops of ["XDG_DATA_HOME", "--zoom", "--dpi", "Ctrl+Q"])
        assert.ok(!text.includes(desktops), `the help speaks of the desktop's ${desktops}`);
      await expectFrame(game, steps, help, "the screen after the help button");
    });
  });
}
