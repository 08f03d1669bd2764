// The site's server (web/serve.mjs) answers as a public host: each file
// with its type, compressed as the request accepts unless it is compressed
// already, the program's versioned files cached for a year and the others
// revalidated by their ETag, the page with its policy as a header, and
// nothing outside the folder.
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import zlib from "node:zlib";

import { serveSite } from "../serve.mjs";

const POLICY = "default-src 'none'; script-src 'self' 'sha256-x'";
let folder;
let server;

before(async () => {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), "zelvane-site-"));
  folder = path.join(top, "site");
  fs.mkdirSync(path.join(folder, "sub"), { recursive: true });
  for (const name of ["index.html", "game.wasm", "game.js", "game.data", "icon.png", "sub/page.htm",
                      "zelvane21-0123456789ab.wasm"])
    fs.writeFileSync(path.join(folder, name), `${name} `.repeat(100));
  fs.writeFileSync(path.join(folder, "index.html"),
                   `<meta http-equiv="Content-Security-Policy" content="${POLICY}">` + "page ".repeat(100));
  fs.writeFileSync(path.join(top, "secret.txt"), "outside");
  fs.symlinkSync(path.join(top, "secret.txt"), path.join(folder, "link.txt"));
  server = await serveSite(folder);
});

after(async () => {
  await server.close();
  fs.rmSync(path.dirname(folder), { recursive: true, force: true });
});

const DECODE = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync };

// A request with its path sent as written, unlike fetch(), which resolves ".."
// and decodes the body itself.
function get(rawPath, { method = "GET", headers = {} } = {}) {
  const { port } = new URL(server.url);
  return new Promise((resolve, reject) => {
    const options = { host: "127.0.0.1", port, path: rawPath, method, headers };
    const request = http.request(options, response => {
      const chunks = [];
      response.on("data", chunk => chunks.push(chunk));
      response.on("end", () => {
        const raw = Buffer.concat(chunks);
        const encoding = response.headers["content-encoding"];
        resolve({ status: response.statusCode, headers: response.headers,
                  body: (encoding && raw.length > 0 ? DECODE[encoding](raw) : raw).toString() });
      });
    });
    request.on("error", reject);
    request.end();
  });
}

const YEAR = "public, max-age=31536000, immutable";
const SERVED = [
  ["/", "gzip, deflate, br", "text/html; charset=utf-8", "br", "index.html"],
  ["/game.wasm", "gzip", "application/wasm", "gzip", "game.wasm"],
  ["/zelvane21-0123456789ab.wasm", "br", "application/wasm", "br", "zelvane21-0123456789ab.wasm", YEAR],
  ["/game.js", "deflate, gzip;q=0.5", "text/javascript; charset=utf-8", "gzip", "game.js"],
  ["/game.data", "", "application/octet-stream", undefined, "game.data"],
  ["/icon.png", "br, gzip", "image/png", undefined, "icon.png"],
  ["/sub/page.htm?x=1#y", "br", "text/html; charset=utf-8", "br", "sub/page.htm"],
];
for (const [url, accepted, type, encoding, file, caching = "no-cache"] of SERVED) {
  test(`serves ${url} as ${type}, ${encoding ?? "unencoded"} for "${accepted}"`, async () => {
    const response = await get(url, { headers: { "Accept-Encoding": accepted } });
    assert.equal(response.status, 200);
    assert.equal(response.headers["content-type"], type);
    assert.equal(response.headers["content-encoding"], encoding);
    assert.equal(response.headers["cache-control"], caching);
    assert.equal(response.body, fs.readFileSync(path.join(folder, file), "utf8"));
  });
}

test("sends the page's policy as a header, which also forbids framing", async () => {
  const page = await get("/");
  assert.equal(page.headers["content-security-policy"], `${POLICY}; frame-ancestors 'none'`);
  assert.equal(page.headers["cross-origin-opener-policy"], "same-origin");
  const other = await get("/sub/page.htm");
  assert.equal(other.headers["content-security-policy"], undefined, "a page without a policy");
});

test("answers its own ETag with 304, and another encoding's in full", async () => {
  const wasm = encoding => ({ headers: { "Accept-Encoding": encoding } });
  const { etag } = (await get("/game.wasm", wasm("br"))).headers;
  const revalidate = encoding => ({ headers: { ...wasm(encoding).headers, "If-None-Match": etag } });
  const again = await get("/game.wasm", revalidate("br"));
  assert.equal(again.status, 304);
  assert.equal(again.body, "");
  const gzip = await get("/game.wasm", revalidate("gzip"));
  assert.equal(gzip.status, 200);
  assert.equal(gzip.headers["content-encoding"], "gzip");
});

test("answers HEAD with the headers of GET and no body", async () => {
  const headers = { "Accept-Encoding": "br" };
  const head = await get("/game.js", { method: "HEAD", headers });
  const whole = await get("/game.js", { headers });
  assert.equal(head.status, 200);
  assert.equal(head.body, "");
  assert.equal(head.headers["content-length"], whole.headers["content-length"]);
  assert.equal(head.headers.etag, whole.headers.etag);
});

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

test("as the tests' server: each file as it is, never kept, with the headers asked", async () => {
  const tests = await serveSite(folder, { asHost: false,
                                          headers: file => ({ "X-File": file }) });
  try {
    const response = await fetch(tests.url + "game.wasm", { headers: { "Accept-Encoding": "br" } });
    assert.equal(response.status, 200);
    assert.equal(response.headers.get("content-type"), "application/wasm");
    assert.equal(response.headers.get("content-encoding"), null);
    assert.equal(response.headers.get("cache-control"), "no-store");
    assert.equal(response.headers.get("x-file"), "game.wasm");
    assert.equal(await response.text(), fs.readFileSync(path.join(folder, "game.wasm"), "utf8"));
  } finally {
    await tests.close();
  }
});

test("refuses a request that is not a read", async () => {
  const response = await get("/index.html", { method: "POST" });
  assert.equal(response.status, 405);
  assert.equal(response.headers.allow, "GET, HEAD");
});
