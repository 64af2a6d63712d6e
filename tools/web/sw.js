// The page's service worker: after a first visit the game starts without the network, from a
// copy of exactly one build. The build writes in its hash and the hash of each of its files
// (tools/web/FinishPage.cmake), so a new build is a new worker, with a cache of its own.
//
// - Install: every file of the build is fetched and checked against its hash; only a complete,
//   matching set goes into the cache, so a page never starts from half of one build and half of
//   another. A failed install leaves the old build in place and is tried again on the next visit.
// - The page tells a waiting worker to take over once its own files are loaded (a running game
//   asks for nothing more); activation deletes the caches of older builds.
// - Only same-origin GET requests for the build's own files are answered; everything else goes
//   to the network untouched, and nothing else is ever cached.
"use strict";

const BUILD = "@BUILD@";
const FILES = "@FILES@";  // file name, relative to the page -> SHA-256 of its bytes, in hex
const SCOPE = new URL(self.registration.scope);
// The scope is in the name: another page of the same origin keeps caches of its own.
const PREFIX = "riposte " + SCOPE.pathname + " ";
const CACHE = PREFIX + BUILD;

const Hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");

async function Fetched(name) {
  // "no-cache": asks the server, which answers "not modified" when the browser's copy is current.
  const response = await fetch(new URL(name, SCOPE), { cache: "no-cache", credentials: "same-origin" });
  if (!response.ok) throw new Error(`${name}: the server answered ${response.status}`);
  const bytes = await response.arrayBuffer();
  const hash = Hex(await crypto.subtle.digest("SHA-256", bytes));
  if (hash !== FILES[name]) throw new Error(`${name} is not the file of build ${BUILD} (another build is being served)`);
  const type = response.headers.get("Content-Type");
  return new Response(bytes, { status: 200, headers: type ? { "Content-Type": type } : {} });
}

async function Install() {
  const names = Object.keys(FILES);
  const responses = await Promise.all(names.map(Fetched));
  const cache = await caches.open(CACHE);
  await Promise.all(names.map((name, i) => cache.put(new URL(name, SCOPE).href, responses[i])));
}

self.addEventListener("install", (event) => {
  event.waitUntil(Install().catch(async (error) => {
    await caches.delete(CACHE);
    throw error;
  }));
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener("message", (event) => {
  if (event.data === "take the new build") self.skipWaiting();
});

// The build's file a request asks for, or null: the page itself for the scope's own address
// (whatever its query, which only carries the game's options).
function FileOf(request) {
  if (request.method !== "GET") return null;
  const url = new URL(request.url);
  if (url.origin !== SCOPE.origin || !url.pathname.startsWith(SCOPE.pathname)) return null;
  const name = url.pathname.slice(SCOPE.pathname.length) || "index.html";
  return Object.prototype.hasOwnProperty.call(FILES, name) ? name : null;
}

self.addEventListener("fetch", (event) => {
  const name = FileOf(event.request);
  if (!name) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(new URL(name, SCOPE).href);
    // Not kept (the browser cleared the cache): the network, as without a worker.
    return kept || fetch(event.request);
  })());
});
