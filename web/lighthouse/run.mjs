// Audits the game's page with Lighthouse in Debian's Chromium, headless, as a
// phone and as a desktop, RUNS times each (3 unless given; the scores of one
// page vary from run to run on a busy machine): serves the site folder as a
// public host would (web/serve.mjs), prints each form factor's median scores of
// the four categories (0-100) and every audit its report flags, with its
// score and what it measured, and writes the median run's HTML and JSON
// reports to the report folder. A report, not a test: it exits non-zero only
// when a run fails.
// Usage: node run.mjs SITE-FOLDER REPORT-FOLDER [RUNS]
import fs from "node:fs";
import path from "node:path";

import * as chromeLauncher from "chrome-launcher";
import lighthouse, { desktopConfig } from "lighthouse";
import { computeMedianRun, filterToValidRuns } from "lighthouse/core/lib/median-run.js";

import { serveSite } from "../serve.mjs";

const CATEGORIES = ["performance", "accessibility", "best-practices", "seo"];
const FORM_FACTORS = { mobile: undefined, desktop: desktopConfig };
// Lighthouse's colours of a score: red below FAIL, orange below PASS.
const FAIL = 0.5;
const PASS = 0.9;
// The rows of a flagged audit's table that are printed, and their width.
const ROWS = 3;
const WIDTH = 160;

const [site, reports, runsArgument = "3"] = process.argv.slice(2);
const runs = Number(runsArgument);
if (!site || !reports || !Number.isInteger(runs) || runs < 1) {
  console.error("usage: node run.mjs SITE-FOLDER REPORT-FOLDER [RUNS]");
  process.exit(2);
}

function chromiumFlags() {
  const flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync"];
  // Chromium refuses to run as root inside its sandbox.
  if (process.getuid?.() === 0)
    flags.push("--no-sandbox");
  return flags;
}

// One run of Lighthouse in a browser of its own, so that no run's cache or
// storage reaches another; ZELVANE_CHROMIUM names another Chromium.
async function audit(url, name, config) {
  const chrome = await chromeLauncher.launch({
    chromePath: process.env.ZELVANE_CHROMIUM ?? "/usr/bin/chromium",
    chromeFlags: chromiumFlags(),
  });
  try {
    const flags = { port: chrome.port, output: ["html", "json"], logLevel: "error" };
    const result = await lighthouse(url, flags, config);
    if (!result)
      throw new Error(`${name}: Lighthouse gave no result`);
    if (result.lhr.runtimeError)
      throw new Error(`${name}: ${result.lhr.runtimeError.code}: ${result.lhr.runtimeError.message}`);
    return result;
  } finally {
    chrome.kill();
  }
}

// A form factor's runs, of which the median one (by Lighthouse's own choice,
// on the first contentful paint and the time to interactive, among the runs
// that measured both; else the first run) is kept and its reports written as
// NAME.report.html and NAME.report.json.
async function medianAudit(url, name, config) {
  const results = [];
  for (let run = 0; run < runs; run++)
    results.push(await audit(url, name, config));
  const lhrs = results.map(({ lhr }) => lhr);
  const measured = filterToValidRuns(lhrs);
  const median = results[measured.length > 0 ? lhrs.indexOf(computeMedianRun(measured)) : 0];
  const [html, json] = median.report;
  fs.writeFileSync(path.join(reports, `${name}.report.html`), html);
  fs.writeFileSync(path.join(reports, `${name}.report.json`), json);
  return { lhr: median.lhr, performances: lhrs.map(lhr => lhr.categories.performance.score) };
}

const percent = score => (score === null ? "n/a" : String(Math.round(score * 100)));

// What one row of an audit's table names: a finding, a reason, an element
// or a file (by its path in the site), on one line of at most WIDTH.
function itemText(item, origin) {
  const file = item.url ?? item.scriptUrl;
  const text = item.severity ? `${item.severity}: ${item.description}`
                             : item.reason ?? item.node?.selector ?? file?.replace(origin, "");
  if (!text)
    return null;
  const line = text.replace(/\s+/g, " ").trim();
  return line.length > WIDTH ? line.slice(0, WIDTH - 1) + "…" : line;
}

// An audit's lines, if the report flags it: "fail" (red) or "warn" (orange)
// as Lighthouse colours a scored audit, "info" for a diagnostic it lists
// without a score, each with Lighthouse's warnings and the first rows of its
// table below it.
function finding(audit, weight, origin) {
  const scored = ["binary", "numeric", "metricSavings"].includes(audit.scoreDisplayMode);
  // A diagnostic's table may be made of tables.
  const items = (audit.details?.items ?? [])
    .flatMap(item => (item.type === "table" ? item.items : [item]));
  const warnings = audit.warnings ?? [];
  let mark;
  if (scored && audit.score < FAIL)
    mark = "fail";
  else if (scored && audit.score < PASS)
    mark = "warn";
  else if (audit.scoreDisplayMode === "informative" && items.length > 0)
    mark = "info";
  else if (warnings.length > 0)
    mark = "pass";
  else
    return [];
  const score = scored ? percent(audit.score) : "";
  const notes = [audit.displayValue, scored && weight === 0 ? "unscored" : null].filter(Boolean);
  const lines = [`  ${mark.padEnd(5)} ${score.padStart(3)}  ${[audit.title, ...notes].join(", ")}`];
  for (const warning of warnings)
    lines.push(`              warning: ${warning}`);
  const texts = items.map(item => itemText(item, origin)).filter(Boolean);
  for (const text of texts.slice(0, ROWS))
    lines.push(`              ${text}`);
  if (texts.length > ROWS)
    lines.push(`              and ${texts.length - ROWS} more`);
  return lines;
}

// A category's flagged audits, those that could not run last, one line for
// each reason. Audits the report does not show (its group "hidden") are left
// out.
function categoryLines(lhr, category) {
  const lines = [];
  const errors = new Map();
  for (const { id, weight, group } of lhr.categories[category].auditRefs) {
    const audit = lhr.audits[id];
    if (group === "hidden")
      continue;
    if (audit.scoreDisplayMode === "error")
      errors.set(audit.errorMessage, [...(errors.get(audit.errorMessage) ?? []), audit.title]);
    else
      lines.push(...finding(audit, weight, new URL(lhr.finalDisplayedUrl).origin + "/"));
  }
  for (const [message, titles] of errors) {
    const more = titles.length > 1 ? ` and ${titles.length - 1} more` : "";
    lines.push(`  error      ${titles[0]}${more} could not run: ${message}`);
  }
  return lines;
}

fs.mkdirSync(reports, { recursive: true });
const server = await serveSite(site);
const results = {};
try {
  for (const [name, config] of Object.entries(FORM_FACTORS))
    results[name] = await medianAudit(server.url, name, config);
} finally {
  await server.close();
}

const names = Object.keys(results);
const row = (label, cells) =>
  console.log(`${label.padEnd(16)}${cells.map(cell => cell.padStart(9)).join("")}`);
row(`median of ${runs}`, names);
for (const category of CATEGORIES)
  row(category, names.map(name => percent(results[name].lhr.categories[category].score)));
for (const name of names)
  console.log(`${name} performance, run by run: ${results[name].performances.map(percent).join(" ")}`);
for (const name of names) {
  const { lhr } = results[name];
  console.log(`\n${name}: the audits the report flags`);
  for (const warning of lhr.runWarnings)
    console.log(`  run warning: ${warning}`);
  for (const category of CATEGORIES) {
    const lines = categoryLines(lhr, category);
    if (lines.length > 0)
      console.log(` ${category}\n${lines.join("\n")}`);
  }
}
console.log(`\nReports: ${path.resolve(reports)}/{${names.join(",")}}.report.{html,json}`);
