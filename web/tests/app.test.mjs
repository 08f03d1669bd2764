// The site as an app: Chromium finds it installable (its manifest read back,
// no installability error), and its service worker, served from a sub-folder,
// starts the game without a network. A new build served later runs from the
// start after its worker has cached it, and no start mixes the files of two
// builds. Builds are made here by site.py from the shipped site's program.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { test } from "node:test";

import { site } from "./harness/config.mjs";
import { launchProfile } from "./harness/browser.mjs";
import { serveFolder } from "./harness/server.mjs";

const top = fileURLToPath(new URL("../..", import.meta.url));

// Assembles a build of the shipped site's program into `folder`; `mark`
// makes it another build. Returns the build's version.
function assemble(folder, mark) {
  const shipped = site();
  const extra = path.join(os.tmpdir(), `zelvane-build-${process.pid}.txt`);
  fs.writeFileSync(extra, mark);
  const icons = fs.readdirSync(shipped + "-icons").map(name => path.join(shipped + "-icons", name));
  execFileSync("python3", [
    path.join(top, "web/site.py"), "--program", shipped + "-program",
    "--page", path.join(top, "web/index.html"), "--worker", path.join(top, "web/sw.js"),
    "--help-page", path.join(top, "help/zelvane.htm"),
    "--help-sections", path.join(top, "help/browser.htm"),
    "--out", folder, path.join(top, "web/manifest.webmanifest"), ...icons, extra,
  ]);
  fs.rmSync(extra);
  return versionOf(fs.readFileSync(path.join(folder, "index.html"), "utf8"));
}

function versionOf(page) {
  const found = /"version":"([0-9a-f]+)"/.exec(page);
  assert.ok(found, "the page names its build");
  return found[1];
}

// The build the page runs: its own version and those of the program's files
// it loaded, which must all be one.
async function running(page) {
  await page.waitForFunction(() => document.body.dataset.state === "running", null,
                             { timeout: 30000 });
  const { html, files } = await page.evaluate(() => ({
    html: document.documentElement.outerHTML,
    files: performance.getEntriesByType("resource").map(entry => entry.name)
      .filter(name => /zelvane21-[0-9a-f]+\.(js|wasm|data)$/.test(name)),
  }));
  const version = versionOf(html);
  assert.equal(files.length, 3, `the program's three files loaded: ${files}`);
  for (const file of files)
    assert.ok(file.includes(version), `${file} is of the page's build ${version}`);
  return version;
}

// Until a worker controls the page, and the active one has cached the build
// of `version` whole.
async function cached(page, version) {
  for (const deadline = Date.now() + 30000; Date.now() < deadline;) {
    const ready = await page.evaluate(async version => {
      const registration = await navigator.serviceWorker.getRegistration();
      const name = "zelvane21-" + version;
      return Boolean(navigator.serviceWorker.controller) &&
             registration?.active?.state === "activated" && !registration.installing &&
             !registration.waiting && (await caches.keys()).includes(name) &&
             Boolean(await (await caches.open(name)).match("./"));
    }, version);
    if (ready)
      return;
    await new Promise(resolve => setTimeout(resolve, 200));
  }
  assert.fail(`the site's worker did not cache the build ${version}`);
}

test("the site installs as an app and starts offline; a new build runs from the next start", async () => {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), "zelvane-app-"));
  const folder = path.join(root, "games", "zelvane21");
  const first = assemble(folder, "first");
  let server = await serveFolder(root);
  const port = new URL(server.url).port;
  const address = `${server.url}games/zelvane21/`;
  const context = await launchProfile(path.join(root, "profile"),
                                      { viewport: { width: 800, height: 800 } });
  try {
    const page = context.pages()[0] ?? await context.newPage();
    await page.goto(address);
    assert.equal(await running(page), first);
    await cached(page, first);

    const session = await context.newCDPSession(page);
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, [], "Chromium finds the app installable");
    const manifest = await session.send("Page.getAppManifest");
    assert.deepEqual(manifest.errors, [], "the manifest reads without errors");
    const data = JSON.parse(manifest.data);
    assert.equal(data.name, "Zelvane 21");
    assert.equal(data.display, "standalone");
    assert.ok(data.icons.some(icon => icon.purpose === "maskable" && icon.sizes === "512x512"));

    await server.close();
    await page.reload();
    assert.equal(await running(page), first, "without a network the cached build starts");

    const second = assemble(folder, "second");
    assert.notEqual(second, first);
    server = await serveFolder(root, { port });
    await page.reload();
    assert.equal(await running(page), first, "the start that learns of the new build runs the old");
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await cached(page, second);
    await page.reload();
    assert.equal(await running(page), second, "the next start runs the new build");

    await server.close();
    await page.reload();
    assert.equal(await running(page), second, "offline, the new build starts");
  } finally {
    await context.close();
    await server.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
});
