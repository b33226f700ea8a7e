// Keeps the game in the browser's cache so the installed app starts and plays offline. The cache
// is named after the build (BUILD_ID is written when the page is packaged), so a new build
// replaces the old files as a whole.
'use strict';
const CACHE = 'oakwarden-BUILD_ID';
const FILES = ['./', 'index.html', 'oakwarden-page.js', 'oakwarden.js', 'oakwarden.wasm', 'oakwarden.data',
               'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (c) { return c.addAll(FILES); }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k !== CACHE; }).map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

// The game's own files come from the cache (the page's query is ignored); anything else, such as
// the save server, always goes to the network.
self.addEventListener('fetch', function (event) {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (c) {
    return c.match(event.request, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(event.request);
    });
  }));
});
