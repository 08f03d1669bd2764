// Debian's Chromium driven by playwright-core: launching it for a display of
// a given pixel ratio, and the game's page in a context of its own, with
// every page error and console error it shows kept for the end of the test.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before } from "node:test";
import { chromium } from "playwright-core";

import { serveFolder } from "./server.mjs";

const ARGS = [
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];
const START_TIMEOUT_MS = 30000;

// ZELVANE_CHROMIUM, else the first chromium on PATH.
function chromiumPath() {
  const given = process.env.ZELVANE_CHROMIUM;
  if (given)
    return given;
  for (const dir of (process.env.PATH ?? "").split(path.delimiter)) {
    const candidate = path.join(dir || ".", "chromium");
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch {
      // not in this folder
    }
  }
  throw new Error("no chromium on PATH: install Debian's chromium or set ZELVANE_CHROMIUM");
}

// A browser whose display has `scale` device pixels to the CSS pixel. Its
// pages' contexts give the same deviceScaleFactor: Chromium emulating a
// ratio of its own display's draws a canvas resampled, and counts a box's
// device pixels at its own display's ratio, as no real display does.
export function launchBrowser({ scale = 1 } = {}) {
  return chromium.launch({ executablePath: chromiumPath(), headless: true,
                           args: [...ARGS, `--force-device-scale-factor=${scale}`] });
}

// A browser with a profile of its own in `folder`, as a player's is: not
// incognito, so that it may install the site as an app; its one context.
export function launchProfile(folder, contextOptions = {}) {
  return chromium.launchPersistentContext(folder, {
    executablePath: chromiumPath(), headless: true, args: ARGS, ...contextOptions });
}

// A browser (as launchBrowser's `options` ask) and a server of `folder()`
// for every test of a file.
export function useBrowser(folder, options) {
  const fixture = { browser: null, server: null };
  before(async () => {
    fixture.server = await serveFolder(folder());
    fixture.browser = await launchBrowser(options);
  });
  after(async () => {
    await fixture.browser?.close();
    await fixture.server?.close();
  });
  return fixture;
}

// A server of `folder()` and, shared by a file's tests, a browser for each
// display ratio its rooms ask for; open(room, initScript) is the game's page
// in a room { scale, touch, viewport }, its density and orientation the
// page's own choice.
export function useRooms(folder) {
  const rooms = { server: null, browsers: new Map() };
  before(async () => {
    rooms.server = await serveFolder(folder());
  });
  after(async () => {
    for (const browser of rooms.browsers.values())
      await browser.close();
    await rooms.server?.close();
  });
  rooms.open = async ({ scale, touch, viewport }, initScript) => {
    if (!rooms.browsers.has(scale))
      rooms.browsers.set(scale, await launchBrowser({ scale }));
    const context = { viewport, deviceScaleFactor: scale, isMobile: touch, hasTouch: touch };
    return Game.open({ browser: rooms.browsers.get(scale), server: rooms.server }, {}, context,
                     initScript);
  };
  return rooms;
}

// A viewport of CSS pixels at `scale` in which the device screen of `dpi`
// fits at zoom 1 however it stands, so that the canvas holds the device's
// pixels as they are: a square of the screen's long side.
export function zoomOneViewport(dpi, scale = 1) {
  const side = Math.ceil(320 * dpi / 96 / scale);
  return { width: side, height: side };
}

// The game's page for a device, in a new context (so storage of its own),
// by default in the viewport where a density the address gives is at zoom 1;
// `initScript` runs in the page before its own scripts.
export class Game {
  static async open(fixture, { dpi, orientation }, contextOptions = {}, initScript = null) {
    const shown = { ...contextOptions };
    if (!shown.viewport && dpi !== undefined)
      shown.viewport = zoomOneViewport(dpi, shown.deviceScaleFactor);
    const context = await fixture.browser.newContext(shown);
    if (initScript)
      await context.addInitScript(initScript);
    // What the device leaves out, the page's address leaves to the settings.
    const options = new URLSearchParams();
    if (dpi !== undefined)
      options.set("dpi", dpi);
    if (orientation !== undefined)
      options.set("orientation", orientation);
    const game = new Game(context, await context.newPage(), `?${options}`, fixture.server.url);
    await game.load(fixture.server.url + "index.html" + game.query);
    return game;
  }

  constructor(context, page, query, site) {
    this.context = context;
    this.page = page;
    this.query = query;
    this.site = site;
    this.problems = [];
    // The page and the tabs it opens ask for nothing but the site's own files.
    context.on("request", request => {
      if (!request.url().startsWith(site))
        this.problems.push(`request beyond the site: ${request.url()}`);
    });
    page.on("pageerror", error => this.problems.push(`page error: ${error.message}`));
    page.on("console", message => {
      if (message.type() === "error")
        this.problems.push(`console error: ${message.text()}`);
    });
  }

  // A second page of the game at the same address, in this one's context
  // (so with its storage), as a second tab; it closes with this one.
  async openBeside() {
    const game = new Game(this.context, await this.context.newPage(), this.query, this.site);
    await game.load(this.site + "index.html" + this.query);
    return game;
  }

  async load(url) {
    await this.page.goto(url);
    await this.waitForState("running");
  }

  async reload() {
    await this.page.reload();
    await this.waitForState("running");
  }

  async waitForState(state, timeout = START_TIMEOUT_MS) {
    try {
      await this.page.waitForFunction(s => document.body.dataset.state === s, state, { timeout });
    } catch (error) {
      const seen = await this.page.evaluate(() => document.body.dataset.state).catch(() => "?");
      throw new Error(`the page did not reach state "${state}" (it is "${seen}"); ` +
                      `its errors: ${JSON.stringify(this.problems)}`, { cause: error });
    }
  }

  async canvasSize() {
    return this.page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      return { width: canvas.width, height: canvas.height };
    });
  }

  assertNoProblems() {
    assert.deepEqual(this.problems, [], "the page reported errors");
  }

  close() {
    return this.context.close();
  }
}

// Runs `body` on a new game page, then checks that the page reported no
// error; a failure of `body` names the page's errors too, often its cause.
export async function withGame(fixture, device, body, contextOptions, initScript) {
  const game = await Game.open(fixture, device, contextOptions, initScript);
  try {
    try {
      await body(game);
    } catch (error) {
      if (game.problems.length)
        error.message += `\nthe page's errors: ${game.problems.join("; ")}`;
      throw error;
    }
    game.assertNoProblems();
  } finally {
    await game.close();
  }
}
