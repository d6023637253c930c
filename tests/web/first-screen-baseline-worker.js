// The baseline's offline worker: the least a worker of the game's kind does, for the
// measurement's second yardstick from the cache. Like the game's worker, its install keeps
// the baseline's files in a cache and routes each of them there, the page under the folder's
// address too, so that a reload takes them from the cache without starting this worker; the
// fetch handler answers anything else. The measurement fills in the file list.
'use strict';
const CACHE = 'baseline';
const FILES = '@FILES@';

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const scope = new URL(self.registration.scope);
    const paths = [scope.pathname, ...FILES.map((file) => scope.pathname + file)];
    await event.addRoutes(paths.map((pathname) => ({
      condition: { urlPattern: new URLPattern({ pathname, search: '', baseURL: scope.href }), requestMethod: 'GET' },
      source: { cacheName: CACHE },
    })));
    const cache = await caches.open(CACHE);
    await cache.addAll(FILES);
    await cache.put(scope.href, await cache.match('index.html'));
  })());
});

self.addEventListener('fetch', (event) => {
  event.respondWith(caches.match(event.request).then((kept) => kept || fetch(event.request)));
});
