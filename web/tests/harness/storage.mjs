// The game's files as the browser keeps them: one record per file, keyed by
// its path, in the game's own IndexedDB database. Tests read them, put them
// there in place of another page, and make the earlier version's database
// (emscripten's IDBFS, which kept the whole home folder) to be taken up.
import assert from "node:assert/strict";

import { sleep } from "./frames.mjs";

// emscripten's home folder, where the program's folders are.
export const HOME = "/home/web_user";
export const HIGH_SCORE = `${HOME}/.local/share/zelvane21/highscore`;
export const SETTINGS = `${HOME}/.config/zelvane21/settings`;
export const KEPT_GAME = `${HOME}/.local/share/zelvane21/game`;
export const STATISTICS = `${HOME}/.local/share/zelvane21/statistics`;
export const SETTINGS_HEADER = "# zelvane21 settings 1\n";

const STORE_TIMEOUT_MS = 5000;

// In the page: the files of the store as { path: text }; none while it has
// no database (which this does not make).
async function readStore() {
  const request = r => new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
  const open = indexedDB.open("zelvane21");
  open.onupgradeneeded = () => open.transaction.abort();
  let db;
  try {
    db = await request(open);
  } catch {
    return {};
  }
  try {
    const files = db.transaction("files").objectStore("files");
    const [keys, values] = await Promise.all([request(files.getAllKeys()), request(files.getAll())]);
    const decoder = new TextDecoder();
    return Object.fromEntries(keys.map((key, i) => [key, decoder.decode(values[i])]));
  } finally {
    db.close();
  }
}

// The text of every file the store keeps, by path.
export function storedFiles(page) {
  return page.evaluate(readStore);
}

// Waits until the file at `path` holds `text`, or text that `text` accepts
// when it is a function.
export async function waitForStored(page, path, text) {
  const accepts = typeof text === "function" ? text : stored => stored === text;
  const wanted = typeof text === "function" ? `text that ${text} accepts` : JSON.stringify(text);
  const deadline = Date.now() + STORE_TIMEOUT_MS;
  let stored = (await storedFiles(page))[path];
  while (!accepts(stored)) {
    if (Date.now() >= deadline)
      assert.fail(`the browser keeps ${JSON.stringify(stored)} at ${path}, not ${wanted}`);
    await sleep(100);
    stored = (await storedFiles(page))[path];
  }
}

// Stores the file at `path` as another page would, without telling the open ones.
export function putStored(page, path, text) {
  return page.evaluate(async ([path, text]) => {
    const open = indexedDB.open("zelvane21");
    const db = await new Promise((resolve, reject) => {
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
    const transaction = db.transaction("files", "readwrite");
    transaction.objectStore("files").put(new TextEncoder().encode(text), path);
    await new Promise((resolve, reject) => {
      transaction.oncomplete = resolve;
      transaction.onabort = () => reject(transaction.error);
    });
    db.close();
  }, [path, text]);
}

// The earlier version's database as it left it: the home folder's folders
// and files, each file with its writers' lock file.
export function putEarlierFiles(page, files) {
  return page.evaluate(async ([home, files]) => {
    const FOLDER = 0o40755;
    const FILE = 0o100644;
    const records = {};
    for (const [path, text] of Object.entries(files)) {
      for (let end = path.indexOf("/", 1); end > 0; end = path.indexOf("/", end + 1))
        records[path.slice(0, end)] = { timestamp: new Date(), mode: FOLDER };
      records[path] = { timestamp: new Date(), mode: FILE, contents: new TextEncoder().encode(text) };
      records[`${path}.lock`] = { timestamp: new Date(), mode: FILE, contents: new Uint8Array() };
    }
    const open = indexedDB.open(home, 21);
    open.onupgradeneeded = () =>
      open.result.createObjectStore("FILE_DATA").createIndex("timestamp", "timestamp", { unique: false });
    const db = await new Promise((resolve, reject) => {
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
    const transaction = db.transaction("FILE_DATA", "readwrite");
    for (const [path, record] of Object.entries(records))
      transaction.objectStore("FILE_DATA").put(record, path);
    await new Promise((resolve, reject) => {
      transaction.oncomplete = resolve;
      transaction.onabort = () => reject(transaction.error);
    });
    db.close();
  }, [HOME, files]);
}

// The names of the origin's databases.
export function databaseNames(page) {
  return page.evaluate(async () => (await indexedDB.databases()).map(d => d.name).sort());
}
