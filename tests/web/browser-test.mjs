// The built page (build-web/) in Debian's chromium, headless: a finger drags and lets go, the
// game's event log (its console) shows the gesture (and the dash, where the first level has a
// player), the same input replayed by the native program logs the same events, a reload after a
// level won (by the page's bot) starts from the next level, and the picture is not one colour.
//
//   node browser-test.mjs [REPOSITORY]      (tools/web/browser-test.sh installs what it needs)
//
// Writes its screenshots and figures to build-web/browser-test/.
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { PNG } from "pngjs";
import puppeteer from "puppeteer-core";

import { Chromium, DistinctColours } from "./chromium.mjs";

const repository = path.resolve(process.argv[2] ?? path.join(path.dirname(fileURLToPath(import.meta.url)), "../.."));
const pageDir = path.join(repository, "build-web");
const nativeProgram = path.join(repository, process.env.BUILD ?? "build", "riposte");
const outDir = path.join(pageDir, "browser-test");
const WIDTH = 1280;
const HEIGHT = 720;

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
}

// The build's first scene, as the page plays it: does it hold the player (then a drag dashes),
// itself or as an instance of a template that does?
function FirstSceneHasPlayer() {
  const content = path.join(repository, "content");
  const build = JSON.parse(fs.readFileSync(path.join(content, "build.json"), "utf8"));
  const scene = fs.readFileSync(path.join(content, build.scenes[0]), "utf8");
  const PLAYER = "Ingame.PlayerMovementController";
  if (scene.includes(PLAYER)) return true;
  const templates = path.join(content, "templates");
  if (!fs.existsSync(templates)) return false;
  const instanced = new Set([...scene.matchAll(/"instance":\s*"([^"]+)"/g)].map((m) => m[1]));
  return fs.readdirSync(templates).some((file) => {
    const text = fs.readFileSync(path.join(templates, file), "utf8");
    if (!text.includes(PLAYER)) return false;
    return JSON.parse(text).templates.some((t) => instanced.has(t.name) && JSON.stringify(t).includes(PLAYER));
  });
}

function StartServer() {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(repository, "tools/web/serve.py"), "--port", "0", pageDir], {
      stdio: ["ignore", "ignore", "pipe"],
    });
    let text = "";
    server.stderr.on("data", (chunk) => {
      text += chunk;
      const found = text.match(/at (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (found) resolve({ server, url: found[1] });
    });
    server.on("exit", (code) => reject(new Error(`the server ended (${code}): ${text}`)));
  });
}

// One visit of the page: its event log lines, as the console got them.
async function Visit(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, hasTouch: true, isMobile: false });
  const log = [];
  const errors = [];
  page.on("console", (message) => {
    const text = message.text();
    if (text.startsWith("{")) {
      try {
        log.push({ text, event: JSON.parse(text) });
        return;
      } catch {
        // not a log line
      }
    }
    // The game's own errors (its log echoes "[error] ..."), the program's ("riposte: ..."), and
    // what the browser failed to load; other standard-error output is not an error.
    if (/^\[(error|exception|assert)\] |^riposte: |^Failed to load/.test(text)) errors.push(text);
  });
  page.on("pageerror", (error) => errors.push(String(error)));
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.Module && window.Module.firstFrameAt !== undefined, { timeout: 30000 });
  const firstFrame = await page.evaluate(() => window.Module.firstFrameAt);
  return { page, log, errors, firstFrame };
}

const NextFrames = (page, n) =>
  page.evaluate((count) => new Promise((done) => {
    const step = (left) => (left === 0 ? done() : requestAnimationFrame(() => step(left - 1)));
    step(count);
  }), n);

// A finger put down, moved right a little each frame, and lifted: the dash gesture.
async function Drag(page, from, steps, stepX) {
  await page.touchscreen.touchStart(from.x, from.y);
  await NextFrames(page, 1);
  for (let i = 1; i <= steps; i++) {
    await page.touchscreen.touchMove(from.x + i * stepX, from.y);
    await NextFrames(page, 1);
  }
  await NextFrames(page, 20);  // aiming holds a moment, as a player's finger does
  await page.touchscreen.touchEnd();
}

async function Screenshot(page, name) {
  const file = path.join(outDir, name);
  await page.screenshot({ path: file, type: "png" });
  return { file, colours: DistinctColours(PNG.sync.read(fs.readFileSync(file))) };
}

const WithoutRunLines = (lines) => lines.filter((l) => !/"event":"run_(started|finished)"/.test(l));

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const hasPlayer = FirstSceneHasPlayer();
  const { server, url } = await StartServer();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "riposte-chromium-"));
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`, `--window-size=${WIDTH},${HEIGHT}`,
    "--autoplay-policy=no-user-gesture-required", "--enable-unsafe-swiftshader"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: Chromium(), headless: true, args });
  const figures = {};
  try {
    // The first visit, with the page keeping its input for the replay.
    const first = await Visit(browser, url + "?record");
    figures.firstFrameMs = Math.round(first.firstFrame);
    check(first.firstFrame < 2000, `the first frame is drawn ${figures.firstFrameMs} ms after navigation (under 2 s)`);
    await NextFrames(first.page, 30);
    const before = await Screenshot(first.page, "before-drag.png");
    const start = { x: 300, y: 420 };
    await Drag(first.page, start, 6, 15);
    await NextFrames(first.page, 90);
    const after = await Screenshot(first.page, "after-drag.png");

    // The recording first: the log then holds at least the frames it covers.
    const recording = await first.page.evaluate(() => window.Module.ccall("RiposteRecording", "string", [], []));
    const frames = Math.max(...recording.split("\n").filter((l) => / time /.test(l)).map((l) => Number(l.split(" ")[0])));
    const pageLines = first.log.filter((l) => l.event.frame === undefined || l.event.frame <= frames).map((l) => l.text);
    const events = first.log.map((l) => l.event);
    const touch = events.find((e) => e.event === "touch");
    check(touch !== undefined, "the finger's press reaches the game");
    if (touch) {
      // Screen positions count from the bottom left.
      const [x, y] = touch.position;
      check(Math.abs(x - start.x) < 1 && Math.abs(y - (HEIGHT - start.y)) < 1,
        `the press is where the finger was (${x}, ${y}; expected ${start.x}, ${HEIGHT - start.y})`);
    }
    check(events.some((e) => e.event === "drag"), "the finger's movement is a drag");
    check(events.some((e) => e.event === "release"), "lifting the finger is a release");
    if (hasPlayer) {
      check(events.some((e) => e.event === "dash_performed" || (e.event === "sound" && e.name === "dash")),
        "the release makes the player dash");
    } else {
      console.log("skip the build's first scene has no player: no dash to look for");
    }
    check(first.errors.length === 0, `the page logs no error${first.errors.length ? ": " + first.errors.join(" | ") : ""}`);

    // The same input, natively.
    const work = fs.mkdtempSync(path.join(os.tmpdir(), "riposte-replay-"));
    fs.writeFileSync(path.join(work, "browser.script"), recording);
    fs.writeFileSync(path.join(outDir, "browser.script"), recording);
    fs.writeFileSync(path.join(outDir, "browser.jsonl"), pageLines.join("\n") + "\n");
    try {
      execFileSync(nativeProgram, ["--headless", "--script", path.join(work, "browser.script"), "--frames", String(frames),
        "--event-log", path.join(work, "native.jsonl"), "--data-dir", path.join(work, "data"),
        "--content", path.join(repository, "content")], { stdio: ["ignore", "ignore", "pipe"] });
    } catch (error) {
      check(false, `the native replay runs: ${error.stderr ?? error}`);
    }
    const nativeLines = fs.existsSync(path.join(work, "native.jsonl"))
      ? fs.readFileSync(path.join(work, "native.jsonl"), "utf8").split("\n").filter((l) => l)
      : [];
    fs.writeFileSync(path.join(outDir, "native.jsonl"), nativeLines.join("\n") + "\n");
    const ours = WithoutRunLines(pageLines);
    const theirs = WithoutRunLines(nativeLines);
    const firstDifference = ours.findIndex((l, i) => l !== theirs[i]);
    check(ours.length > 0 && ours.length === theirs.length && firstDifference < 0,
      `the native replay of the page's ${frames} frames logs the same ${ours.length} events` +
      (firstDifference >= 0 ? ` (first difference at event ${firstDifference}: page ${ours[firstDifference]} native ${theirs[firstDifference]})` : "") +
      (ours.length !== theirs.length ? ` (page ${ours.length}, native ${theirs.length})` : ""));

    check(before.colours > 1 || !hasPlayer, `the picture before the drag has ${before.colours} colours`);
    check(after.colours > 1 || !hasPlayer, `the picture after the drag has ${after.colours} colours`);
    figures.coloursBefore = before.colours;
    figures.coloursAfter = after.colours;

    // Frames per second of the running page at 1280x720 with chromium's software renderer.
    figures.framesPerSecond = await first.page.evaluate(() => new Promise((done) => {
      let frames = 0;
      const start = performance.now();
      const step = (now) => (now - start < 3000 ? (frames++, requestAnimationFrame(step)) : done(frames * 1000 / (now - start)));
      requestAnimationFrame(step);
    }));
    await first.page.close();

    // A won level, then a reload: the bot plays the first level to its end and presses the button
    // that leads on, which saves the next level's number; the reloaded page reads the browser's
    // storage before its first frame and starts from that level.
    if (hasPlayer) {
      const played = await Visit(browser, url + "?autoplay");
      const sceneOf = (page) => page.evaluate(() => window.Module.ccall("RiposteSceneIndex", "number", [], []));
      const wonOf = (page) => page.evaluate(() => window.Module.ccall("RiposteLevelsWon", "number", [], []));
      const startScene = await sceneOf(played.page);
      let nextScene = startScene;
      for (const until = Date.now() + 180000; Date.now() < until; await new Promise((r) => setTimeout(r, 500))) {
        nextScene = await sceneOf(played.page);
        if ((await wonOf(played.page)) > 0 && nextScene !== startScene) break;
      }
      check(nextScene !== startScene, `the bot wins the first level and the next one starts (scene ${startScene}, then ${nextScene}; ` +
        `${await wonOf(played.page)} won)`);
      // The copy to the browser's storage runs after the save, on its own.
      await played.page.waitForFunction(() => !window.Module.riposteStorage.busy, { timeout: 10000 });
      await Screenshot(played.page, "next-level.png");
      check(played.errors.length === 0, `the bot's visit logs no error${played.errors.length ? ": " + played.errors.join(" | ") : ""}`);
      await played.page.close();

      const reloaded = await Visit(browser, url);
      await NextFrames(reloaded.page, 30);
      const reloadedScene = await sceneOf(reloaded.page);
      await Screenshot(reloaded.page, "after-reload.png");
      check(nextScene !== startScene && reloadedScene === nextScene,
        `after the won level (scene ${startScene}, then ${nextScene}) the reload starts from scene ${reloadedScene}`);
      check(reloaded.errors.length === 0, `the reloaded page logs no error${reloaded.errors.length ? ": " + reloaded.errors.join(" | ") : ""}`);
      await reloaded.page.close();
    } else {
      console.log("skip the build's first scene has no player: no level to win before the reload");
    }
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  fs.writeFileSync(path.join(outDir, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
  console.log(`figures: ${JSON.stringify(figures)}`);
  if (failures.length) {
    console.log(`${failures.length} check(s) failed`);
    process.exit(1);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
