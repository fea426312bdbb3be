// Keeps the game playable offline and quick to start: every file of this build is cached at
// install under the build's own name, and requests are answered from that cache first. A new
// build has a new name (the build writes it into this file, so the browser sees a changed worker):
// it is installed beside the old one, and takes over once its files are all in.
'use strict';
var CACHE = 'twofold-@TWOFOLD_SITE_VERSION@';
var FILES = ['./', @TWOFOLD_SITE_FILES@];
// Files of the site only a few browsers ask for (fallbacks): kept once fetched, not at install.
var LATER = [@TWOFOLD_SITE_LATER@];

self.addEventListener('install', function (event) {
  // Past the browser's HTTP cache, so the copy is this build's and not a mix of two.
  var requests = FILES.map(function (f) { return new Request(f, { cache: 'reload' }); });
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(requests); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf('twofold-') === 0 && k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  var url = new URL(request.url);
  // Another site's, or asked for afresh (remote settings are fetched so): the network's.
  if (request.method !== 'GET' || url.origin !== location.origin || request.cache === 'no-store') return;
  // The page's address carries test settings (?seed=...): the file is the same.
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(request).then(function (response) {
        if (response.ok && LATER.indexOf(url.pathname.split('/').pop()) >= 0) cache.put(request, response.clone());
        return response;
      });
    });
  }));
});
