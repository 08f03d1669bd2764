// The page under its own Content-Security-Policy sent as a header, as the
// README asks a server to: it loads, plays, registers its worker and opens
// its help with no violation reported and no error.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";

import { site } from "./harness/config.mjs";
import { Game, launchBrowser } from "./harness/browser.mjs";
import { serveFolder } from "./harness/server.mjs";

function recordViolations() {
  window.violations = [];
  document.addEventListener("securitypolicyviolation", event =>
    window.violations.push(`${event.effectiveDirective}: ${event.blockedURI}`));
}

test("the page under its policy as a header reports no violation", async () => {
  const page = fs.readFileSync(path.join(site(), "index.html"), "utf8");
  const policy = /<meta http-equiv="Content-Security-Policy" content="([^"]+)">/.exec(page)?.[1];
  assert.ok(policy, "the page carries its policy");
  assert.doesNotMatch(policy, /unsafe-inline|'unsafe-eval'/);
  const server = await serveFolder(site(), {
    headers: file => (file === "index.html" || file === "sw.js")
      ? { "Content-Security-Policy": policy } : {},
  });
  const browser = await launchBrowser();
  try {
    const game = await Game.open({ browser, server }, { dpi: 96, orientation: "portrait" }, {},
                                 recordViolations);
    await game.page.keyboard.press("F2");
    await game.page.keyboard.press("1");
    await game.page.waitForFunction(async () =>
      (await navigator.serviceWorker.getRegistration())?.active?.state === "activated");
    const help = game.context.waitForEvent("page");
    await game.page.keyboard.press("F1");
    await (await help).waitForLoadState();
    assert.deepEqual(await game.page.evaluate(() => window.violations), []);
    game.assertNoProblems();
    await game.close();
  } finally {
    await browser.close();
    await server.close();
  }
});
