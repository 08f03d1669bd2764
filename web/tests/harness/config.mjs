// Where the tests find what they work on, from the environment that
// scripts/web-test.sh sets: the shipped site, the fixed-deal site, web_frames'
// output and a folder for the browser's frames that did not match.
import fs from "node:fs";
import path from "node:path";

function folder(variable, what) {
  const value = process.env[variable];
  if (!value)
    throw new Error(`${variable} is not set: it names ${what} (scripts/web-test.sh sets it)`);
  if (!fs.statSync(value, { throwIfNoEntry: false })?.isDirectory())
    throw new Error(`${variable}=${value} is not a folder: it names ${what}`);
  return path.resolve(value);
}

export const site = () => folder("ZELVANE_SITE", "the browser build's site");
export const fixedDealSite = () =>
  folder("ZELVANE_SITE_FIXED_DEAL", "the browser build's site with the fixed deal");
export const framesFolder = () => folder("ZELVANE_FRAMES", "web_frames' output, a folder per device");

// Made when first asked for.
export function outFolder() {
  const value = process.env.ZELVANE_WEB_OUT;
  if (!value)
    throw new Error("ZELVANE_WEB_OUT is not set: it names where the browser's frames go");
  fs.mkdirSync(value, { recursive: true });
  return path.resolve(value);
}
