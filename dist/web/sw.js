// The page's service worker: it keeps a copy of every file the page has loaded, so that the game
// plays without a network from the second visit on. A build brings a new version of this file
// (its VERSION and FIRST lines are the build's), which replaces the copies of the one before.
"use strict";
const VERSION = "@VERSION@";
// What the first screen needs: kept at installation. The asset packs join as the page loads them.
const FIRST = @FIRST@;
const CACHE = "noggintrap-" + VERSION;

self.addEventListener("install", (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FIRST)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (e) => {
  e.waitUntil(caches.keys()
                  .then((keys) => Promise.all(keys.filter((k) => k.startsWith("noggintrap-") && k !== CACHE)
                                                  .map((k) => caches.delete(k))))
                  .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (e) => {
  const req = e.request;
  if (req.method !== "GET" || new URL(req.url).origin !== location.origin) return;
  e.respondWith(caches.open(CACHE).then(async (cache) => {
    // The page comes with start options in its address in builds for tests: one copy serves all.
    const key = req.mode === "navigate" ? new URL("./", location.href).href : req;
    const kept = await cache.match(key);
    if (kept) return kept;
    const got = await fetch(req);
    if (got.ok && got.type === "basic") cache.put(key, got.clone());
    return got;
  }));
});

// The page names the asset packs it loaded before this worker looked after it: they are fetched
// once more and kept, and the page is told.
self.addEventListener("message", (e) => {
  const files = (e.data && e.data.keep) || [];
  e.waitUntil(caches.open(CACHE)
                  .then(async (cache) => {
                    for (const f of files)
                      if (!(await cache.match(f))) await cache.add(f);
                  })
                  .then(() => e.source && e.source.postMessage({kept: files})));
});
