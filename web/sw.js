// The offline copy: every file the game has fetched is kept, so the game
// starts and plays with no network once it has been played. Files are
// served from the copy first; the copy belongs to one build of the page
// (its name carries the build's version) and older copies are dropped when
// a new build takes over.
const COPY = 'vorazavivo-@VZ_WEB_VERSION@';
const FIRST = ['./', 'index.html', 'vorazavivo.js', 'vorazavivo.wasm', 'vorazavivo.data',
               'manifest.webmanifest', 'turn.svg', 'icons/icon-192.png', 'icons/icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(COPY).then((copy) => copy.addAll(FIRST)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('vorazavivo-') && n !== COPY)
                                        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(COPY).then(async (copy) => {
    // The page's address carries the runner's options: one copy serves them all.
    const kept = await copy.match(request, { ignoreSearch: request.mode === 'navigate' });
    if (kept) return kept;
    const answer = await fetch(request);
    if (answer.ok) copy.put(request, answer.clone());
    return answer;
  }));
});
