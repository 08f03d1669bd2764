// What the page says when the game cannot load or start: one plain sentence
// and one button, for a file missing from the site, a connection lost, a
// browser without WebAssembly, JavaScript turned off, a program that does not
// compile; a bad option in the address is named, with the address without
// it. (File > Exit's one "Play again": exit.test.mjs.)
import assert from "node:assert/strict";
import { test } from "node:test";

import { site } from "./harness/config.mjs";
import { useBrowser } from "./harness/browser.mjs";

const fixture = useBrowser(site);

const MISSING = "The game could not be loaded: the site is missing one of its files.";
const LOST = "The game could not be loaded: the connection was lost.";

// The page's last words, once it has ended: its sentence and its buttons.
async function ending(page) {
  await page.waitForFunction(() => document.body.dataset.state === "ended", null,
                             { timeout: 30000 });
  return page.evaluate(() => ({
    text: document.getElementById("message").textContent,
    buttons: [...document.querySelectorAll("#status button")].map(button => button.textContent),
    focused: document.activeElement?.textContent ?? null,
  }));
}

// route(page) spoils the page's requests; init runs before the page's script.
const FAILURES = [
  { name: "a missing program", file: /\.wasm$/, fulfil: { status: 404 }, text: MISSING },
  { name: "missing data", file: /\.data$/, fulfil: { status: 404 }, text: MISSING },
  { name: "a missing script", file: /zelvane21-[0-9a-f]+\.js$/, fulfil: { status: 404 }, text: MISSING },
  { name: "a server failing", file: /\.data$/, fulfil: { status: 503 },
    text: "The game could not be loaded: the site answered 503 Service Unavailable." },
  { name: "the connection lost", file: /\.wasm$/, abort: "connectionreset", text: LOST },
  { name: "a program that does not compile", file: /\.wasm$/,
    fulfil: { status: 200, contentType: "application/wasm", body: "not a program" },
    text: "The game could not be started: its program did not load whole." },
  { name: "no WebAssembly", init: () => { delete window.WebAssembly; },
    text: "This browser cannot run the game: it has no WebAssembly." },
];

for (const failure of FAILURES) {
  test(`${failure.name}: one sentence and "Try again"`, async () => {
    const context = await fixture.browser.newContext({ serviceWorkers: "block" });
    try {
      const page = await context.newPage();
      if (failure.init)
        await page.addInitScript(failure.init);
      if (failure.file) {
        await page.route(failure.file, route =>
          failure.abort ? route.abort(failure.abort) : route.fulfill(failure.fulfil));
      }
      await page.goto(fixture.server.url);
      assert.deepEqual(await ending(page),
                       { text: failure.text, buttons: ["Try again"], focused: "Try again" });
      // Given what it lacked, the next try starts the game.
      if (failure.file) {
        await page.unrouteAll();
        await page.click("#status button");
        await page.waitForFunction(() => document.body.dataset.state === "running", null,
                                   { timeout: 30000 });
      }
    } finally {
      await context.close();
    }
  });
}

test("JavaScript turned off: one sentence and a Try again that needs none", async () => {
  const context = await fixture.browser.newContext({ javaScriptEnabled: false });
  try {
    const page = await context.newPage();
    await page.goto(fixture.server.url + "index.html?dpi=96");
    const shown = await page.evaluate(() => document.getElementById("status").innerText);
    assert.match(shown, /^The game needs JavaScript, which this browser has turned off for the page\.\s*Try again$/);
    assert.equal(await page.locator("#status button:visible").count(), 1);
    await page.click("#status button");
    await page.waitForURL(url => url.search === "?" || url.search === "");
  } finally {
    await context.close();
  }
});

const BAD_OPTIONS = [
  { query: "?dpi=999", text: "The address's option dpi=999 cannot be used: the device's density is a number from 48 to 480.", then: "" },
  { query: "?dpi=big&orientation=landscape", text: "The address's option dpi=big cannot be used: the device's density is a number from 48 to 480.", then: "?orientation=landscape" },
  { query: "?orientation=sideways&dpi=96", text: "The address's option orientation=sideways cannot be used: the device stands either portrait or landscape.", then: "?dpi=96" },
];

for (const bad of BAD_OPTIONS) {
  test(`the address's ${bad.query} is named and left out by its button`, async () => {
    const context = await fixture.browser.newContext({ serviceWorkers: "block" });
    try {
      const page = await context.newPage();
      await page.goto(fixture.server.url + "index.html" + bad.query);
      assert.deepEqual(await ending(page),
                       { text: bad.text, buttons: ["Play without it"], focused: "Play without it" });
      await page.click("#status button");
      await page.waitForFunction(() => document.body.dataset.state === "running", null,
                                 { timeout: 30000 });
      assert.equal(new URL(page.url()).search, bad.then);
    } finally {
      await context.close();
    }
  });
}

test('the program aborting: one sentence and "Try again"', async () => {
  const context = await fixture.browser.newContext({ serviceWorkers: "block" });
  try {
    const page = await context.newPage();
    await page.goto(fixture.server.url + "index.html?dpi=96");
    await page.waitForFunction(() => document.body.dataset.state === "running", null,
                               { timeout: 30000 });
    // emscripten's abort, as a fault in the program calls it.
    await page.evaluate(() => { try { window.abort("a fault"); } catch {} });
    assert.deepEqual(await ending(page), { text: "The game stopped because of an error.",
                                           buttons: ["Try again"], focused: "Try again" });
  } finally {
    await context.close();
  }
});
