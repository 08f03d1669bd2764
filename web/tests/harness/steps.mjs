// web_frames' script for a device (steps.json) and playing it on the page:
// taps at device screen points, by mouse or by touch, wherever the canvas
// shows the screen and at whatever scale, and the turn key, each followed by the
// frame it must lead to, or, once the board is no longer the run's, by what
// the page says or by a change of the screen.
import fs from "node:fs/promises";
import path from "node:path";

import { framesFolder } from "./config.mjs";
import { loadFrame, waitForChange, waitForFrame } from "./frames.mjs";

const STEP_TIMEOUT_MS = 5000;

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

// A step of the game a few cards after New Game, with no alert up after it.
export function midGame(run) {
  const pile = step => step.name.startsWith("pile ");
  for (let i = run.steps.indexOf(stepNamed(run, "New Game")) + 3; i + 1 < run.steps.length; ++i)
    if (pile(run.steps[i]) && pile(run.steps[i + 1]))
      return i;
  throw new Error("the game has no two card placements in a row");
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

// Steps whose frames are not known, as after a New Game that deals other
// cards than the run's, each waited for until the page has taken it: the
// platform aims a tap at the window that holds the stylus when the tap
// arrives, so a tap sent before the last was taken may go astray.
//
// A New Game or a card placed, until the live region says what it changed.
export async function performHeard(game, steps, step, what) {
  const said = await game.page.evaluateHandle(
    () => document.getElementById("spoken").lastElementChild);
  await perform(game.page, steps, step);
  try {
    await game.page.waitForFunction(
      said => document.getElementById("spoken").lastElementChild !== said, said,
      { timeout: STEP_TIMEOUT_MS });
  } catch (error) {
    throw new Error(`${what}: the page said nothing in ${STEP_TIMEOUT_MS} ms`, { cause: error });
  } finally {
    await said.dispose();
  }
}

// A menu opened, until the screen changes.
export function performSeen(game, steps, step, what) {
  return waitForChange(game.page, () => perform(game.page, steps, step), what);
}

// Plays steps [from, to) of `run`, each followed by its frame.
export async function replay(game, steps, run, from, to, options) {
  for (let i = from; i < to; ++i) {
    const step = run.steps[i];
    await perform(game.page, steps, step, options);
    await expectFrame(game, steps, step, stepTitle(step, i));
  }
}
