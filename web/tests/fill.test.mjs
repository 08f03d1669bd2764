// How the page fills the rooms of phones, tablets and desktop browsers: in
// each, the device screen (the density and orientation a newcomer gets)
// fills at least 90 % of the viewport's limiting side, lies wholly inside
// the viewport, and covers exactly the picture's device pixels; the canvas
// holds the screen at a whole zoom, and each device pixel the display shows
// is the canvas's pixel where their sizes agree, else smoothed from the
// canvas pixels it lies between, never more. A table of the filled shares is
// printed beside those of the page's old rule, the largest whole zoom of
// device pixels. A phone's safe areas (a notch, the home indicator) stay clear.
import assert from "node:assert/strict";
import { test } from "node:test";

import { site } from "./harness/config.mjs";
import { useRooms } from "./harness/browser.mjs";
import { sleep } from "./harness/frames.mjs";

const FILLED_AT_LEAST = 0.9;
const SETTLE_TIMEOUT_MS = 5000;

const phone = (width, height, scale) =>
  ({ viewport: { width, height }, scale, touch: true });
const desktop = (width, height) => ({ viewport: { width, height }, scale: 1, touch: false });
const ROOMS = [
  ["phone, upright", phone(412, 915, 2.625)],
  ["phone, on its side, address bar shown", phone(915, 356, 2.625)],
  ["phone, on its side, address bar hidden", phone(915, 412, 2.625)],
  ["small phone", phone(360, 640, 3)],
  ["tablet", phone(820, 1180, 2)],
  ["browser", desktop(1280, 800)],
  ["desktop browser, small screen", desktop(1024, 600)],
  ["desktop browser, laptop", desktop(1366, 768)],
  ["desktop browser, full HD", desktop(1920, 1080)],
];

const screenSize = (dpi, landscape) => {
  const [short, long] = [240 * dpi / 96, 320 * dpi / 96];
  return landscape ? { width: long, height: short } : { width: short, height: long };
};

// What the page showed before: the start's device (192 DPI upright, then on
// its side, then 96 DPI so, the first that fits the viewport's pixels; an
// orientation a touch screen gives kept) at the largest whole zoom that
// fits, at least 1.
function oldPicture(room, orientation) {
  let screen = null;
  for (const [dpi, landscape] of [[192, false], [192, true], [96, false], [96, true]]) {
    const s = screenSize(dpi, orientation ? orientation === "landscape" : landscape);
    if (s.width <= room.width && s.height <= room.height) {
      screen = s;
      break;
    }
  }
  screen ??= screenSize(96, orientation === "landscape");
  const zoom = Math.max(1, Math.floor(Math.min(room.width / screen.width,
                                               room.height / screen.height)));
  return { width: screen.width * zoom, height: screen.height * zoom };
}

// The share of the viewport's limiting side that a picture fills.
const filled = (picture, viewport) =>
  Math.max(picture.width / viewport.width, picture.height / viewport.height);

// In the page, once the program has drawn its first frame and the page
// placed the canvas at the picture's size: the picture, the canvas's pixels,
// its box, the device pixels that box covers, and the viewport.
function settled() {
  const canvas = document.getElementById("canvas");
  const picture = window.Module.zelvanePicture;
  const ratio = window.devicePixelRatio;
  const drawn = canvas.getContext("2d").getImageData(0, 0, 1, 1).data[3] === 255;
  if (!drawn || !picture || Math.abs(parseFloat(canvas.style.width) * ratio - picture.width) > 0.01)
    return null;
  return new Promise(resolve => {
    const observer = new ResizeObserver(([entry]) => {
      observer.disconnect();
      const [covered] = entry.devicePixelContentBoxSize;
      const box = canvas.getBoundingClientRect();
      resolve({
        picture: { width: picture.width, height: picture.height },
        pixels: { width: canvas.width, height: canvas.height },
        covered: { width: covered.inlineSize, height: covered.blockSize },
        box: { left: box.left, top: box.top, right: box.right, bottom: box.bottom },
        viewport: { width: window.innerWidth, height: window.innerHeight, ratio },
      });
    });
    observer.observe(canvas, { box: "device-pixel-content-box" });
  });
}

async function waitUntilSettled(page) {
  const deadline = Date.now() + SETTLE_TIMEOUT_MS;
  for (;;) {
    const seen = await page.evaluate(settled);
    if (seen)
      return seen;
    if (Date.now() >= deadline)
      assert.fail("the page never showed the canvas at the picture's size");
    await sleep(50);
  }
}

// In the page, from a screenshot of the page in device pixels: how many of
// the picture's pixels the display shows otherwise than the canvas holds
// them (changed), and how many it shows as a blend of canvas pixels
// (blended). At the canvas's own size each must be its canvas pixel;
// smoothed, each is sampled from the canvas at its centre and may lie
// anywhere between the canvas pixels around that point, within a rounding
// step: two by each side, or three where the point falls within a twentieth
// of a pixel of a centre, for the browser's own rounding.
async function pixelsShown(base64) {
  const canvas = document.getElementById("canvas");
  const picture = window.Module.zelvanePicture;
  const ratio = window.devicePixelRatio;
  const bytes = Uint8Array.from(atob(base64), c => c.charCodeAt(0));
  const shot = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
  const drawn = new OffscreenCanvas(shot.width, shot.height).getContext("2d");
  drawn.drawImage(shot, 0, 0);
  const box = canvas.getBoundingClientRect();
  const got = drawn.getImageData(Math.round(box.left * ratio), Math.round(box.top * ratio),
                                 picture.width, picture.height).data;
  const held = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  // The canvas pixels a picture pixel is sampled from along one side.
  const between = (at, shown, own) => {
    if (shown === own)
      return [at];
    const u = (at + 0.5) * own / shown - 0.5;
    const lo = Math.max(Math.floor(u - 0.05), 0);
    const hi = Math.min(Math.floor(u + 0.05) + 1, own - 1);
    return Array.from({ length: hi - lo + 1 }, (_, i) => lo + i);
  };
  const columns = Array.from({ length: picture.width },
                             (_, x) => between(x, picture.width, canvas.width));
  let changed = 0, blended = 0;
  for (let y = 0; y < picture.height; ++y) {
    const rows = between(y, picture.height, canvas.height);
    for (let x = 0; x < picture.width; ++x) {
      const near = [];
      for (const cy of rows)
        for (const cx of columns[x])
          near.push((cy * canvas.width + cx) * 4);
      const slack = near.length > 1 ? 1 : 0;
      const at = (y * picture.width + x) * 4;
      let mixed = false;
      for (let c = 0; c < 3; ++c) {
        const values = near.map(i => held[i + c]);
        const value = got[at + c];
        if (value < Math.min(...values) - slack || value > Math.max(...values) + slack) {
          ++changed;
          mixed = false;
          break;
        }
        mixed ||= values.every(v => Math.abs(v - value) > 1);
      }
      if (mixed)
        ++blended;
    }
  }
  return { changed, blended };
}

const rooms = useRooms(site);

const percent = share => `${(100 * share).toFixed(1)} %`.padStart(8);
const size = ({ width, height }) => `${width} x ${height}`.padEnd(11);

test("the screen fills each room", async t => {
  const rows = [];
  for (const [name, room] of ROOMS) {
    await t.test(`${name}: ${room.viewport.width} x ${room.viewport.height} at ${room.scale}`,
                 async () => {
      const game = await rooms.open(room);
      try {
        const seen = await waitUntilSettled(game.page);
        const { viewport, box, picture, pixels } = seen;
        const devicePixels = { width: viewport.width * viewport.ratio,
                               height: viewport.height * viewport.ratio };
        const orientation = room.touch
          ? (room.viewport.width > room.viewport.height ? "landscape" : "portrait") : undefined;
        const old = oldPicture({ width: Math.floor(devicePixels.width),
                                 height: Math.floor(devicePixels.height) }, orientation);
        const share = filled(picture, devicePixels);
        rows.push(`${name.padEnd(40)}${size(room.viewport)} @${String(room.scale).padEnd(6)}` +
                  `${size(old)}${percent(filled(old, devicePixels))}   ` +
                  `${size(picture)}${percent(share)}  ${size(pixels)}`);

        assert.ok(share >= FILLED_AT_LEAST,
                  `the picture ${size(picture)} fills ${percent(share)} of the viewport`);
        assert.ok(box.left >= 0 && box.top >= 0 && box.right <= viewport.width &&
                  box.bottom <= viewport.height,
                  `the canvas at ${JSON.stringify(box)} leaves the viewport ${size(viewport)}`);
        assert.deepEqual(seen.covered, picture,
                         "the canvas covers other than the picture's pixels");
        const wholeZoom = dpi => {
          const screen = screenSize(dpi, pixels.width > pixels.height);
          const zoom = pixels.width / screen.width;
          return Number.isInteger(zoom) && pixels.height === screen.height * zoom;
        };
        assert.ok(wholeZoom(96) || wholeZoom(192),
                  `the canvas ${size(pixels)} is not the screen at a whole zoom`);
        const shot = await game.page.screenshot();
        const shown = await game.page.evaluate(pixelsShown, shot.toString("base64"));
        assert.equal(shown.changed, 0,
                     "the display shows the canvas's pixels otherwise than smoothed");
        if (picture.width !== pixels.width)
          assert.ok(shown.blended > 0,
                    "the display shows the canvas by nearest pixels, unsmoothed");
        game.assertNoProblems();
      } finally {
        await game.close();
      }
    });
  }
  console.log(`${"room".padEnd(40)}${"viewport".padEnd(11)}${" ratio".padEnd(8)}` +
              `${"before".padEnd(11)}${"filled".padStart(8)}   ${"after".padEnd(11)}` +
              `${"filled".padStart(8)}  canvas`);
  for (const row of rows)
    console.log(row);
});

test("the screen and the fullscreen button keep out of a phone's safe areas", async () => {
  const insets = { top: 0, left: 48, bottom: 21, right: 32 };
  const game = await rooms.open(phone(915, 412, 2.625));
  try {
    const cdp = await game.context.newCDPSession(game.page);
    await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets });
    await game.reload();
    const { picture, box, viewport } = await waitUntilSettled(game.page);
    const safe = { left: insets.left, top: insets.top, right: viewport.width - insets.right,
                   bottom: viewport.height - insets.bottom };
    const button = await game.page.getByRole("button", { name: "Fullscreen" }).boundingBox();
    for (const [what, b] of [["the canvas", box],
                             ["the button", { left: button.x, top: button.y,
                                              right: button.x + button.width,
                                              bottom: button.y + button.height }]]) {
      assert.ok(b.left >= safe.left && b.top >= safe.top && b.right <= safe.right &&
                b.bottom <= safe.bottom,
                `${what} at ${JSON.stringify(b)} reaches out of the safe area ` +
                JSON.stringify(safe));
    }
    const safePixels = { width: (safe.right - safe.left) * viewport.ratio,
                         height: (safe.bottom - safe.top) * viewport.ratio };
    const share = filled(picture, safePixels);
    assert.ok(share >= FILLED_AT_LEAST,
              `the picture ${size(picture)} fills ${percent(share)} of the safe area`);
    game.assertNoProblems();
  } finally {
    await game.close();
  }
});
