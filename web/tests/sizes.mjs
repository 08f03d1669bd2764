// Prints what the page costs to load: the raw and the gzip-compressed (level
// 9) size of every file index.html loads, and their total. A report, not a test.
// Usage: node sizes.mjs SITE-FOLDER
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const folder = process.argv[2];
if (!folder) {
  console.error("usage: node sizes.mjs SITE-FOLDER");
  process.exit(2);
}

// The program's files carry the build's version in their names.
const program = fs.readdirSync(folder).filter(name => /^zelvane21-[0-9a-f]+\.(js|wasm|data)$/.test(name));
const FILES = ["index.html", ...program.sort(), "icon-32.png"];

const bytes = n => n.toLocaleString("en-US").padStart(12);
const row = (name, raw, gzip) => console.log(`${name.padEnd(30)}${bytes(raw)}${bytes(gzip)}`);

console.log(`${"bytes".padEnd(30)}${"raw".padStart(12)}${"gzip -9".padStart(12)}`);
let rawTotal = 0;
let gzipTotal = 0;
for (const name of FILES) {
  const content = fs.readFileSync(path.join(folder, name));
  const gzip = zlib.gzipSync(content, { level: 9 }).length;
  row(name, content.length, gzip);
  rawTotal += content.length;
  gzipTotal += gzip;
}
row("total", rawTotal, gzipTotal);
