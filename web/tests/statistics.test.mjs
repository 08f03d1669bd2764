// The record of games as the browser keeps it: a game played to Game Over
// is recorded and stays through reloads; a game kept by a reload is not
// counted then, and once when it is left; a game left after a card was
// placed is abandoned, one with nothing placed counts nothing; two tabs
// finishing at once are both counted; a record that does not read is set
// aside, its text kept, and a new one starts. The fixed deal's game, as
// web_frames played it, scores steps.highScore.
import assert from "node:assert/strict";
import { test } from "node:test";

import { fixedDealSite } from "./harness/config.mjs";
import { Game, useBrowser, withGame } from "./harness/browser.mjs";
import {
  expectFrame, loadSteps, midGame, perform, performHeard, performSeen, replay, stepNamed,
} from "./harness/steps.mjs";
import {
  HIGH_SCORE, STATISTICS, putStored, storedFiles, waitForStored,
} from "./harness/storage.mjs";

const DEVICE = { dpi: 96, orientation: "landscape" };
const ASIDE = `${STATISTICS}.damaged`;
const ASIDE_LINE = "console error: zelvane21: the statistics did not read; set aside as ";

const fixture = useBrowser(fixedDealSite);
const steps = await loadSteps(DEVICE);
const { game: run } = steps;

// The run from New Game: its last card brings Game Over!, then New High
// Score!, each answered by OK, to the finished board.
const newGame = run.steps.indexOf(stepNamed(run, "New Game"));
const gameOverOk = run.highScoreShown - 3;
const lastCard = gameOverOk - 1;
const highScoreOk = gameOverOk + 1;

// The record's text for `games`, its lines, oldest first.
function recordText({ abandoned = 0, games = [] }) {
  const scores = games.map(line => Number(line.split(" ")[1]));
  return "# zelvane21 statistics 1\n" + `finished ${games.length}\n` + `abandoned ${abandoned}\n` +
         `best ${Math.max(0, ...scores)}\n` + `sum ${scores.reduce((a, b) => a + b, 0)}\n` +
         games.map(line => `${line}\n`).join("");
}

const stored = async (game, path = STATISTICS) => (await storedFiles(game.page))[path];

// The date the record gives a game finished now, in UTC.
const today = () => new Date().toISOString().slice(0, 10);

// The fixed deal's game finished in the record, between `since` and now:
// its line, with that score and date and five bonus counts.
function finishedLine(text, since) {
  const line = text?.split("\n")[5] ?? "";
  assert.match(line, new RegExp(`^game ${steps.highScore} (${since}|${today()})( \\d+){5}$`));
  return line;
}

// A page's first New Game deals what the run's did, frame for frame.
async function firstNewGame(game) {
  await expectFrame(game, steps, run.start, "the first frame");
  await replay(game, steps, run, newGame, newGame + 1);
}

// Game Over!'s OK, where the score is not above the best: the finished board.
async function answerUnannounced(game) {
  await perform(game.page, steps, run.steps[gameOverOk]);
  await expectFrame(game, steps, run.steps[highScoreOk], "the finished board, nothing announced");
}

// Steps by name once the board is no longer the run's; the menus' are the
// reload run's. Exit ends the page.
async function play(game, names) {
  for (const name of names) {
    if (name === "File")
      await performSeen(game, steps, stepNamed(steps.reload, name), "the File menu");
    else if (name === "Exit")
      await perform(game.page, steps, stepNamed(steps.reload, name));
    else
      await performHeard(game, steps, stepNamed(run, name), name);
  }
  if (names.includes("Exit"))
    await game.waitForState("ended");
}

test("the record through reloads; a game kept by one counts once, when it is left", async () => {
  await withGame(fixture, DEVICE, async game => {
    const since = today();
    await firstNewGame(game);
    await replay(game, steps, run, newGame + 1, gameOverOk);
    await waitForStored(game.page, STATISTICS, text => text?.includes("\nfinished 1\n"));
    const line = finishedLine(await stored(game), since);
    assert.equal(await stored(game), recordText({ games: [line] }));
    await replay(game, steps, run, gameOverOk, highScoreOk + 1);

    await game.reload();
    const at = midGame(run);
    await firstNewGame(game);
    await replay(game, steps, run, newGame + 1, at + 1);
    await game.reload();
    await expectFrame(game, steps, run.steps[at], "the kept game after the reload");
    assert.equal(await stored(game), recordText({ games: [line] }), "kept, not abandoned");
    await play(game, ["File", "Exit"]);
    await waitForStored(game.page, STATISTICS, recordText({ abandoned: 1, games: [line] }));

    // Its score is the best now: Game Over! alone.
    await game.reload();
    await firstNewGame(game);
    await replay(game, steps, run, newGame + 1, gameOverOk);
    await answerUnannounced(game);
    assert.equal(await stored(game), recordText({ abandoned: 1, games: [line, line] }));
  });
});

// What follows the page's first New Game, with its first card placed or
// not, leaving one game abandoned.
const LEAVINGS = [
  { name: "New Game after a card was placed", placed: true, moves: ["New Game"] },
  { name: "File > Exit after a card was placed", placed: true, moves: ["File", "Exit"] },
  {
    // The game left last, with a card placed, tells that the two before it counted nothing.
    name: "New Game twice with nothing placed, then a game left",
    placed: false,
    moves: ["New Game", "New Game", "pile 1", "New Game"],
  },
];

for (const leaving of LEAVINGS) {
  test(`one game abandoned by ${leaving.name}`, async () => {
    await withGame(fixture, DEVICE, async game => {
      await firstNewGame(game);
      if (leaving.placed)
        await replay(game, steps, run, newGame + 1, newGame + 2);
      await play(game, leaving.moves);
      await waitForStored(game.page, STATISTICS, recordText({ abandoned: 1 }));
    });
  });
}

// In the page: a slow store, whose record read afresh comes a while after
// it is asked for, so that two tabs finishing at once both ask before
// either has stored.
function slowReads() {
  const slow = new WeakSet();
  const get = IDBObjectStore.prototype.get;
  IDBObjectStore.prototype.get = function (...args) {
    const request = get.apply(this, args);
    slow.add(request);
    return request;
  };
  const handler = Object.getOwnPropertyDescriptor(IDBRequest.prototype, "onsuccess");
  Object.defineProperty(IDBRequest.prototype, "onsuccess", {
    ...handler,
    set(then) {
      const later = function (event) {
        setTimeout(() => then.call(this, event), 300);
      };
      handler.set.call(this, then && slow.has(this) ? later : then);
    },
  });
}

test("two tabs finishing at once on a slow store both count, and keep counting", async () => {
  await withGame(fixture, DEVICE, async game => {
    // A best above the deal's, so that neither tab announces one: the
    // record's best is its own.
    await putStored(game.page, HIGH_SCORE, "1000\n");
    await game.reload();
    const other = await game.openBeside();
    const tabs = [game, other];
    const since = today();
    for (const tab of tabs) {
      await firstNewGame(tab);
      await replay(tab, steps, run, newGame + 1, lastCard);
    }
    await Promise.all(tabs.map(tab => replay(tab, steps, run, lastCard, gameOverOk)));
    const line = finishedLine(await stored(game), since);
    const games = [line, line];
    assert.equal(await stored(game), recordText({ games }));

    for (const [i, tab] of tabs.entries()) {
      await answerUnannounced(tab);
      await play(tab, ["New Game", "pile 1", "New Game"]);
      await waitForStored(game.page, STATISTICS, recordText({ abandoned: i + 1, games }));
    }
    assert.equal(await stored(game, HIGH_SCORE), "1000\n");
    other.assertNoProblems();
  }, {}, slowReads);
});

// A record that does not read, cut short in its last game line, stored with
// what `stored` adds: from an earlier visit, or by another page meanwhile,
// where this one does not hear of it; the name it is set aside under.
const DAMAGED = recordText({ games: ["game 305 2026-12-20 1 0 0 0 1"] }).slice(0, -6);
const EARLIER_ASIDE = "# zelvane21 statistics 1\nfinished\n";
const DAMAGES = [
  { name: "a record cut short, from an earlier visit", stored: {}, reload: true, aside: ASIDE },
  {
    name: "a record damaged again, where another page set one aside unheard",
    stored: { [ASIDE]: EARLIER_ASIDE },
    reload: false,
    aside: `${ASIDE}.2`,
  },
];

for (const damage of DAMAGES) {
  test(`${damage.name}: set aside, its text kept, and a new record starts`, async () => {
    const game = await Game.open(fixture, DEVICE);
    try {
      // The page has read its files once its first frame shows.
      await expectFrame(game, steps, run.start, "the first frame");
      for (const [path, text] of Object.entries({ ...damage.stored, [STATISTICS]: DAMAGED }))
        await putStored(game.page, path, text);
      if (damage.reload)
        await game.reload();
      await firstNewGame(game);
      await replay(game, steps, run, newGame + 1, newGame + 2);
      await play(game, ["New Game"]);
      await waitForStored(game.page, STATISTICS, recordText({ abandoned: 1 }));
      const files = await storedFiles(game.page);
      assert.equal(files[damage.aside], DAMAGED);
      for (const [path, text] of Object.entries(damage.stored))
        assert.equal(files[path], text, `${path} stays`);
      assert.deepEqual(game.problems, [ASIDE_LINE + damage.aside], "one line on standard error");
    } finally {
      await game.close();
    }
  });
}
