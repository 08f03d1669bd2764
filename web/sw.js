// The site's service worker: the game starts without a network once it has
// been loaded. It caches one build's files under the build's version and
// serves the page and its files from there, so a start never mixes two
// builds. A new build's worker caches its own files in the background and
// takes over at once; the page then running keeps the files it loaded, and
// the next start runs the new build. The cache of the build before stays
// until the one after, for a page of it that was still loading its files.
"use strict";

const VERSION = @ZELVANE_VERSION@;
const FILES = @ZELVANE_FILES@;
const PREFIX = "zelvane21-";
const CACHE = PREFIX + VERSION;

self.addEventListener("install", event => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // The versioned files may come from the browser's cache; the others are
    // asked of the server again, so that they are this build's.
    await cache.addAll(FILES.map(file => new Request(file, {
      cache: file.includes(VERSION) ? "default" : "no-cache",
    })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", event => {
  event.waitUntil((async () => {
    // The cache names in the order they were made: this build's last.
    const ours = (await caches.keys()).filter(name => name.startsWith(PREFIX) && name !== CACHE);
    await Promise.all(ours.slice(0, -1).map(name => caches.delete(name)));
    await self.clients.claim();
  })());
});

// The page's address, whatever options it carries, is the cached page.
function cachedName(request) {
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (request.mode === "navigate" &&
      (url.pathname === scope.pathname || url.pathname === scope.pathname + "index.html"))
    return "./";
  return request;
}

self.addEventListener("fetch", event => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin)
    return;
  event.respondWith((async () => {
    const name = cachedName(request);
    const own = await (await caches.open(CACHE)).match(name, { ignoreSearch: name === "./" });
    return own ?? await caches.match(request) ?? fetch(request);
  })());
});
