// The page as a phone's app, in Debian's chromium, headless, at a phone's size:
// - a start that fails (no WebGL 2, no WebAssembly, no memory, damaged content, a file missing
//   or of another build) shows its one sentence on the page, and it stays;
// - the download shows one progress bar that counts the same bytes as its total;
// - the manifest and its icons make the page installable;
// - a second load with the server gone starts from the service worker's copy, and a new build
//   served later replaces the old copy whole (one whose file does not match is refused);
// - the first touch starts the sound and asks for fullscreen, and the screen is kept on.
// Then the figures: the compressed download and the first frame at 9 Mbit/s and 85 ms.
//
//   node app-test.mjs [REPOSITORY]            (tools/web/browser-test.sh installs what it needs)
//   node app-test.mjs --figures PAGE_DIR      only the figures, of any built page
//
// Writes its screenshots and figures to build-web/app-test/. Every browser has a profile of its
// own in a temporary folder: no player's record is touched.
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { PNG } from "pngjs";
import puppeteer from "puppeteer-core";

import { Chromium, DistinctColours } from "./chromium.mjs";

const HERE = path.dirname(fileURLToPath(import.meta.url));
const figuresOnly = process.argv[2] === "--figures";
const repository = figuresOnly ? path.resolve(HERE, "../..") : path.resolve(process.argv[2] ?? path.join(HERE, "../.."));
const pageDir = figuresOnly ? path.resolve(process.argv[3]) : path.join(repository, "build-web");
const outDir = path.join(repository, "build-web", "app-test");
const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
// What the page is made of (tools/web/FinishPage.cmake), and what its loader downloads.
const PAGE_FILES = ["index.html", "index.js", "index.wasm", "index.data", "manifest.webmanifest",
  "icon-192.png", "icon-512.png", "icon-maskable-512.png", "sw.js"];
const DOWNLOADS = ["index.js", "index.wasm", "index.data"];
// A phone on a middling mobile network.
const THROTTLED = { offline: false, latency: 85, downloadThroughput: (9e6 / 8), uploadThroughput: (9e6 / 8) };

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
}

const Sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// tools/web/serve.py on `dir`, on a port of its own (so each server is an origin of its own).
function StartServer(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(repository, "tools/web/serve.py"), "--port", "0", dir], {
      stdio: ["ignore", "ignore", "pipe"],
    });
    let text = "";
    let up = false;
    server.stderr.on("data", (chunk) => {
      text += chunk;
      const found = text.match(/at (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (found && !up) {
        up = true;
        resolve({
          url: found[1],
          Stop: () => new Promise((done) => {
            if (server.exitCode !== null || server.signalCode !== null) return done();
            server.once("exit", done);
            server.kill();
          }),
        });
      }
    });
    server.on("exit", (code) => { if (!up) reject(new Error(`the server ended (${code}): ${text}`)); });
  });
}

const temporaries = [];
function TemporaryFolder(name) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `riposte-app-${name}-`));
  temporaries.push(dir);
  return dir;
}

function CopyPage(to) {
  for (const file of PAGE_FILES) fs.copyFileSync(path.join(pageDir, file), path.join(to, file));
  return to;
}

async function Launch(extraArgs = []) {
  const profile = TemporaryFolder("profile");
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`, "--enable-unsafe-swiftshader",
    `--window-size=${PHONE.width},${PHONE.height}`, ...extraArgs];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: Chromium(), headless: true, args });
}

// A page at the phone's size whose console is kept: `errors` has what the game and the loader
// call errors and what the page threw, `thrown` the latter alone, `lines` everything.
async function Open(browser, { init } = {}) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  const lines = [];
  const errors = [];
  const thrown = [];
  page.on("console", (message) => {
    const text = message.text();
    lines.push(text);
    if (/^\[(error|exception|assert)\] |^riposte: .*(couldn't|can't|stopped|failed)|^Failed to load/.test(text)) errors.push(text);
  });
  page.on("pageerror", (error) => {
    errors.push(String(error));
    thrown.push(String(error));
  });
  if (init) await page.evaluateOnNewDocument(init);
  return { page, lines, errors, thrown };
}

const FirstFrame = (page, timeout = 30000) =>
  page.waitForFunction(() => window.Module && window.Module.firstFrameAt !== undefined, { timeout })
    .then(() => page.evaluate(() => window.Module.firstFrameAt));

// What the page says over the canvas, once nothing more is coming.
const Said = (page) => page.evaluate(() => {
  const status = document.getElementById("status");
  const bar = document.getElementById("progress");
  return { text: status.hidden ? "" : status.textContent, bar: !bar.hidden, started: window.Module?.firstFrameAt !== undefined };
});

const ColoursOf = (file) => DistinctColours(PNG.sync.read(fs.readFileSync(file)));

async function Screenshot(page, name) {
  const file = path.join(outDir, name);
  await page.screenshot({ path: file, type: "png" });
  return file;
}

// --- Start failures ---

// A copy of the page whose content's build.json no longer reads (same length: the package is
// whole, the game's content is not).
function DamagedContentPage() {
  const dir = CopyPage(TemporaryFolder("damaged"));
  const program = fs.readFileSync(path.join(dir, "index.js"), "utf8");
  const entry = program.match(/filename:"\/content\/build\.json",start:(\d+),end:(\d+)/);
  if (!entry) throw new Error("index.js lists no /content/build.json");
  const data = fs.readFileSync(path.join(dir, "index.data"));
  data[Number(entry[1])] = "x".charCodeAt(0);
  fs.writeFileSync(path.join(dir, "index.data"), data);
  return dir;
}

function PageWithout(file) {
  const dir = CopyPage(TemporaryFolder("without"));
  fs.rmSync(path.join(dir, file));
  return dir;
}

function PageWithLongerData() {
  const dir = CopyPage(TemporaryFolder("longer"));
  fs.appendFileSync(path.join(dir, "index.data"), Buffer.alloc(100));
  return dir;
}

async function StartFailures() {
  const cases = [
    { name: "no WebGL 2", args: ["--disable-webgl2"],
      sentence: "This browser can't show the game: it has no WebGL 2.", shot: "no-webgl2.png" },
    { name: "no WebAssembly", init: () => { delete window.WebAssembly; },
      sentence: "This browser can't run the game: it has no WebAssembly." },
    // As a browser refuses when it can't reserve the program's memory.
    { name: "no memory", init: () => {
      WebAssembly.instantiate = () => Promise.reject(new RangeError("WebAssembly.instantiate(): Out of memory: Cannot allocate Wasm memory for new instance"));
    }, sentence: "The game couldn't get the memory it needs; close other tabs or apps and reload the page.", detail: /Out of memory/ },
    // The browser has WebGL 2, but not for the game's canvas.
    { name: "a canvas without its context", init: () => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return this.id === "canvas" && type === "webgl2" ? null : getContext.call(this, type, ...rest);
      };
    }, sentence: "This browser couldn't set up the game's graphics; reload the page or try another browser.", detail: /^riposte: .*OpenGL context/ },
    { name: "damaged content", dir: DamagedContentPage,
      sentence: "The game's files are damaged; reload the page to fetch them again.", detail: /build\.json/ },
    { name: "a file missing", dir: () => PageWithout("index.data"),
      sentence: "The game couldn't be downloaded; check the connection and reload the page.", detail: /index\.data: the server answered 404/ },
    { name: "a file of another build", dir: PageWithLongerData,
      sentence: "The game was updated while it loaded; reload the page.", detail: /index\.data has \d+ bytes, the page expects \d+/ },
  ];
  for (const c of cases) {
    const browser = await Launch(c.args);
    const server = await StartServer(c.dir ? c.dir() : pageDir);
    try {
      const { page, lines, thrown } = await Open(browser, { init: c.init });
      await page.goto(server.url, { waitUntil: "load" });
      await page.waitForFunction(() => !document.getElementById("status").hidden &&
        document.getElementById("status").textContent !== "Loading…", { timeout: 30000 }).catch(() => {});
      // Long enough for the runtime's own status calls after main (which once wiped the line).
      await Sleep(2000);
      const said = await Said(page);
      check(said.text === c.sentence && !said.bar && !said.started,
        `${c.name}: the page says "${said.text}"${said.bar ? " (with the progress bar)" : ""}${said.started ? " (and a frame was drawn)" : ""}`);
      if (c.detail) {
        check(lines.some((l) => c.detail.test(l)), `${c.name}: the console has the reason (${c.detail})`);
      }
      check(thrown.length === 0, `${c.name}: nothing is thrown past the loader${thrown.length ? ": " + thrown.join(" | ") : ""}`);
      if (c.shot) {
        const file = await Screenshot(page, c.shot);
        check(ColoursOf(file) > 1, `${c.name}: the sentence is in the picture (${path.basename(file)})`);
      }
    } finally {
      await browser.close();
      await server.Stop();
    }
  }
}

// --- The download ---

// Records the bar on every animation frame until the first frame of the game.
function WatchTheBar() {
  window.barSeen = [];
  const look = () => {
    const bar = document.getElementById("progress");
    if (bar) {
      const last = window.barSeen[window.barSeen.length - 1];
      const now = [bar.value, bar.max, bar.hidden];
      if (!last || last.some((v, i) => v !== now[i])) window.barSeen.push(now);
    }
    if (!(window.Module && window.Module.firstFrameAt !== undefined)) requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

// One visit on a throttled network with nothing cached: the bytes that came over the wire, and
// when the first frame was drawn.
async function ThrottledVisit(browser, url, { watchBar = false, midShot = null } = {}) {
  const { page, errors } = await Open(browser, { init: watchBar ? WatchTheBar : undefined });
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  await cdp.send("Network.emulateNetworkConditions", THROTTLED);
  let bytes = 0;
  const urls = new Map();
  cdp.on("Network.responseReceived", (e) => urls.set(e.requestId, e.response.url));
  cdp.on("Network.loadingFinished", (e) => { bytes += e.encodedDataLength; });
  await page.goto(url, { waitUntil: "domcontentloaded" });
  if (midShot) {
    await page.waitForFunction(() => {
      const bar = document.getElementById("progress");
      return bar && bar.value > bar.max * 0.3;
    }, { timeout: 60000, polling: 10 }).catch(() => {});
    await Screenshot(page, midShot);
  }
  const firstFrame = await FirstFrame(page, 60000);
  // When the last byte of the page's downloads came: what follows is the machine's own work.
  const downloaded = await page.evaluate((names) => Math.max(...performance.getEntriesByType("resource")
    .filter((e) => names.some((n) => e.name.endsWith("/" + n))).map((e) => e.responseEnd)), DOWNLOADS);
  const result = { page, errors, firstFrame, downloaded, bytes, files: [...urls.values()].map((u) => new URL(u).pathname) };
  if (watchBar) result.bar = await page.evaluate(() => window.barSeen);
  return result;
}

async function TheDownload() {
  const browser = await Launch();
  const server = await StartServer(pageDir);
  try {
    const visit = await ThrottledVisit(browser, server.url, { watchBar: true, midShot: "downloading.png" });
    const total = DOWNLOADS.reduce((sum, f) => sum + fs.statSync(path.join(pageDir, f)).size, 0);
    const shown = visit.bar.filter(([, , hidden]) => !hidden);
    const maxima = new Set(shown.map(([, max]) => max));
    check(maxima.size === 1 && maxima.has(total), `the bar's total is the ${total} bytes of ${DOWNLOADS.join(", ")} (seen: ${[...maxima].join(", ")})`);
    const values = shown.map(([value]) => value);
    check(values.every((v, i) => i === 0 || v >= values[i - 1]) && values.every((v) => v <= total),
      "the bar only grows, and never past its total");
    const between = new Set(values.filter((v) => v > 0 && v < total));
    check(between.size >= 3, `the bar moves through the download (${between.size} steps between empty and full)`);
    check(values[values.length - 1] === total, `the bar is full when the download is done (${values[values.length - 1]} of ${total})`);
    check(ColoursOf(path.join(outDir, "downloading.png")) > 1, "the bar is in the picture while it downloads (downloading.png)");
    const after = await Said(visit.page);
    check(after.text === "" && !after.bar, "the line and the bar are gone once the game plays");
    check(visit.errors.length === 0, `the throttled start logs no error${visit.errors.length ? ": " + visit.errors.join(" | ") : ""}`);
  } finally {
    await browser.close();
    await server.Stop();
  }
}

// --- Installable, offline, and a new build ---

async function Manifest(page, cdp, url) {
  const manifest = await page.evaluate(async () => (await fetch(document.querySelector("link[rel=manifest]").href)).json());
  check(manifest.display === "fullscreen" && manifest.start_url && manifest.name === "Riposte",
    `the manifest starts the game full screen (display ${manifest.display}, start_url ${manifest.start_url})`);
  const wanted = [["192x192", "any"], ["512x512", "any"], ["512x512", "maskable"]];
  for (const [sizes, purpose] of wanted) {
    const icon = manifest.icons.find((i) => i.sizes === sizes && (i.purpose ?? "any") === purpose);
    if (!icon) {
      check(false, `the manifest has a ${purpose} icon of ${sizes}`);
      continue;
    }
    const response = await fetch(new URL(icon.src, url));
    const png = PNG.sync.read(Buffer.from(await response.arrayBuffer()));
    const corner = png.data[3];  // the top-left pixel's opacity
    const middle = png.data[((png.height >> 1) * png.width + (png.width >> 1)) * 4 + 3];
    check(`${png.width}x${png.height}` === sizes && middle === 255 && (purpose === "maskable" ? corner === 255 : corner === 0),
      `the ${purpose} icon ${icon.src} is a ${png.width}x${png.height} picture (corner opacity ${corner}: ` +
      `${purpose === "maskable" ? "to the edges, for a launcher's own shape" : "rounded"})`);
  }
  const errors = (await cdp.send("Page.getInstallabilityErrors")).installabilityErrors;
  check(errors.length === 0, `chromium finds the page installable${errors.length ? ": " + JSON.stringify(errors) : ""}`);
}

const CacheNames = (page) => page.evaluate(async () => (await caches.keys()).sort());
const CachedFiles = (page, name) => page.evaluate(async (cacheName) => {
  const cache = await caches.open(cacheName);
  return (await cache.keys()).map((r) => new URL(r.url).pathname.split("/").pop()).sort();
}, name);
const BuildOf = (dir) => fs.readFileSync(path.join(dir, "sw.js"), "utf8").match(/const BUILD = "([0-9a-f]+)"/)[1];

// Waits until the origin's caches are exactly `names`; what they were at the end.
async function CachesBecome(page, names, timeout = 30000) {
  const until = Date.now() + timeout;
  let now = [];
  while (Date.now() < until) {
    now = await CacheNames(page);
    if (now.join("\n") === [...names].sort().join("\n")) break;
    await Sleep(200);
  }
  return now;
}

// The page's files rebuilt from a shell with a mark in it: another build, as the build makes one.
function NextBuild(dir, mark) {
  const web = TemporaryFolder("web");
  for (const file of ["shell.html", "sw.js", "manifest.webmanifest"]) {
    fs.copyFileSync(path.join(repository, "tools/web", file), path.join(web, file));
  }
  const shell = fs.readFileSync(path.join(web, "shell.html"), "utf8");
  fs.writeFileSync(path.join(web, "shell.html"), shell.replace("<title>", `<meta name="riposte-build" content="${mark}">\n<title>`));
  execFileSync("cmake", [`-DPAGE_DIR=${dir}`, `-DWEB_DIR=${web}`, "-P", path.join(repository, "tools/web/FinishPage.cmake")],
    { stdio: ["ignore", "ignore", "pipe"] });
}

const MarkOf = (page) => page.evaluate(() => document.querySelector("meta[name=riposte-build]")?.content ?? "");

// From the page's first script on: how each new worker's install ends ("installed" or
// "redundant"), in window.installsEnded.
function FollowInstalls() {
  window.installsEnded = [];
  navigator.serviceWorker.getRegistration().then((registration) => {
    if (!registration) return;
    const follow = (worker) => {
      if (!worker) return;
      worker.addEventListener("statechange", () => {
        if (worker.state === "installed" || worker.state === "redundant") window.installsEnded.push(worker.state);
      });
    };
    follow(registration.installing);
    registration.addEventListener("updatefound", () => follow(registration.installing));
  });
}

// The first install to end, seen by a page that follows them; a browser may put the look for
// a new build off for a minute while the game keeps the page busy.
const InstallEnds = (page) => page.waitForFunction(() => window.installsEnded.length > 0, { timeout: 150000, polling: 200 })
  .then(() => page.evaluate(() => window.installsEnded[0])).catch(() => "no install within 150 s");

async function Visit(browser, url, { followInstalls = false } = {}) {
  const visit = await Open(browser, { init: followInstalls ? FollowInstalls : undefined });
  await visit.page.goto(url, { waitUntil: "load" });
  visit.firstFrame = await FirstFrame(visit.page);
  return visit;
}

async function InstalledAndOffline() {
  const dir = CopyPage(TemporaryFolder("served"));
  const firstBuild = BuildOf(dir);
  const browser = await Launch();
  const server = await StartServer(dir);
  const url = server.url;
  try {
    const first = await Visit(browser, url);
    const cdp = await first.page.createCDPSession();
    await first.page.evaluate(() => navigator.serviceWorker.ready);
    const cacheName = (await CachesBecome(first.page, [`riposte / ${firstBuild}`]))[0];
    check(cacheName === `riposte / ${firstBuild}`, `the first visit keeps the build in one cache named after it ("${cacheName}")`);
    const kept = await CachedFiles(first.page, cacheName);
    const expected = PAGE_FILES.filter((f) => f !== "sw.js").sort();
    check(kept.join(" ") === expected.join(" "), `the cache holds the page's own files and nothing else (${kept.join(", ")})`);
    await Manifest(first.page, cdp, url);
    // What the worker does not answer goes to the network as it is.
    const missing = await first.page.evaluate(async () => (await fetch("no-such-file.txt")).status);
    check(missing === 404, `a request for another file goes to the server (status ${missing})`);
    await first.page.close();

    // The network gone: the server stops, and the page starts from the worker's copy, with the
    // game's options in its address.
    await server.Stop();
    const offline = await Open(browser);
    await offline.page.goto(url + "?seed=3", { waitUntil: "load" });
    const offlineFrame = await FirstFrame(offline.page).catch(() => undefined);
    await Sleep(500);
    const offlineShot = await Screenshot(offline.page, "offline.png");
    check(offlineFrame !== undefined && ColoursOf(offlineShot) > 1,
      `with the server gone the page starts from the service worker's copy (first frame at ${Math.round(offlineFrame)} ms; offline.png)`);
    check(offline.errors.length === 0, `the offline start logs no error${offline.errors.length ? ": " + offline.errors.join(" | ") : ""}`);
    await offline.page.close();
  } finally {
    await browser.close();
    await server.Stop();
  }
}

// A new build served to a browser that keeps the old one: on one server (one origin) throughout.
async function NewBuilds() {
  const dir = CopyPage(TemporaryFolder("updated"));
  const firstBuild = BuildOf(dir);
  const browser = await Launch();
  const server = await StartServer(dir);
  try {
    const first = await Visit(browser, server.url);
    await first.page.evaluate(() => navigator.serviceWorker.ready);
    await CachesBecome(first.page, [`riposte / ${firstBuild}`]);
    await first.page.close();

    // The next build, caught half-way: its data file is not yet the one its worker names.
    NextBuild(dir, "second");
    const secondBuild = BuildOf(dir);
    const goodData = fs.readFileSync(path.join(dir, "index.data"));
    const halfWay = Buffer.from(goodData);
    halfWay[halfWay.length - 1] ^= 0xff;
    fs.writeFileSync(path.join(dir, "index.data"), halfWay);
    const during = await Visit(browser, server.url, { followInstalls: true });
    const refused = await InstallEnds(during.page);
    const duringCaches = await CacheNames(during.page);
    check(refused === "redundant" && duringCaches.join() === `riposte / ${firstBuild}` && (await MarkOf(during.page)) === "",
      `a new build with a file that does not match its worker is refused (its install: ${refused}): ` +
      `the first build stays (caches: ${duringCaches.join(", ")})`);
    await during.page.close();

    // The whole next build: the visit still plays the first (from the cache), its worker takes
    // the second, the first's cache goes, and the visit after plays the second.
    fs.writeFileSync(path.join(dir, "index.data"), goodData);
    const updating = await Visit(browser, server.url, { followInstalls: true });
    const updatingMark = await MarkOf(updating.page);
    const taken = await InstallEnds(updating.page);
    const after = await CachesBecome(updating.page, [`riposte / ${secondBuild}`]);
    check(updatingMark === "" && after.join() === `riposte / ${secondBuild}`,
      `a new build served is taken (its install: ${taken}): the visit plays the build it started with, ` +
      `the old cache is deleted (caches: ${after.join(", ")})`);
    await updating.page.close();
    const next = await Visit(browser, server.url);
    check((await MarkOf(next.page)) === "second", "the visit after starts the new build");
    check(next.errors.length === 0, `the new build's start logs no error${next.errors.length ? ": " + next.errors.join(" | ") : ""}`);
    await next.page.close();
  } finally {
    await browser.close();
    await server.Stop();
  }
}

// --- The first touch, the screen kept on ---

async function FirstTouch() {
  const browser = await Launch();
  const server = await StartServer(pageDir);
  try {
    const context = browser.defaultBrowserContext();
    await context.overridePermissions(server.url, ["wake-lock-screen"]).catch(() => {});
    const { page, lines, errors } = await Open(browser);
    await page.goto(server.url, { waitUntil: "load" });
    await FirstFrame(page);
    const sound = () => page.evaluate(() => window.Module.SDL2?.audioContext?.state ?? "none");
    const full = () => page.evaluate(() => document.fullscreenElement !== null);
    // Headless chromium plays sound without a gesture whatever its autoplay setting: the game's
    // context is put where a phone's browser keeps it until the first gesture.
    // The sound library resumes it on a timer once the page has had a gesture; a phone's browser
    // wants it resumed inside the gesture's own handler: which event each resume came from.
    await page.evaluate(async () => {
      const context = window.Module.SDL2.audioContext;
      await context.suspend();
      window.resumedIn = [];
      const resume = context.resume.bind(context);
      context.resume = () => {
        window.resumedIn.push(window.event ? window.event.type : "no event");
        return resume();
      };
    });
    const before = await sound();
    // A mouse's click starts the sound but keeps the page as it is.
    await page.mouse.click(200, 300);
    await Sleep(300);
    const afterClick = { sound: await sound(), full: await full() };
    await page.touchscreen.tap(200, 400);
    await Sleep(500);
    const afterTouch = { sound: await sound(), full: await full() };
    const resumedIn = await page.evaluate(() => window.resumedIn);
    check(before === "suspended" && afterClick.sound === "running" && resumedIn[0] === "pointerdown",
      `the sound waits for the first gesture and starts inside its handler (${before}, then ${afterClick.sound}; ` +
      `resumed in: ${resumedIn.join(", ")})`);
    check(!afterClick.full, "a mouse's click does not take the whole screen");
    const fullscreenSaid = lines.filter((l) => /^riposte page: .*fullscreen/.test(l));
    check(afterTouch.full || fullscreenSaid.length === 1,
      `the first touch asks for the whole screen (${afterTouch.full ? "granted" : fullscreenSaid.join(" | ")})`);
    const awake = await page.evaluate(() => window.Module.riposteKeepsScreenOn());
    const awakeSaid = lines.filter((l) => /^riposte page: the screen may dim/.test(l));
    check(awake || awakeSaid.length === 1, `the screen is kept on while playing (${awake ? "held" : awakeSaid.join(" | ")})`);
    check(errors.length === 0, `the touches log no error${errors.length ? ": " + errors.join(" | ") : ""}`);
  } finally {
    await browser.close();
    await server.Stop();
  }
}

// --- Figures ---

async function Figures(dir) {
  const runs = [];
  for (let i = 0; i < 3; i++) {
    const browser = await Launch();
    const server = await StartServer(dir);
    try {
      const visit = await ThrottledVisit(browser, server.url);
      runs.push({ firstFrameMs: Math.round(visit.firstFrame), downloadedMs: Math.round(visit.downloaded),
        compressedBytes: visit.bytes, files: visit.files.join(" ") });
    } finally {
      await browser.close();
      await server.Stop();
    }
  }
  const frames = runs.map((r) => r.firstFrameMs).sort((a, b) => a - b);
  return {
    page: dir,
    network: `${THROTTLED.downloadThroughput * 8 / 1e6} Mbit/s, ${THROTTLED.latency} ms`,
    compressedBytes: runs[0].compressedBytes,
    firstFrameMs: frames,
    medianFirstFrameMs: frames[1],
    downloadsDoneMs: runs.map((r) => r.downloadedMs),
    // The machine's load weighs on everything after the download.
    loadAverage: os.loadavg()[0].toFixed(1),
    files: runs[0].files,
  };
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  try {
    if (figuresOnly) {
      console.log(JSON.stringify(await Figures(pageDir), null, 2));
      return;
    }
    for (const file of PAGE_FILES) {
      if (!fs.existsSync(path.join(pageDir, file))) throw new Error(`${pageDir}/${file} is missing (make web)`);
    }
    await StartFailures();
    await TheDownload();
    await InstalledAndOffline();
    await NewBuilds();
    await FirstTouch();
    const figures = await Figures(pageDir);
    fs.writeFileSync(path.join(outDir, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
    console.log(`figures: ${JSON.stringify(figures)}`);
  } finally {
    for (const dir of temporaries) fs.rmSync(dir, { recursive: true, force: true });
  }
  if (failures.length) {
    console.log(`${failures.length} check(s) failed`);
    process.exit(1);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
