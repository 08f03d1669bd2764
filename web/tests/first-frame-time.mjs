// Prints how long the page takes to show the game's first board frame: from
// the start of the navigation (the page's time origin) to the first frame
// the browser draws after the program first put its picture on the canvas,
// measured in the page by the canvas's own putImageData and the animation
// frame that follows it. Beside it, in the same browser, a floor page that
// puts one picture of the room's size on a canvas: what no page can do
// faster. Then where the game's time went: when each kind of file the page
// loads had arrived, and the marks the program leaves at its start
// (performance.mark, "zelvane:..."). Last, on a link of 1.6 Mbps down,
// 750 kbps up and 150 ms round trips (Chromium's emulation), a first visit
// and a start again from the browser's cache. Each run loads the site afresh
// in a new context. A report, not a test: it judges nothing.
// Usage: node first-frame-time.mjs SITE-FOLDER [RUNS, default 10]
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

import { launchBrowser } from "./harness/browser.mjs";
import { serveSite } from "../serve.mjs";
import { serveFolder } from "./harness/server.mjs";

const ROOMS = [
  { name: "browser 1280 x 800 at 1", scale: 1, touch: false,
    viewport: { width: 1280, height: 800 } },
  { name: "phone 412 x 915 at 2.625", scale: 2.625, touch: true,
    viewport: { width: 412, height: 915 } },
];
const SLOW_LINK = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8,
                    uploadThroughput: 750e3 / 8 };
const TIMEOUT_MS = 60000;

const [folder, runsGiven] = process.argv.slice(2);
const runs = Number(runsGiven ?? 10);
if (!folder || !Number.isInteger(runs) || runs < 1) {
  console.error("usage: node first-frame-time.mjs SITE-FOLDER [RUNS]");
  process.exit(2);
}

// The floor: one canvas of the room's device pixels, given one picture.
const FLOOR_PAGE = `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>floor</title>
<style>html, body { margin: 0; height: 100%; overflow: hidden; background: #303030; }</style>
</head><body><canvas id="canvas"></canvas><script>
  const canvas = document.getElementById("canvas");
  canvas.width = Math.floor(innerWidth * devicePixelRatio);
  canvas.height = Math.floor(innerHeight * devicePixelRatio);
  canvas.style.width = innerWidth + "px";
  const context = canvas.getContext("2d");
  const picture = context.createImageData(canvas.width, canvas.height);
  picture.data.fill(255);
  context.putImageData(picture, 0, 0);
</script></body></html>
`;

// In the page, before its scripts: notes when the program's WebAssembly is
// compiled and instantiated, when the game's canvas first gets its picture,
// and when the frame that shows it begins.
function watchFirstPicture() {
  for (const name of ["instantiate", "instantiateStreaming"]) {
    const original = WebAssembly[name];
    WebAssembly[name] = (...args) => original.apply(WebAssembly, args).then(result => {
      performance.mark("wasm instantiated");
      return result;
    });
  }
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (this.canvas.id === "canvas" && globalThis.zelvaneFirstPut === undefined) {
      globalThis.zelvaneFirstPut = performance.now();
      requestAnimationFrame(() => { globalThis.zelvaneFirstShown = performance.now(); });
    }
    return put.apply(this, args);
  };
}

// In the page once it has shown its picture: the first frame, when the last
// file of each kind had arrived (by its name's extension, so that versioned
// names count alike), and the program's marks.
function timesInPage() {
  const times = { "first frame shown": globalThis.zelvaneFirstShown,
                  "first picture put": globalThis.zelvaneFirstPut };
  for (const entry of performance.getEntriesByType("resource")) {
    const kind = new URL(entry.name).pathname.match(/\.([a-z0-9]+)$/)?.[1] ?? "other";
    const name = `.${kind} arrived`;
    times[name] = Math.max(times[name] ?? 0, entry.responseEnd);
  }
  for (const mark of performance.getEntriesByType("mark"))
    times[mark.name] ??= mark.startTime;
  return times;
}

const median = values => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const ms = value => `${value.toFixed(0)} ms`.padStart(9);

// Loads `url` in `context` and waits for its first shown picture.
async function firstFrame(context, url, link = null) {
  const page = await context.newPage();
  if (link) {
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", link);
  }
  await page.goto(url);
  await page.waitForFunction(() => globalThis.zelvaneFirstShown !== undefined, null,
                             { timeout: TIMEOUT_MS });
  const times = await page.evaluate(timesInPage);
  await page.close();
  return times;
}

async function newContext(browser, room) {
  const context = await browser.newContext({ viewport: room.viewport,
                                             deviceScaleFactor: room.scale,
                                             isMobile: room.touch, hasTouch: room.touch });
  await context.addInitScript(watchFirstPicture);
  return context;
}

// Each phase's median over the runs, in the order they came.
function printPhases(all) {
  const names = [...new Set(all.flatMap(Object.keys))];
  const at = name => median(all.map(times => times[name]).filter(Number.isFinite));
  const rows = names.map(name => ({ name, at: at(name) })).sort((a, b) => a.at - b.at);
  for (const { name, at } of rows)
    console.log(`    ${name.padEnd(32)}${ms(at)}`);
}

const floorFolder = fs.mkdtempSync(path.join(os.tmpdir(), "zelvane-floor-"));
fs.writeFileSync(path.join(floorFolder, "index.html"), FLOOR_PAGE);
const server = await serveFolder(folder);
const cachingServer = await serveSite(folder);
const floorServer = await serveFolder(floorFolder);
try {
  console.log(`first board frame of ${folder}, ${runs} runs each`);
  console.log(`${"room".padEnd(28)}${"median".padStart(9)}${"least".padStart(9)}` +
              `${"most".padStart(9)}${"floor".padStart(9)}${"ratio".padStart(7)}`);
  const phases = [];
  for (const room of ROOMS) {
    const browser = await launchBrowser({ scale: room.scale });
    const game = [];
    const floor = [];
    try {
      for (let i = 0; i < runs; ++i) {
        for (const [url, list] of [[server.url, game], [floorServer.url, floor]]) {
          const context = await newContext(browser, room);
          list.push(await firstFrame(context, url + "index.html"));
          await context.close();
        }
      }
    } finally {
      await browser.close();
    }
    const shown = game.map(t => t["first frame shown"]);
    const least = median(floor.map(t => t["first frame shown"]));
    console.log(`${room.name.padEnd(28)}${ms(median(shown))}${ms(Math.min(...shown))}` +
                `${ms(Math.max(...shown))}${ms(least)}` +
                `${(median(shown) / least).toFixed(1).padStart(6)}x`);
    phases.push([room.name, game]);
  }
  for (const [name, game] of phases) {
    console.log(`where the time went, ${name} (medians from the navigation's start):`);
    printPhases(game);
  }

  const room = ROOMS[0];
  const browser = await launchBrowser({ scale: room.scale });
  const first = [];
  const again = [];
  try {
    for (let i = 0; i < Math.min(runs, 3); ++i) {
      const context = await newContext(browser, room);
      const url = cachingServer.url + "index.html";
      first.push((await firstFrame(context, url, SLOW_LINK))["first frame shown"]);
      again.push((await firstFrame(context, url, SLOW_LINK))["first frame shown"]);
      await context.close();
    }
  } finally {
    await browser.close();
  }
  console.log(`on a 1.6 Mbps / 150 ms link, ${room.name}: first visit ${ms(median(first))}, ` +
              `from the cache ${ms(median(again))}`);
} finally {
  await server.close();
  await cachingServer.close();
  await floorServer.close();
  fs.rmSync(floorFolder, { recursive: true, force: true });
}
