// web_frames' script for a device (steps.json) and playing it on the page:
// taps at device screen points, by mouse or by touch, wherever the canvas
// shows the screen and at whatever scale, and the turn key, each followed by the
// frame it must lead to.
import fs from "node:fs/promises";
import path from "node:path";

import { framesFolder } from "./config.mjs";
import { loadFrame, waitForFrame } from "./frames.mjs";

// steps.json of the device, with the folder its frames are in.
export async function loadSteps({ dpi, orientation }) {
  const folder = path.join(framesFolder(), `${dpi}-${orientation}`);
  const steps = JSON.parse(await fs.readFile(path.join(folder, "steps.json"), "utf8"));
  return { ...steps, folder };
}

// The first step of `run` called `name`; throws when there is none.
export function stepNamed(run, name) {
  const step = run.steps.find(s => s.name === name);
  if (!step)
    throw new Error(`steps.json has no step "${name}"`);
  return step;
}

// The page's point at the centre of a pixel of the device screen of `dpi`,
// which the canvas shows whole at whatever scale, standing as the canvas does.
export function pagePoint(page, [x, y], dpi) {
  return page.evaluate(([x, y, dpi]) => {
    const canvas = document.getElementById("canvas");
    const box = canvas.getBoundingClientRect();
    const [short, long] = [240 * dpi / 96, 320 * dpi / 96];
    const [width, height] = canvas.width > canvas.height ? [long, short] : [short, long];
    return {
      x: box.left + (x + 0.5) * box.width / width,
      y: box.top + (y + 0.5) * box.height / height,
    };
  }, [x, y, dpi]);
}

// Does a step of `steps` on the page: a tap with the mouse, or with a finger
// when `touch`.
export async function perform(page, steps, step, { touch = false } = {}) {
  // The desktop's turn key; in the page, whose Ctrl+R reloads, it is F4.
  if (step.key === "ctrl+r")
    return page.keyboard.press("F4");
  if (!step.tap)
    throw new Error(`a step neither a tap nor ctrl+r: ${JSON.stringify(step)}`);
  const { x, y } = await pagePoint(page, step.tap, steps.dpi);
  if (touch)
    return page.touchscreen.tap(x, y);
  return page.mouse.click(x, y);
}

export function stepTitle(step, index) {
  return `step ${index} (${step.name})`;
}

// Waits for the frame of a steps.json entry (a run's start, or a step).
export async function expectFrame(game, steps, entry, what) {
  await waitForFrame(game.page, await loadFrame(steps.folder, entry), what);
}

// Plays steps [from, to) of `run`, each followed by its frame.
export async function replay(game, steps, run, from, to, options) {
  for (let i = from; i < to; ++i) {
    const step = run.steps[i];
    await perform(game.page, steps, step, options);
    await expectFrame(game, steps, step, stepTitle(step, i));
  }
}
