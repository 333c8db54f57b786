// Keeps the page and its files for playing offline. The files' names carry their contents' hash, so a
// kept file is never stale; tools/web writes the version and the list, and a new version (a changed list)
// is kept beside the old one until it is complete, then replaces it for the next visit.
"use strict";
const version = "gearwork-@VERSION@";
const files = @FILES@;

self.addEventListener("install", (event) => {
  // The files have just been downloaded by the page: they come from the browser's cache.
  event.waitUntil(caches.open(version).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("gearwork-") && name !== version)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) {
    return;
  }
  // The page is the kept one of this version, whatever its address asks of the game; the browser looks for
  // a new version of this script at each visit.
  const kept = request.mode === "navigate" ? caches.match("index.html", { cacheName: version })
                                           : caches.match(request, { cacheName: version });
  event.respondWith(kept.then((response) => response || fetch(request)));
});
