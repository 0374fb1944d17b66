// The page's service worker: every file of the page, kept in a cache named
// after the version of those files, answers the page's requests, so that
// after one visit the page opens and runs without a network. A new version
// is fetched whole into a cache of its own beside the one in use; the page
// running on the old one lets it take over once that page has loaded all
// its files, and the next visit runs it. The build writes the version (a
// digest of the files) and their list in place of the two marks.
'use strict';

const kVersion = '%VERSION%';
const kFiles = ['%FILES%'];
const kScope = self.registration.scope;
const kPrefix = 'kaldorex ' + kScope + ' '; // two copies of the page may share an origin
const kCache = kPrefix + kVersion;

self.addEventListener('install', (event) => {
  // Past the browser's HTTP cache, which may still hold the older files.
  event.waitUntil(caches.open(kCache).then((cache) =>
    cache.addAll(kFiles.map((file) => new Request(new URL(file, kScope), { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith(kPrefix) && name !== kCache)
    .map((name) => caches.delete(name)))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(kScope)) return;
  const url = new URL(request.url);
  url.search = url.hash = '';
  // The folder itself is the page.
  const key = url.href === kScope ? new URL('index.html', kScope).href : url.href;
  event.respondWith(caches.open(kCache).then((cache) => cache.match(key).then((kept) => {
    if (kept) return kept;
    // Another file of the folder (an install icon): kept once fetched.
    return fetch(request).then((response) => {
      if (response.ok && response.type === 'basic') cache.put(key, response.clone());
      return response;
    });
  })));
});
