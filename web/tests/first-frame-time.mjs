// Prints how long the page takes to show the game's first board frame: from
// the start of the navigation (the page's time origin) to the first frame
// the browser draws after the program first put its picture on the canvas,
// measured in the page by the canvas's own putImageData and the animation
// frame that follows it. Each run loads the site afresh in a new context
// (the server forbids caching). A report, not a test: it judges nothing.
// Usage: node first-frame-time.mjs SITE-FOLDER [RUNS, default 10]
import { launchBrowser } from "./harness/browser.mjs";
import { serveFolder } from "./harness/server.mjs";

const ROOMS = [
  { name: "browser 1280 x 800 at 1", scale: 1, touch: false,
    viewport: { width: 1280, height: 800 } },
  { name: "phone 412 x 915 at 2.625", scale: 2.625, touch: true,
    viewport: { width: 412, height: 915 } },
];
const TIMEOUT_MS = 30000;

const [folder, runsGiven] = process.argv.slice(2);
const runs = Number(runsGiven ?? 10);
if (!folder || !Number.isInteger(runs) || runs < 1) {
  console.error("usage: node first-frame-time.mjs SITE-FOLDER [RUNS]");
  process.exit(2);
}

// In the page, before its scripts: notes when the game's canvas first gets
// its picture, and when the frame that shows it begins.
function watchFirstPicture() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (this.canvas.id === "canvas" && globalThis.zelvaneFirstPut === undefined) {
      globalThis.zelvaneFirstPut = performance.now();
      requestAnimationFrame(() => { globalThis.zelvaneFirstShown = performance.now(); });
    }
    return put.apply(this, args);
  };
}

const median = values => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const ms = value => `${value.toFixed(0)} ms`.padStart(9);

const server = await serveFolder(folder);
try {
  console.log(`first board frame of ${folder}, ${runs} runs each`);
  console.log(`${"room".padEnd(28)}${"median".padStart(9)}${"least".padStart(9)}` +
              `${"most".padStart(9)}${"put".padStart(9)}`);
  for (const room of ROOMS) {
    const browser = await launchBrowser({ scale: room.scale });
    const shown = [];
    const put = [];
    try {
      for (let i = 0; i < runs; ++i) {
        const context = await browser.newContext({ viewport: room.viewport,
                                                   deviceScaleFactor: room.scale,
                                                   isMobile: room.touch, hasTouch: room.touch });
        await context.addInitScript(watchFirstPicture);
        const page = await context.newPage();
        await page.goto(server.url + "index.html");
        await page.waitForFunction(() => globalThis.zelvaneFirstShown !== undefined, null,
                                   { timeout: TIMEOUT_MS });
        const times = await page.evaluate(() => ({ shown: globalThis.zelvaneFirstShown,
                                                   put: globalThis.zelvaneFirstPut }));
        shown.push(times.shown);
        put.push(times.put);
        await context.close();
      }
    } finally {
      await browser.close();
    }
    console.log(`${room.name.padEnd(28)}${ms(median(shown))}${ms(Math.min(...shown))}` +
                `${ms(Math.max(...shown))}${ms(median(put))}`);
  }
} finally {
  await server.close();
}
