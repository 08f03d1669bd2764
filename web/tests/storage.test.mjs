// The browser's store of the high score and the settings: two pages of the
// site in one browser (two tabs) never lower each other's stored best,
// whatever order they save in, and each shows and weighs the other's; a
// browser that keeps nothing still plays, saying so once; the earlier
// version's files are taken up. The fixed deal's game, as web_frames played
// it, makes a best of its own.
import assert from "node:assert/strict";
import { test } from "node:test";

import { fixedDealSite } from "./harness/config.mjs";
import { Game, useBrowser, withGame } from "./harness/browser.mjs";
import { sleep } from "./harness/frames.mjs";
import { expectFrame, loadSteps, perform, replay, stepNamed } from "./harness/steps.mjs";
import {
  HIGH_SCORE, SETTINGS, SETTINGS_HEADER, databaseNames, putEarlierFiles, putStored, storedFiles,
  waitForStored,
} from "./harness/storage.mjs";

const DEVICE = { dpi: 96, orientation: "landscape" };
const LOST_LINE = "zelvane21: cannot keep the scores and settings in this browser";
const LOST_NOTICE = "Scores and settings will not be kept in this browser.";
// Long enough for a failed write's line to show.
const SETTLE_MS = 300;

const fixture = useBrowser(fixedDealSite);
const steps = await loadSteps(DEVICE);
const { game: run, reload } = steps;
const best = `${steps.highScore}\n`;

// The run's last steps: Game Over!'s OK, New High Score!'s OK, then
// Options > Show High Score over the finished board.
const newGame = run.steps.indexOf(stepNamed(run, "New Game"));
const shown = run.highScoreShown;
const gameOverOk = shown - 3;
const highScoreOk = shown - 2;

// The fixed deal from a new game to its end, New High Score! among its alerts.
async function playAnnounced(game) {
  await expectFrame(game, steps, run.start, "the first frame");
  await replay(game, steps, run, newGame, highScoreOk + 1);
}

// The same game, whose score the page already knows as its best: Game Over!'s
// OK leads straight to the finished board.
async function playUnannounced(game) {
  await expectFrame(game, steps, run.start, "the first frame");
  await replay(game, steps, run, newGame, gameOverOk);
  await perform(game.page, steps, run.steps[gameOverOk]);
  await expectFrame(game, steps, run.steps[highScoreOk], "the finished board, nothing announced");
}

// Show High Score on a page that has not played, whose board is a reloaded one's.
async function showBestUnplayed(game) {
  await expectFrame(game, steps, reload.start, "the first frame");
  await replay(game, steps, reload, 0, reload.highScoreShown + 2);
}

// Show High Score over the finished board.
function showBestFinished(game) {
  return replay(game, steps, run, shown - 1, shown + 2);
}

// A turn of the device, once its settings are stored.
async function turn(game) {
  await perform(game.page, steps, stepNamed(run, "turn"));
  await waitForStored(game.page, SETTINGS, text => text?.includes("orientation=portrait\n"));
}

const ORDERS = [
  {
    name: "a best in one page, then the other page's settings",
    first: async ({ other }) => {
      await playAnnounced(other);
      await waitForStored(other.page, HIGH_SCORE, best);
    },
    then: async ({ game }) => {
      await showBestUnplayed(game);
      await turn(game);
    },
    stored: best,
  },
  {
    name: "a best in one page, then the same score in the other",
    first: async ({ other }) => {
      await playAnnounced(other);
      await waitForStored(other.page, HIGH_SCORE, best);
    },
    then: async ({ game }) => {
      await playUnannounced(game);
      await showBestFinished(game);
    },
    stored: best,
  },
  {
    // Stored where the page does not hear of it, as by a page whose word of
    // it is still on its way: the page's save compares with what is stored.
    name: "a better best stored meanwhile, then a lower one in a page",
    first: ({ game }) => putStored(game.page, HIGH_SCORE, "1000\n"),
    then: ({ game }) => playAnnounced(game),
    stored: "1000\n",
  },
];

for (const order of ORDERS) {
  test(`the stored best after ${order.name}`, async () => {
    await withGame(fixture, DEVICE, async game => {
      const other = await game.openBeside();
      await order.first({ game, other });
      await order.then({ game, other });
      assert.equal((await storedFiles(game.page))[HIGH_SCORE], order.stored);
      assert.deepEqual(await databaseNames(game.page), ["zelvane21"],
                       "no database is made for the earlier version");
      other.assertNoProblems();
    });
  });
}

// Init scripts that leave the page no storage, each as a browser may.
const BLOCKERS = [
  {
    name: "a browser without IndexedDB",
    script: () => Object.defineProperty(window, "indexedDB", { value: undefined }),
  },
  {
    name: "a database refused",
    script: () => {
      IDBFactory.prototype.open = () => {
        const request = {};
        setTimeout(() => {
          request.error = new DOMException("The user denied permission to access the database.",
                                           "UnknownError");
          request.onerror();
        });
        return request;
      };
    },
  },
  {
    name: "a write that fails",
    script: () => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        const request = put.apply(this, args);
        this.transaction.abort();
        return request;
      };
    },
  },
];

for (const blocker of BLOCKERS) {
  test(`${blocker.name}: the game plays and keeps its files for the visit`, async () => {
    const game = await Game.open(fixture, DEVICE, {}, blocker.script);
    try {
      await playAnnounced(game);
      await showBestFinished(game);
      await perform(game.page, steps, stepNamed(run, "turn"));
      await sleep(SETTLE_MS);
      assert.equal(game.problems.length, 1, `one line, not ${JSON.stringify(game.problems)}`);
      assert.match(game.problems[0], new RegExp(`^console error: ${LOST_LINE}: `));
      assert.ok(await game.page.getByText(LOST_NOTICE).isVisible(), "the page says so");
    } finally {
      await game.close();
    }
  });
}

// Once the program has started, which it does after loading its files:
// the canvas stands upright, as the earlier version's settings ask.
async function waitUpright(game) {
  for (let i = 0; i < 100 && !isUpright(await game.canvasSize()); ++i)
    await sleep(50);
  assert.ok(isUpright(await game.canvasSize()), "the kept settings stand the device upright");
}
const isUpright = ({ width, height }) => height > width;

test("the earlier version's files are taken up, once", async () => {
  const earlier = { [HIGH_SCORE]: "1234\n", [SETTINGS]: `${SETTINGS_HEADER}orientation=portrait\n` };
  // A wide room, where the page would stand the device on its side.
  const context = await fixture.browser.newContext({ viewport: { width: 800, height: 400 } });
  try {
    // Any page of the site's origin holds its storage.
    const page = await context.newPage();
    await page.goto(fixture.server.url + "no-page-of-the-game");
    await putEarlierFiles(page, earlier);
    const game = new Game(context, page, "", fixture.server.url);
    await game.load(fixture.server.url + "index.html");
    await waitUpright(game);
    assert.deepEqual(await storedFiles(page), earlier, "the files, without their lock files");

    await putStored(page, HIGH_SCORE, "2000\n");
    await game.reload();
    await waitUpright(game);
    assert.equal((await storedFiles(page))[HIGH_SCORE], "2000\n", "a later best stays");
    game.assertNoProblems();
  } finally {
    await context.close();
  }
});
