// What a screen reader hears of the game, as Chromium's accessibility tree
// gives it: the canvas is an image named for the game, and the page's polite
// live region (#spoken) holds what the program said, each text a node of its own: the
// About box as it opens, the sentence after New Game and after a placement,
// a refused card's alert and nothing more (twice when the next pile refuses
// it too), the last placement before Game Over, the new high score, and the
// hand left empty after them.
import assert from "node:assert/strict";
import { test } from "node:test";

import { fixedDealSite } from "./harness/config.mjs";
import { useBrowser, withGame } from "./harness/browser.mjs";
import { expectFrame, loadSteps, replay, stepNamed } from "./harness/steps.mjs";

const DEVICE = { dpi: 96, orientation: "portrait" };
const OK = "Press Enter for OK.";
const OK_PATTERN = OK.replaceAll(".", "\\.");
const CARD = "(?:[A-Z][a-z]+ of [a-z]+|Bomb card)";
const PLACEMENT = new RegExp(`^(?:.+ )?Pile [1-5]: \\d+\\. ${CARD} in hand\\.`);

const fixture = useBrowser(fixedDealSite);

// The canvas's name as an image, and the texts the page's live region
// (#spoken) holds, oldest first, as its accessibility tree gives them.
async function heard(cdp) {
  const { root } = await cdp.send("DOM.getDocument", { depth: 0 });
  const { nodeId } = await cdp.send("DOM.querySelector",
                                    { nodeId: root.nodeId, selector: "#spoken" });
  const { node: spoken } = await cdp.send("DOM.describeNode", { nodeId });
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  const byId = new Map(nodes.map(node => [node.nodeId, node]));
  const text = node => node.role?.value === "StaticText" ? node.name?.value ?? "" :
    (node.childIds ?? []).map(id => text(byId.get(id))).join("");
  const image = nodes.find(node => !node.ignored && node.role?.value === "image");
  const region = nodes.find(node => node.backendDOMNodeId === spoken.backendNodeId);
  assert.ok(region && !region.ignored, "the live region is not in the accessibility tree");
  const live = region.properties?.find(p => p.name === "live")?.value.value;
  assert.equal(live, "polite", "the live region's politeness");
  return { image: image?.name?.value, said: (region.childIds ?? []).map(id => text(byId.get(id))) };
}

// The index of the first step of `run` where steps pass `pattern`'s tests
// one by one.
function findSteps(run, what, pattern) {
  const index = run.steps.findIndex((_, i) => pattern.every((is, j) => is(run.steps[i + j])));
  if (index < 0)
    throw new Error(`steps.json has no steps of ${what}`);
  return index;
}

const isPile = step => step?.name.startsWith("pile ");
const isOk = step => step?.name === "OK";

test("a screen reader hears the board and the alerts of the fixed deal", async t => {
  const steps = await loadSteps(DEVICE);
  const run = steps.game;
  const about = run.steps.indexOf(stepNamed(run, "About"));
  const newGame = run.steps.indexOf(stepNamed(run, "New Game"));
  const refused = findSteps(run, "a refused card", [isPile, isOk, isPile]);
  const refusedAgain = findSteps(run, "a card refused by two piles in turn",
                                 [isPile, isOk, isPile, isOk, isPile]) + 2;
  const gameOver = findSteps(run, "Game Over and a new high score", [isPile, isOk, isOk]);
  await withGame(fixture, DEVICE, async game => {
    const cdp = await game.context.newCDPSession(game.page);
    // Plays the steps up to and including `last`, and gives what is heard then.
    let played = 0;
    const through = async last => {
      await replay(game, steps, run, played, last + 1);
      played = last + 1;
      return heard(cdp);
    };
    const lastSaid = ({ said }) => said[said.length - 1];

    await t.test("the canvas is an image named for the game, and nothing is said at first",
                 async () => {
      await expectFrame(game, steps, run.start, "the first frame");
      const { image, said } = await heard(cdp);
      assert.match(image ?? "", /^Zelvane 21\b/);
      assert.deepEqual(said, []);
    });

    await t.test("the About box says its lines and waits for OK", async () => {
      assert.match(lastSaid(await through(about)),
                   new RegExp(`^Zelvane 21\\. Version .+\\. ${OK_PATTERN}$`));
    });

    await t.test("New Game says the card in hand, the score and the cards left", async () => {
      assert.match(lastSaid(await through(newGame)),
                   new RegExp(`^${CARD} in hand\\. Score: 0\\. Cards Left: 51\\.$`));
      assert.match(lastSaid(await through(newGame + 1)), PLACEMENT);
    });

    await t.test("a refused card says its alert and nothing of the board", async () => {
      const before = lastSaid(await through(refused - 1));
      const { said } = await through(refused);
      assert.deepEqual(said.slice(-2), [before, `Cannot place card here! ${OK}`]);
    });

    await t.test("the same alert twice in a row is said twice", async () => {
      const { said } = await through(refusedAgain);
      assert.deepEqual(said.slice(-2), Array(2).fill(`Cannot place card here! ${OK}`));
    });

    await t.test("Game Over comes after the last placement, then the new high score", async () => {
      const { said } = await through(gameOver);
      assert.match(said[said.length - 2], PLACEMENT);
      assert.equal(said[said.length - 1], `Game Over! ${OK}`);
      assert.equal(lastSaid(await through(gameOver + 1)), `New High Score! ${OK}`);
      assert.equal(lastSaid(await through(gameOver + 2)), "No card in hand.");
    });
  });
});
