// The device screen as the canvas holds it, compared with the frames
// web_frames wrote (raw RGBA, row-major). A step is waited for until its
// frame shows, or one whose frame is not known until the screen changes,
// polled, never slept for; a frame that does not come is described by its
// first differing pixel and kept as PNG for a person.
import fs from "node:fs/promises";
import path from "node:path";

import { outFolder } from "./config.mjs";

const POLL_MS = 50;
const FRAME_TIMEOUT_MS = 5000;

export const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// A frame of steps.json: { frame, width, height } in `folder`.
export async function loadFrame(folder, entry) {
  const file = path.join(folder, entry.frame);
  const rgba = await fs.readFile(file);
  if (rgba.length !== entry.width * entry.height * 4)
    throw new Error(`${file} holds ${rgba.length} bytes, not ${entry.width} x ${entry.height} x 4`);
  return { file, width: entry.width, height: entry.height, rgba };
}

// In the page: keeps the expected frame for compareWithExpected.
function keepExpected({ width, height, base64 }) {
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i)
    bytes[i] = text.charCodeAt(i);
  globalThis.zelvaneExpectedFrame = { width, height, bytes };
}

// In the page: the canvas against the kept frame.
function compareWithExpected() {
  const canvas = document.getElementById("canvas");
  const expected = globalThis.zelvaneExpectedFrame;
  const size = { width: canvas.width, height: canvas.height };
  if (size.width !== expected.width || size.height !== expected.height)
    return { equal: false, size };
  const got = canvas.getContext("2d").getImageData(0, 0, size.width, size.height).data;
  const want = expected.bytes;
  let differing = 0;
  let first = null;
  for (let i = 0; i < want.length; i += 4) {
    if (got[i] === want[i] && got[i + 1] === want[i + 1] && got[i + 2] === want[i + 2] &&
        got[i + 3] === want[i + 3])
      continue;
    if (differing++ === 0) {
      const pixel = i / 4;
      first = {
        x: pixel % size.width,
        y: Math.floor(pixel / size.width),
        got: Array.from(got.subarray(i, i + 4)),
        want: Array.from(want.subarray(i, i + 4)),
      };
    }
  }
  return { equal: differing === 0, size, differing, first };
}

function describe(result, frame) {
  const { size } = result;
  if (size.width !== frame.width || size.height !== frame.height)
    return `the canvas is ${size.width} x ${size.height}, not ${frame.width} x ${frame.height}`;
  const { x, y, got, want } = result.first;
  return `${result.differing} of ${size.width * size.height} pixels differ, the first at ` +
         `(${x}, ${y}): rgba(${got}) instead of rgba(${want})`;
}

let saved = 0;

// The canvas as PNG in the output folder; returns its path.
async function saveCanvas(page, what) {
  const url = await page.evaluate(() => document.getElementById("canvas").toDataURL("image/png"));
  const slug = what.replace(/[^A-Za-z0-9]+/g, "-").replace(/^-|-$/g, "");
  const name = `${String(++saved).padStart(3, "0")}-${slug}.png`;
  const file = path.join(outFolder(), `${process.pid}-${name}`);
  await fs.writeFile(file, Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
  return file;
}

// In the page: keeps the canvas as it is, for hasChanged.
function keepCanvas() {
  const canvas = document.getElementById("canvas");
  globalThis.zelvaneKeptCanvas =
    canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
}

// In the page: whether the canvas shows other than it kept.
function hasChanged() {
  const canvas = document.getElementById("canvas");
  const kept = globalThis.zelvaneKeptCanvas;
  const now = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  return now.length !== kept.length || now.some((value, i) => value !== kept[i]);
}

// Does `act`, then waits until the canvas shows anything but what it showed
// before; `what` names the step for a failure.
export async function waitForChange(page, act, what, timeout = FRAME_TIMEOUT_MS) {
  await page.evaluate(keepCanvas);
  await act();
  const deadline = Date.now() + timeout;
  while (!(await page.evaluate(hasChanged))) {
    if (Date.now() >= deadline)
      throw new Error(`${what}: the screen did not change within ${timeout} ms; the browser's ` +
                      `frame is ${await saveCanvas(page, what)}`);
    await sleep(POLL_MS);
  }
}

// Waits until the canvas shows `frame`; `what` names the step for a failure.
export async function waitForFrame(page, frame, what, timeout = FRAME_TIMEOUT_MS) {
  const { width, height } = frame;
  await page.evaluate(keepExpected, { width, height, base64: frame.rgba.toString("base64") });
  const deadline = Date.now() + timeout;
  for (;;) {
    const result = await page.evaluate(compareWithExpected);
    if (result.equal)
      return;
    if (Date.now() >= deadline) {
      const png = await saveCanvas(page, what);
      const expected = frame.file.replace(/\.rgba$/, ".png");
      throw new Error(`${what}: the screen did not become ${frame.file} within ${timeout} ms: ` +
                      `${describe(result, frame)}; the browser's frame is ${png}, the ` +
                      `expected one ${expected}`);
    }
    await sleep(POLL_MS);
  }
}
