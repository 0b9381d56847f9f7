// The page's service worker: what the game needs is kept on the first visit, and every later
// request goes to the network first (so an update shows at once) and to what was kept when the
// network is gone, so the game starts offline.
'use strict';
const store = 'smashfield';
const files = ['./', 'index.html', 'page.js', 'smashfield.js', 'smashfield.wasm', 'smashfield.data',
               'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(store).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
    event.respondWith(fetch(request).then((response) => {
        if (response.ok) {
            const copy = response.clone();
            caches.open(store).then((cache) => cache.put(request, copy));
        }
        return response;
    }).catch(() => caches.match(request, {ignoreSearch: true}).then((kept) => kept || Response.error())));
});
