// The page and the game in the player's language: ?lang= chooses it, else
// the first of the browser's languages the game speaks (its region's own,
// then the language alone), else English. The page's texts are its
// catalog's, <html lang> names it, the program is asked for it and speaks
// it, and Help opens its help page. The languages are the site's
// (po/LINGUAS) and the texts expected its catalogs', read as the build reads
// them; a case for a language the site does not have is skipped.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import { fixedDealSite, site } from "./harness/config.mjs";
import { Game, launchBrowser } from "./harness/browser.mjs";
import { serveFolder } from "./harness/server.mjs";
import { loadSteps, perform, stepNamed } from "./harness/steps.mjs";

const ROOT = fileURLToPath(new URL("../../", import.meta.url));
const DEVICE = { dpi: 96, orientation: "portrait" };

// po/LINGUAS: names separated by spaces or lines, '#' starting a comment.
function siteLanguages() {
  const file = path.join(ROOT, "po", "LINGUAS");
  if (!fs.existsSync(file))
    return [];
  return fs.readFileSync(file, "utf8").split("\n")
    .flatMap(line => line.replace(/#.*/, "").split(/\s+/)).filter(Boolean);
}
const LANGUAGES = siteLanguages();

// A language's translations of the texts of `sources` (po/catalog.py), as
// t(english) gives them: the English where there is none.
function catalog(language, sources) {
  if (language === "en")
    return english => english;
  const read = "import sys; sys.path.insert(0, 'po'); import catalog, json; " +
               "print(json.dumps(catalog.read(sys.argv[1], sys.argv[2:])))";
  const texts = JSON.parse(execFileSync("python3", ["-c", read, `po/${language}.po`, ...sources],
                                        { cwd: ROOT, encoding: "utf8" }));
  return english => texts[english] ?? english;
}
const pageTexts = language => catalog(language, ["web/index.html"]);

// Skips a test that needs languages the site does not have.
function needs(t, ...languages) {
  const missing = languages.filter(language => !LANGUAGES.includes(language));
  if (missing.length)
    t.skip(`the site has no ${missing.join(", ")} (po/LINGUAS)`);
  return missing.length === 0;
}

// A server of each site, and one browser, for every test of the file.
const fixture = { browser: null, servers: {} };
before(async () => {
  fixture.servers.shipped = await serveFolder(site());
  fixture.servers.fixedDeal = await serveFolder(fixedDealSite());
  fixture.browser = await launchBrowser();
});
after(async () => {
  await fixture.browser?.close();
  for (const server of Object.values(fixture.servers))
    await server.close();
});

// The game's page at `query` in a new context whose browser's languages
// are `languages` ("de-AT,en", its Accept-Language too), on the shipped
// site or the fixed deal's; resolves once it runs, or once it has ended
// when `ends`.
async function openGame({ query, languages = "en-US,en", fixedDeal = false, ends = false }) {
  const server = fixture.servers[fixedDeal ? "fixedDeal" : "shipped"];
  const context = await fixture.browser.newContext({ serviceWorkers: "block" });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const userAgent = await page.evaluate(() => navigator.userAgent);
  await cdp.send("Emulation.setUserAgentOverride", { userAgent, acceptLanguage: languages });
  const game = new Game(context, page, query, server.url);
  if (ends)
    await page.goto(server.url + "index.html" + query);
  else
    await game.load(server.url + "index.html" + query);
  await game.waitForState(ends ? "ended" : "running");
  return game;
}

// What the page says in its language: <html lang>, the sentence shown (the
// loading one while it runs), its buttons, the program's environment.
function pageSays(game) {
  return game.page.evaluate(() => ({
    lang: document.documentElement.lang,
    message: document.getElementById("message").textContent,
    buttons: [...document.querySelectorAll("#status button")].map(button => button.textContent),
    canvas: document.getElementById("canvas").getAttribute("aria-label"),
    progress: document.getElementById("progress").getAttribute("aria-label"),
    fullscreen: [document.getElementById("fullscreen").getAttribute("aria-label"),
                 document.getElementById("fullscreen").title],
    wanted: typeof ENV === "object" ? ENV.LANGUAGE : undefined,
  }));
}

// What a page in `language` says while it runs, asked of the program for
// `wanted`.
function running(language, wanted) {
  const t = pageTexts(language.replace("-", "_"));
  return {
    lang: language, message: t("Loading Zelvane 21…"), buttons: [],
    canvas: t("Zelvane 21, the game's screen"), progress: t("Loaded"),
    fullscreen: [t("Fullscreen"), t("Fullscreen")], wanted,
  };
}

// The address's query and the browser's languages, the language the page
// then speaks and what it asks the program for.
const CHOICES = [
  { name: "English for an English browser", languages: "en-US,en", lang: "en", wanted: "en_US:en" },
  { name: "the address's ?lang=de", query: "?lang=de", lang: "de", wanted: "de", needs: ["de"] },
  { name: "German for a browser of Austrian German", languages: "de-AT,de,en", lang: "de",
    wanted: "de_AT:de", needs: ["de"] },
  { name: "the first of the browser's languages the game has", languages: "ja-JP,de-DE,en",
    lang: "de", wanted: "de_DE:de", needs: ["de"] },
  { name: "Brazilian Portuguese by its region", languages: "pt-BR,pt", lang: "pt-BR",
    wanted: "pt_BR", needs: ["pt_BR"] },
  { name: "English for European Portuguese, which the game lacks", languages: "pt-PT,pt,en",
    lang: "en", wanted: "en" },
  { name: "the address over the browser, in any case", query: "?lang=EN", languages: "de-DE",
    lang: "en", wanted: "en" },
  { name: "the address's pt-br over a German browser", query: "?lang=pt-br&dpi=96",
    languages: "de-DE", lang: "pt-BR", wanted: "pt_BR", needs: ["pt_BR"] },
];

for (const choice of CHOICES) {
  test(`the language chosen: ${choice.name}`, async t => {
    if (!needs(t, ...(choice.needs ?? [])))
      return;
    const game = await openGame({ query: choice.query ?? "", languages: choice.languages });
    try {
      assert.deepEqual(await pageSays(game), running(choice.lang, choice.wanted));
      game.assertNoProblems();
    } finally {
      await game.close();
    }
  });
}

// The language list a bad ?lang= names: English, then the site's.
const TAGS = ["en", ...LANGUAGES.map(name => name.replace("_", "-")).sort()].join(", ");

test("a ?lang= the game cannot take is named in the browser's language", async t => {
  const cases = [
    { languages: "en-US", language: "en", query: "?lang=pt-PT&dpi=96", option: "lang=pt-PT",
      then: "?dpi=96" },
    { languages: "en-US", language: "en", query: "?lang=d%C3%A9", option: "lang=dé", then: "" },
    { languages: "de-DE", language: "de", query: "?dpi=96&lang=", option: "lang=",
      then: "?dpi=96" },
  ];
  for (const bad of cases) {
    await t.test(bad.query, async s => {
      if (!needs(s, ...(bad.language === "en" ? [] : [bad.language])))
        return;
      const tr = pageTexts(bad.language);
      const game = await openGame({ query: bad.query, languages: bad.languages, ends: true });
      try {
        const says = await pageSays(game);
        assert.equal(says.lang, bad.language);
        const reason = tr("the game's languages are {languages}").replace("{languages}", TAGS);
        assert.equal(says.message, tr("The address's option {option} cannot be used: {reason}.")
          .replace("{option}", bad.option).replace("{reason}", reason));
        assert.deepEqual(says.buttons, [tr("Play without it")]);
        // Without it, the browser's language.
        await game.page.click("#status button");
        await game.waitForState("running");
        assert.equal(new URL(game.page.url()).search, bad.then);
        assert.equal((await pageSays(game)).lang, bad.language);
      } finally {
        await game.close();
      }
    });
  }
});

test("in German the page ends in German and the program speaks German", async t => {
  if (!needs(t, "de"))
    return;
  const tr = pageTexts("de");
  const program = catalog("de", ["engine/*", "window/*"]);
  // A format ("Pile %d: %d") as the program fills it in.
  const filled = format =>
    new RegExp(format.replace(/[.*+?^${}()|[\]\\]/g, "\\$&").replaceAll("%d", "[0-9]+"));
  assert.notEqual(program("Pile %d: %d"), "Pile %d: %d",
                  "po/de.po leaves \"Pile %d: %d\" in English: the languages cannot be told apart");
  const steps = await loadSteps(DEVICE);
  const game = await openGame({ query: "?lang=de&dpi=96&orientation=portrait", fixedDeal: true });
  try {
    // A new game, whose status the program tells, and a card placed.
    await game.page.focus("#canvas");
    await game.page.keyboard.press("F2");
    await game.page.keyboard.press("1");
    await game.page.waitForFunction(
      pattern => new RegExp(pattern).test(document.getElementById("spoken").textContent),
      filled(program("Pile %d: %d")).source, { timeout: 5000 });
    const said = await game.page.textContent("#spoken");
    assert.match(said, filled(program("Cards Left: %d")));
    assert.doesNotMatch(said, filled("Pile %d: %d"));
    await perform(game.page, steps, stepNamed(steps.reload, "File"));
    await perform(game.page, steps, stepNamed(steps.reload, "Exit"));
    await game.waitForState("ended");
    const says = await pageSays(game);
    assert.deepEqual([says.message, says.buttons], [tr("The game has ended."), [tr("Play again")]]);
    game.assertNoProblems();
  } finally {
    await game.close();
  }
});

test("Help opens the help page of the language chosen", async t => {
  const cases = [
    { query: "?lang=de&dpi=96", page: "de/zelvane.htm", lang: "de", needs: ["de"] },
    { query: "?lang=pt-BR&dpi=96", page: "pt_BR/zelvane.htm", lang: "pt-BR", needs: ["pt_BR"] },
    { query: "?lang=en&dpi=96", page: "zelvane.htm", lang: "en", languages: "de-DE" },
  ];
  for (const help of cases) {
    await t.test(help.query, async s => {
      if (!needs(s, ...(help.needs ?? [])))
        return;
      const game = await openGame({ query: help.query, languages: help.languages });
      try {
        await game.page.focus("#canvas");
        const [tab] = await Promise.all([game.context.waitForEvent("page"),
                                         game.page.keyboard.press("F1")]);
        await tab.waitForLoadState();
        assert.equal(tab.url(), game.site + help.page + "#Main_Contents");
        assert.equal(await tab.evaluate(() => document.documentElement.lang), help.lang);
        game.assertNoProblems();
      } finally {
        await game.close();
      }
    });
  }
});
