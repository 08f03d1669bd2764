// Prints what the page costs to load: the raw and the gzip-compressed (level
// 9) size of every file of the site the page asks for until the program
// runs, as Chromium loads it, and their total. A report, not a test.
// Usage: node sizes.mjs SITE-FOLDER
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

import { launchBrowser } from "./harness/browser.mjs";
import { serveFolder } from "./harness/server.mjs";

const TIMEOUT_MS = 30000;

const folder = process.argv[2];
if (!folder) {
  console.error("usage: node sizes.mjs SITE-FOLDER");
  process.exit(2);
}

// The site's files the page loaded, in the order it asked for them.
async function loadedFiles() {
  const server = await serveFolder(folder);
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    const names = new Set();
    page.on("requestfinished", request => {
      if (request.url().startsWith(server.url))
        names.add(decodeURIComponent(new URL(request.url()).pathname).slice(1) || "index.html");
    });
    await page.goto(server.url + "index.html");
    await page.waitForFunction(() => document.body.dataset.state === "running", null,
                               { timeout: TIMEOUT_MS });
    return [...names];
  } finally {
    await browser.close();
    await server.close();
  }
}

const bytes = n => n.toLocaleString("en-US").padStart(12);
const row = (name, raw, gzip) => console.log(`${name.padEnd(24)}${bytes(raw)}${bytes(gzip)}`);

console.log(`${"bytes".padEnd(24)}${"raw".padStart(12)}${"gzip -9".padStart(12)}`);
let rawTotal = 0;
let gzipTotal = 0;
for (const name of await loadedFiles()) {
  const content = fs.readFileSync(path.join(folder, name));
  const gzip = zlib.gzipSync(content, { level: 9 }).length;
  row(name, content.length, gzip);
  rawTotal += content.length;
  gzipTotal += gzip;
}
row("total", rawTotal, gzipTotal);
