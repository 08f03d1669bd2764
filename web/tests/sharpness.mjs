// Prints how sharp each site's first board frame is on the display, room by
// room: every clean black/white-like step between two device pixels of the
// device's first frame (web_frames' 192-DPI upright start) is found on a
// screenshot of the page, and the display pixels across it that are blends
// (more than a tenth of the step from either side's colour) are counted.
// A picture scaled by area averaging shows at most 1 per edge; each whole
// pixel more is blur. A report, not a test: it judges nothing.
// Usage: node sharpness.mjs FRAMES-FOLDER SITE-FOLDER...
import fs from "node:fs/promises";
import path from "node:path";

import { launchBrowser } from "./harness/browser.mjs";
import { serveFolder } from "./harness/server.mjs";

const ROOMS = [
  { name: "browser 1280 x 800 at 1", scale: 1, touch: false,
    viewport: { width: 1280, height: 800 } },
  { name: "phone 412 x 915 at 2.625", scale: 2.625, touch: true,
    viewport: { width: 412, height: 915 } },
  { name: "phone 390 x 844 at 3", scale: 3, touch: true,
    viewport: { width: 390, height: 844 } },
  { name: "tablet 820 x 1180 at 2", scale: 2, touch: true,
    viewport: { width: 820, height: 1180 } },
];
const SETTLE_MS = 1000;
const TIMEOUT_MS = 30000;

const [frames, ...sites] = process.argv.slice(2);
if (!frames || !sites.length) {
  console.error("usage: node sharpness.mjs FRAMES-FOLDER SITE-FOLDER...");
  process.exit(2);
}
const device = await fs.readFile(path.join(frames, "192-portrait", "game-000.rgba"));

// In the page: the blends across each edge of the device frame where the
// screenshot shows the picture (its box in device pixels).
async function measure({ shot, frame, box }) {
  const decode = base64 => Uint8Array.from(atob(base64), c => c.charCodeAt(0));
  const image = await createImageBitmap(new Blob([decode(shot)], { type: "image/png" }));
  const drawn = new OffscreenCanvas(image.width, image.height).getContext("2d");
  drawn.drawImage(image, 0, 0);
  const got = drawn.getImageData(box.left, box.top, box.width, box.height).data;
  const want = decode(frame);
  const [W, H] = [480, 640];
  const scale = box.width / W;
  const light = (data, i) => (2 * data[i] + 5 * data[i + 1] + data[i + 2]) / 8;
  const dev = (x, y) => light(want, (y * W + x) * 4);
  const shown = (x, y) => light(got, (y * box.width + x) * 4);
  const same = (a, b) => Math.abs(a - b) <= 8;
  let edges = 0, blends = 0, wide = 0;
  // An edge between device pixels `a` and `b` (along `x`, at `y` across):
  // clean where two pixels on each side and the rows beside are alike.
  const edge = (along, across, flip) => {
    const at = flip ? (u, v) => dev(v, u) : dev;
    const side = flip ? (u, v) => shown(v, u) : shown;
    const a = at(along, across), b = at(along + 1, across);
    if (Math.abs(a - b) < 128 || !same(at(along - 1, across), a) ||
        !same(at(along + 2, across), b))
      return;
    for (const beside of [across - 1, across + 1]) {
      for (let u = along - 1; u <= along + 2; ++u) {
        if (!same(at(u, beside), at(u, across)))
          return;
      }
    }
    const line = Math.floor((across + 0.5) * scale);
    const from = Math.ceil((along - 1) * scale), to = Math.floor((along + 3) * scale) - 1;
    let count = 0;
    for (let u = from; u <= to; ++u) {
      const v = side(u, line);
      if (Math.abs(v - a) > 0.1 * Math.abs(b - a) && Math.abs(v - b) > 0.1 * Math.abs(b - a))
        ++count;
    }
    ++edges;
    blends += count;
    if (count >= 2)
      ++wide;
  };
  for (let y = 1; y < H - 1; ++y)
    for (let x = 1; x < W - 2; ++x)
      edge(x, y, false);
  for (let x = 1; x < W - 1; ++x)
    for (let y = 1; y < H - 2; ++y)
      edge(y, x, true);
  return { edges, perEdge: blends / edges, wide: wide / edges };
}

const servers = await Promise.all(sites.map(site => serveFolder(path.resolve(site))));
try {
  console.log(`${"room".padEnd(28)}${"site".padEnd(36)}${"picture".padEnd(13)}` +
              `${"canvas".padEnd(13)}${"edges".padStart(7)}${"blends".padStart(8)}` +
              `${"wider".padStart(8)}`);
  for (const room of ROOMS) {
    const browser = await launchBrowser({ scale: room.scale });
    try {
      for (const [i, site] of sites.entries()) {
        const context = await browser.newContext({ viewport: room.viewport,
                                                   deviceScaleFactor: room.scale,
                                                   isMobile: room.touch, hasTouch: room.touch });
        const page = await context.newPage();
        await page.goto(servers[i].url + "index.html");
        await page.waitForFunction(() => document.body.dataset.state === "running", null,
                                   { timeout: TIMEOUT_MS });
        await page.waitForTimeout(SETTLE_MS);
        const { box, canvas } = await page.evaluate(() => {
          const element = document.getElementById("canvas");
          const r = element.getBoundingClientRect();
          const ratio = window.devicePixelRatio;
          return {
            box: { left: Math.round(r.left * ratio), top: Math.round(r.top * ratio),
                   width: Math.round(r.width * ratio), height: Math.round(r.height * ratio) },
            canvas: `${element.width} x ${element.height}`,
          };
        });
        const shot = (await page.screenshot()).toString("base64");
        const seen = await page.evaluate(measure, { shot, frame: device.toString("base64"), box });
        console.log(`${room.name.padEnd(28)}${site.padEnd(36)}` +
                    `${`${box.width} x ${box.height}`.padEnd(13)}${canvas.padEnd(13)}` +
                    `${String(seen.edges).padStart(7)}${seen.perEdge.toFixed(2).padStart(8)}` +
                    `${`${(100 * seen.wide).toFixed(0)} %`.padStart(8)}`);
        await context.close();
      }
    } finally {
      await browser.close();
    }
  }
} finally {
  await Promise.all(servers.map(server => server.close()));
}
