// On a phone the device stands as the phone stands: it starts upright in an
// upright phone and turns when the phone turns, the picture then filling
// the new viewport in the phone's own pixels, the canvas covering exactly
// those, with no blank or misfitted picture on the way. An address that
// chooses the orientation keeps it.
import assert from "node:assert/strict";
import { test } from "node:test";

import { site } from "./harness/config.mjs";
import { useBrowser, withGame } from "./harness/browser.mjs";
import { sleep } from "./harness/frames.mjs";

const SCALE = 3;
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: SCALE, hasTouch: true,
                isMobile: true };
const TURNED = { width: 844, height: 390 };
const fixture = useBrowser(site, { scale: SCALE });

// The picture the program gives (null before it does), the phone's pixels
// the canvas covers on the page, and the canvas's own pixels.
function shown(page) {
  return page.evaluate(() => new Promise(resolve => {
    const canvas = document.getElementById("canvas");
    const picture = window.Module.zelvanePicture;
    const observer = new ResizeObserver(([entry]) => {
      observer.disconnect();
      const [size] = entry.devicePixelContentBoxSize;
      resolve({ picture: picture ? `${picture.width} x ${picture.height}` : null,
                onPage: `${size.inlineSize} x ${size.blockSize}`,
                canvas: `${canvas.width} x ${canvas.height}` });
    });
    observer.observe(canvas, { box: "device-pixel-content-box" });
  }));
}

// Waits until the picture is `picture` ("width x height") and the canvas,
// holding `canvas`, covers exactly its pixels.
async function expectShown(game, picture, canvas, what) {
  const want = { picture, onPage: picture, canvas };
  const deadline = Date.now() + 5000;
  let now = await shown(game.page);
  while (JSON.stringify(now) !== JSON.stringify(want) && Date.now() < deadline) {
    await sleep(50);
    now = await shown(game.page);
  }
  assert.deepEqual(now, want, what);
}

test("the device turns with the phone", async () => {
  await withGame(fixture, { dpi: 192 }, async game => {
    // 192 DPI upright: 1170 pixels across hold the screen 2.4375 times
    // (39/16), where twice would fill only 82 % of them; the canvas holds
    // it twice.
    await expectShown(game, "1170 x 1560", "960 x 1280", "upright at the start");
    await game.page.setViewportSize(TURNED);
    await expectShown(game, "1560 x 1170", "1280 x 960", "turned with the phone");
    await game.page.setViewportSize(PHONE.viewport);
    await expectShown(game, "1170 x 1560", "960 x 1280", "upright again");
  }, PHONE);
});

test("an address that chooses the orientation keeps it when the phone turns", async () => {
  await withGame(fixture, { dpi: 192, orientation: "portrait" }, async game => {
    await expectShown(game, "1170 x 1560", "960 x 1280", "upright at the start");
    await game.page.setViewportSize(TURNED);
    // Upright in a turned phone: 1170 pixels high hold the screen 73/40
    // times, from the screen at zoom 2 shrunk a little.
    await expectShown(game, "876 x 1168", "960 x 1280", "still upright");
  }, PHONE);
});

// In the page, before its scripts: notes each picture the program puts on
// the canvas, its size and whether it is all black (a screen not yet painted).
function watchPictures() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  globalThis.zelvanePictures = [];
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    const { data } = image;
    let black = true;
    for (let i = 0; i < data.length && black; i += 4)
      black = data[i] === 0 && data[i + 1] === 0 && data[i + 2] === 0;
    globalThis.zelvanePictures.push({ size: `${image.width} x ${image.height}`, black });
    return put.call(this, image, ...rest);
  };
}

// The pictures put since the last call, once no new one has come for a while.
async function picturesPut(page) {
  let count = -1;
  for (let i = 0; i < 40; ++i) {
    const now = await page.evaluate(() => globalThis.zelvanePictures.length);
    if (now === count)
      break;
    count = now;
    await sleep(150);
  }
  return page.evaluate(() => globalThis.zelvanePictures.splice(0));
}

test("a turn shows only the turned screen, painted", async () => {
  await withGame(fixture, { dpi: 192 }, async game => {
    await expectShown(game, "1170 x 1560", "960 x 1280", "upright at the start");
    await picturesPut(game.page);
    await game.page.setViewportSize(TURNED);
    await expectShown(game, "1560 x 1170", "1280 x 960", "turned with the phone");
    const turned = await picturesPut(game.page);
    assert.deepEqual(turned.filter(p => p.black || p.size !== "1280 x 960"), [],
                     "pictures other than the turned screen");
    await game.page.keyboard.press("F4");
    await expectShown(game, "876 x 1168", "960 x 1280", "turned by F4");
    const rotated = await picturesPut(game.page);
    assert.deepEqual(rotated.filter(p => p.black || p.size !== "960 x 1280"), [],
                     "pictures other than the screen F4 turned");
  }, PHONE, watchPictures);
});
