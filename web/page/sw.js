// Keeps the game playable offline: every file of the page is cached at install, and each later
// request goes to the network first (so a new build is picked up at once) and falls back to the
// cached copy when there is no network.
'use strict';
var CACHE = 'twofold-v1';
var FILES = ['./', 'index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'twofold.js',
  'twofold.wasm', 'twofold.data', 'icon.svg', 'icon-48.png', 'icon-128.png', 'icon-256.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      caches.open(CACHE).then(function (cache) { cache.put(request, copy); });
    }
    return response;
  }).catch(function () {
    return caches.match(request, { ignoreSearch: true }).then(function (hit) {
      return hit || Response.error();
    });
  }));
});
