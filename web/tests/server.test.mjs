// The tests' file server serves a folder's files with the types a browser
// needs, and nothing else: no listing of folders, nothing outside it.
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { serveFolder } from "./harness/server.mjs";

let folder;
let server;

before(async () => {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), "zelvane-server-"));
  folder = path.join(top, "site");
  fs.mkdirSync(path.join(folder, "sub"), { recursive: true });
  for (const name of ["index.html", "game.wasm", "game.js", "game.data", "icon.png", "sub/page.htm"])
    fs.writeFileSync(path.join(folder, name), name);
  fs.writeFileSync(path.join(top, "secret.txt"), "outside");
  fs.symlinkSync(path.join(top, "secret.txt"), path.join(folder, "link.txt"));
  server = await serveFolder(folder);
});

after(async () => {
  await server.close();
  fs.rmSync(path.dirname(folder), { recursive: true, force: true });
});

// A request with its path sent as written, unlike fetch(), which resolves "..".
function get(rawPath, method = "GET") {
  const { port } = new URL(server.url);
  return new Promise((resolve, reject) => {
    const request = http.request({ host: "127.0.0.1", port, path: rawPath, method }, response => {
      let body = "";
      response.on("data", chunk => (body += chunk));
      response.on("end", () => resolve({ status: response.statusCode,
                                         type: response.headers["content-type"], body }));
    });
    request.on("error", reject);
    request.end();
  });
}

const SERVED = [
  ["/", "text/html; charset=utf-8", "index.html"],
  ["/game.wasm", "application/wasm", "game.wasm"],
  ["/game.js", "text/javascript; charset=utf-8", "game.js"],
  ["/game.data", "application/octet-stream", "game.data"],
  ["/icon.png", "image/png", "icon.png"],
  ["/sub/page.htm?x=1#y", "text/html; charset=utf-8", "sub/page.htm"],
];
for (const [url, type, body] of SERVED) {
  test(`serves ${url} as ${type}`, async () => {
    assert.deepEqual(await get(url), { status: 200, type, body });
  });
}

const REFUSED = [
  ["a path above the folder", "/../secret.txt"],
  ["an escaped path above the folder", "/%2e%2e/secret.txt"],
  ["an escaped slash above the folder", "/..%2fsecret.txt"],
  ["a link out of the folder", "/link.txt"],
  ["a folder without an index", "/sub"],
  ["a missing file", "/missing.js"],
  ["a bad escape", "/%E0%A4%A"],
];
for (const [what, url] of REFUSED) {
  test(`refuses ${what}`, async () => {
    const response = await get(url);
    assert.ok(response.status === 403 || response.status === 404, `status ${response.status}`);
    assert.doesNotMatch(response.body, /outside|page\.htm/);
  });
}

test("refuses a request that is not a read", async () => {
  assert.equal((await get("/index.html", "POST")).status, 405);
});
