// Keeps the page, its scripts and the engine for use without a network. The build names the
// cache after the content of these files, so a new version installs a new worker that fetches
// them all afresh and drops the old ones.
const cacheName = "brimora-@SITE_VERSION@";
const files = [@SITE_FILES@];

async function keepFiles() {
  const cache = await caches.open(cacheName);
  // Asks the server even where the browser holds a copy, so a new version is never mixed with
  // files of the old one.
  await cache.addAll(files.map((file) => new Request(file, { cache: "no-cache" })));
  await self.skipWaiting();
}

async function dropOldVersions() {
  const names = await caches.keys();
  await Promise.all(names.filter((name) => name.startsWith("brimora-") && name !== cacheName)
    .map((name) => caches.delete(name)));
  await self.clients.claim();
}

async function answer(request) {
  const cache = await caches.open(cacheName);
  const kept = await cache.match(request, { ignoreSearch: true });
  if (kept) return kept;
  if (request.mode === "navigate") {
    const page = await cache.match("./");
    if (page) return page;
  }
  return fetch(request);
}

self.addEventListener("install", (event) => event.waitUntil(keepFiles()));
self.addEventListener("activate", (event) => event.waitUntil(dropOldVersions()));
self.addEventListener("fetch", (event) => {
  if (event.request.method === "GET") event.respondWith(answer(event.request));
});
