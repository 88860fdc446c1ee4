// The page's copy for use offline: every file of the page kept by the browser as it was last
// fetched. Each load asks the server first, so a new version of the game replaces the old at the
// next load; only when the server cannot be reached is the copy used.
"use strict";

const CACHE = "zantiro";
const FILES = ["./", "index.html", "load.js", "page.js", "storage.js", "folder.js", "class_storage.js", "style.css", "touch.js",
  "touch.css", "zantiro.js", "zantiro.wasm", "zantiro.data", "favicon.png", "icon-192.png", "icon-512.png",
  "manifest.webmanifest", "plantilla.csv"];

// The page put the program and the game files in the copy as it downloaded them; the rest is
// fetched here.
self.addEventListener("install", (e) => {
  e.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const f of FILES) if (!(await cache.match(f))) await cache.add(new Request(f, { cache: "no-cache" }));
    await self.skipWaiting();
  })());
});
self.addEventListener("activate", (e) => e.waitUntil(self.clients.claim()));

self.addEventListener("fetch", (e) => {
  const req = e.request;
  if (req.method !== "GET" || new URL(req.url).origin !== self.location.origin) return;
  e.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const res = await fetch(req, { cache: "no-cache" });
      if (res.ok) await cache.put(req, res.clone());
      return res;
    } catch (err) {
      const kept = await cache.match(req, { ignoreSearch: true });
      if (kept) return kept;
      throw err;
    }
  })());
});
