// Keeps every file of the page, so that it reloads and calculates without
// a network. The build writes the version and the file list; a new
// version replaces the old files at once.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = `calvix-cx7-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(['./', ...FILES].map((file) => new Request(file, {cache: 'reload'})));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((n) => n.startsWith('calvix-cx7-') && n !== CACHE).map((n) => caches.delete(n)));
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    return (await cache.match(event.request, {ignoreSearch: true})) ?? fetch(event.request);
  })());
});
