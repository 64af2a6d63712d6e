// The built page (build-web/) in Debian's chromium, headless: a finger drags and lets go, the
// game's event log (its console) shows the gesture (and the dash, where the first level has a
// player), the same input replayed by the native program logs the same events, a reload after a
// level won (by the page's bot) starts from the next level, and the picture is not one colour.
// Then a notched phone's screen (390 x 844 CSS pixels at a pixel ratio of 3, touch), upright and
// sideways: the canvas drawn at the capped ratio, the notch's insets passed to the game, the HUD
// inside them with no two parts over each other, the character on the screen below the HUD before
// and after a dash, a touch the system takes away ending the aim with no dash, and the replay.
// Then the level editor on the phone ("?edit"): drawn, a finger's drag, a download, a file opened
// (and one refused), a save kept across a reload.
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
const DESKTOP = { width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, hasTouch: true, isMobile: false };
// A notched phone, in CSS pixels, with the insets its browser reports upright and sideways.
const PHONE_UPRIGHT = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const PHONE_SIDEWAYS = { ...PHONE_UPRIGHT, width: 844, height: 390 };
const NOTCH_UPRIGHT = { left: 0, right: 0, top: 47, bottom: 34 };
const NOTCH_SIDEWAYS = { left: 47, right: 47, top: 0, bottom: 21 };
const MAX_PIXEL_RATIO = 2;  // the page's cap by default
const TOUCH_DRAG_UNIT = 0.6;  // of a CSS pixel where the pointer is a finger: 96 units to 160 pixels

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

// One visit of the page: its event log lines, as the console got them. `insets` are the safe
// area's, as a notched phone's browser reports them.
async function Visit(browser, url, viewport = DESKTOP, insets = null) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  if (insets) {
    const client = await page.createCDPSession();
    await client.send("Emulation.setSafeAreaInsetsOverride", { insets });
  }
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
  const png = PNG.sync.read(fs.readFileSync(file));
  return { file, png, colours: DistinctColours(png) };
}

// The character's orange in the rows of a screenshot from `fromRow` down (the HUD's charges and
// the tutorial's finger are orange too, and lie above).
function CharacterPixels(png, fromRow) {
  let count = 0;
  for (let y = Math.max(0, Math.ceil(fromRow)); y < png.height; y++) {
    for (let x = 0; x < png.width; x++) {
      const i = (y * png.width + x) * 4;
      const [r, g, b] = [png.data[i], png.data[i + 1], png.data[i + 2]];
      if (r > 180 && g > 80 && g < 180 && b < 90) count++;
    }
  }
  return count;
}

const ScreenOf = async (page) => JSON.parse(await page.evaluate(() => window.Module.ccall("RiposteScreen", "string", [], [])));
const ElementOf = async (page, elementPath) =>
  JSON.parse(await page.evaluate((p) => window.Module.ccall("RiposteElement", "string", ["string"], [p]), elementPath));

// Frames per second of the running page over three seconds.
const FramesPerSecond = (page) => page.evaluate(() => new Promise((done) => {
  let frames = 0;
  const start = performance.now();
  const step = (now) => (now - start < 3000 ? (frames++, requestAnimationFrame(step)) : done(frames * 1000 / (now - start)));
  requestAnimationFrame(step);
}));

// A finger put down, moved a little each frame, and then taken away by the system (a touchcancel)
// instead of lifted, as a phone does when a gesture of its own takes the touch.
async function DragAndCancel(page, from, steps, stepX) {
  const client = await page.createCDPSession();
  const touch = (type, x, y) => client.send("Input.dispatchTouchEvent", { type, touchPoints: x === undefined ? [] : [{ x, y, id: 5 }] });
  await touch("touchStart", from.x, from.y);
  await NextFrames(page, 1);
  for (let i = 1; i <= steps; i++) {
    await touch("touchMove", from.x + i * stepX, from.y);
    await NextFrames(page, 1);
  }
  await NextFrames(page, 20);
  await touch("touchCancel");
  await client.detach();
}

// The page's recording replayed by the native program: the same events, line for line, over the
// frames the recording covers. Its files go to build-web/browser-test/ as `file`.script, .jsonl
// (the page's log) and -native.jsonl.
function CheckNativeReplay(visit, recording, name, file) {
  const frames = Math.max(...recording.split("\n").filter((l) => / time /.test(l)).map((l) => Number(l.split(" ")[0])));
  const pageLines = visit.log.filter((l) => l.event.frame === undefined || l.event.frame <= frames).map((l) => l.text);
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "riposte-replay-"));
  fs.writeFileSync(path.join(work, "browser.script"), recording);
  fs.writeFileSync(path.join(outDir, `${file}.script`), recording);
  fs.writeFileSync(path.join(outDir, `${file}.jsonl`), pageLines.join("\n") + "\n");
  try {
    execFileSync(nativeProgram, ["--headless", "--script", path.join(work, "browser.script"), "--frames", String(frames),
      "--event-log", path.join(work, "native.jsonl"), "--data-dir", path.join(work, "data"),
      "--content", path.join(repository, "content")], { stdio: ["ignore", "ignore", "pipe"] });
  } catch (error) {
    check(false, `the native replay of ${name} runs: ${error.stderr ?? error}`);
  }
  const nativeLines = fs.existsSync(path.join(work, "native.jsonl"))
    ? fs.readFileSync(path.join(work, "native.jsonl"), "utf8").split("\n").filter((l) => l)
    : [];
  fs.writeFileSync(path.join(outDir, `${file}-native.jsonl`), nativeLines.join("\n") + "\n");
  fs.rmSync(work, { recursive: true, force: true });
  const ours = WithoutRunLines(pageLines);
  const theirs = WithoutRunLines(nativeLines);
  const firstDifference = ours.findIndex((l, i) => l !== theirs[i]);
  check(ours.length > 0 && ours.length === theirs.length && firstDifference < 0,
    `the native replay of ${name}'s ${frames} frames logs the same ${ours.length} events` +
    (firstDifference >= 0 ? ` (first difference at event ${firstDifference}: page ${ours[firstDifference]} native ${theirs[firstDifference]})` : "") +
    (ours.length !== theirs.length ? ` (page ${ours.length}, native ${theirs.length})` : ""));
}

const Recording = (page) => page.evaluate(() => window.Module.ccall("RiposteRecording", "string", [], []));

// Parts of the screen that the game shows together, so that no two of a group may lie over each
// other; a part the first scene lacks (its tutorial) is left out.
const HUD_GROUPS = [
  ["HUD/Charges", "HUD/Slow Motion Bar", "HUD/Pause Button", "Tutorials/Swipe To Dash"],
  ["HUD/Charges", "HUD/Slow Motion Bar", "HUD/Pause Button", "Tutorials/Dash To Kill"],
  ["HUD/Out Of Charges", "HUD/Slow Motion Bar", "HUD/Pause Button"],
];
const HUD_PARTS = [...new Set(HUD_GROUPS.flat())];
const REQUIRED_HUD = ["HUD/Charges", "HUD/Pause Button"];
const SLACK = 0.5;  // CSS pixels: rounding of the layout's sums

// Screen rectangles count from the lower left: [x, y, width, height].
const Inside = ([x, y, w, h], area) =>
  x >= area.x0 - SLACK && y >= area.y0 - SLACK && x + w <= area.x1 + SLACK && y + h <= area.y1 + SLACK;
const Overlap = ([ax, ay, aw, ah], [bx, by, bw, bh]) =>
  ax < bx + bw - SLACK && bx < ax + aw - SLACK && ay < by + bh - SLACK && by < ay + ah - SLACK;

// One visit on a notched phone's screen (`name` says how it is held): the canvas at the capped
// pixel ratio, the insets and the finger's drag unit on the game's screen, the HUD inside the safe
// area and apart, the character below the HUD before and after a dash, a cancelled touch with no
// dash, the native replay, and the frame rate.
async function PhoneVisit(browser, url, hasPlayer, name, viewport, insets, figures) {
  const visit = await Visit(browser, url + "?record", viewport, insets);
  const { page } = visit;
  await NextFrames(page, 30);
  const screen = await ScreenOf(page);
  const ratio = Math.min(viewport.deviceScaleFactor, MAX_PIXEL_RATIO);
  check(screen.width === viewport.width && screen.height === viewport.height,
    `${name}: the game's screen is the page's ${viewport.width} x ${viewport.height} CSS pixels (${screen.width} x ${screen.height})`);
  check(screen.drawable[0] === viewport.width * ratio && screen.drawable[1] === viewport.height * ratio,
    `${name}: the canvas is drawn at a pixel ratio of ${ratio}, not the device's ${viewport.deviceScaleFactor} ` +
    `(${screen.drawable.join(" x ")})`);
  const [left, right, top, bottom] = screen.insets;
  check(left === insets.left && right === insets.right && top === insets.top && bottom === insets.bottom,
    `${name}: the notch's insets reach the game's screen (left, right, top, bottom ${screen.insets.join(", ")}; ` +
    `the browser's ${insets.left}, ${insets.right}, ${insets.top}, ${insets.bottom})`);
  check(Math.abs(screen.dragUnitsPerPixel - TOUCH_DRAG_UNIT) < 1e-6,
    `${name}: a finger's CSS pixel drags ${TOUCH_DRAG_UNIT} units (${screen.dragUnitsPerPixel})`);

  const safe = { x0: left, y0: bottom, x1: screen.width - right, y1: screen.height - top };
  const PartsNow = async () => {
    const found = {};
    for (const part of HUD_PARTS) found[part] = await ElementOf(page, part);
    return found;
  };
  // The row of a screenshot below everything the HUD and the tutorials show now: the charges and
  // a tutorial's pictures are orange too.
  const BelowHud = async () => {
    const shown = Object.values(await PartsNow()).filter((p) => p && p.shown);
    const lowest = shown.length ? Math.min(...shown.map((p) => p.rect[1])) : screen.height;
    return (screen.height - lowest) * viewport.deviceScaleFactor;
  };
  const parts = await PartsNow();
  if (hasPlayer) {
    const missing = REQUIRED_HUD.filter((part) => !parts[part]);
    check(missing.length === 0, `${name}: the HUD is there${missing.length ? " (missing " + missing.join(", ") + ")" : ""}`);
  }
  for (const [part, found] of Object.entries(parts)) {
    if (found) check(Inside(found.rect, safe), `${name}: ${part} at ${found.rect.map(Math.round).join(", ")} is inside the safe area`);
  }
  for (const group of HUD_GROUPS) {
    for (let i = 0; i < group.length; i++) {
      for (let j = i + 1; j < group.length; j++) {
        const [a, b] = [parts[group[i]], parts[group[j]]];
        if (a && b) check(!Overlap(a.rect, b.rect), `${name}: ${group[i]} and ${group[j]} do not overlap`);
      }
    }
  }
  const beforeRow = await BelowHud();
  const beforeShot = await Screenshot(page, `phone-${name}-before-dash.png`);
  const centre = { x: Math.round(viewport.width / 2), y: Math.round(viewport.height * 0.6) };
  await Drag(page, centre, 6, 15);
  await NextFrames(page, 90);
  const afterRow = await BelowHud();
  const afterShot = await Screenshot(page, `phone-${name}-after-dash.png`);
  const events = () => visit.log.map((l) => l.event);
  if (hasPlayer) {
    check(events().some((e) => e.event === "dash_performed"), `${name}: the release makes the player dash`);
    const least = 200 * viewport.deviceScaleFactor;  // a few hundred CSS pixels of the character
    for (const [when, shot, fromRow] of [["before", beforeShot, beforeRow], ["after", afterShot, afterRow]]) {
      const found = CharacterPixels(shot.png, fromRow);
      figures[`${name}CharacterPixels${when === "before" ? "Before" : "After"}`] = found;
      check(found > least, `${name}: the character is on the screen below the HUD ${when} the dash (${found} of its pixels)`);
    }
  }

  // A touch the system takes away: the gesture ends there, with no dash and nothing spent.
  const fromEvent = visit.log.length;
  const chargesBefore = events().filter((e) => e.event === "charges").map((e) => e.count).pop();
  await DragAndCancel(page, { x: centre.x, y: Math.round(viewport.height * 0.7) }, 6, -10);
  await NextFrames(page, 30);
  const later = events().slice(fromEvent);
  check(later.some((e) => e.event === "cancel"), `${name}: the cancelled touch reaches the game as a cancel`);
  check(!later.some((e) => e.event === "release" || e.event === "dash_performed" || e.event === "dash_cancelled"),
    `${name}: a cancelled touch is no release: no dash, no refusal`);
  if (hasPlayer) {
    const entered = later.findIndex((e) => e.event === "slow_motion_entered");
    check(entered >= 0 && later.slice(entered).some((e) => e.event === "slow_motion_exited"),
      `${name}: the aim's slow motion ends with the cancel`);
    const spent = later.filter((e) => e.event === "charges" && chargesBefore !== undefined && e.count < chargesBefore);
    check(spent.length === 0, `${name}: the cancelled touch spends no charge`);
  }
  check(visit.errors.length === 0, `${name}: the page logs no error${visit.errors.length ? ": " + visit.errors.join(" | ") : ""}`);
  CheckNativeReplay(visit, await Recording(page), `the ${name} phone`, `phone-${name}`);

  figures[`${name}FramesPerSecond`] = await FramesPerSecond(page);
  figures[`${name}RenderScale`] = (await ScreenOf(page)).renderScale;
  await page.close();
}

// The level editor on an upright phone ("?edit"): the toolbar's buttons are drawn across the
// top, a finger's drag on the exit door selects it and moves it, Download gives the level as a
// file, Open reads a picked one in place of it (and refuses one too large), a tap on Save
// keeps the level in the browser's storage, and a reload opens that level again, as it was saved.
const EditorOf = async (page) => JSON.parse(await page.evaluate(() => window.Module.ccall("RiposteEditor", "string", [], [])));
// The toolbar's buttons: the panels' blue over their dark ground.
const IsButtonBlue = (r, g, b) => b > 80 && b > r + 40 && b > g + 20;

function ShareOfRows(png, fromRow, toRow, test) {
  let hits = 0;
  for (let y = fromRow; y < toRow; y++) {
    for (let x = 0; x < png.width; x++) {
      const i = (y * png.width + x) * 4;
      if (test(png.data[i], png.data[i + 1], png.data[i + 2])) hits++;
    }
  }
  return hits / ((toRow - fromRow) * png.width);
}

// The middle of the green pixels below the toolbar, in CSS pixels; null when there are none.
function GreenMiddle(png, scale) {
  let sumX = 0, sumY = 0, count = 0;
  for (let y = Math.round(100 * scale); y < png.height / 2; y++) {
    for (let x = 0; x < png.width; x++) {
      const i = (y * png.width + x) * 4;
      const [r, g, b] = [png.data[i], png.data[i + 1], png.data[i + 2]];
      if (g > 90 && g > r + 50 && g > b + 30) {
        sumX += x;
        sumY += y;
        count++;
      }
    }
  }
  return count ? { x: Math.round(sumX / count / scale), y: Math.round(sumY / count / scale) } : null;
}

// The middles of the runs of button blue along the toolbar's first row (tapped at its labels' height),
// in CSS pixels: on the page Save, Undo, Redo, Download, Open.
function ToolbarButtons(png, scale) {
  const y = Math.round(11 * scale);  // above the labels: the buttons' own blue
  const runs = [];  // [from, to) in device pixels
  for (let x = 0; x < png.width; x++) {
    const i = (y * png.width + x) * 4;
    if (!IsButtonBlue(png.data[i], png.data[i + 1], png.data[i + 2])) continue;
    const last = runs[runs.length - 1];
    // The label's strokes cut a button's blue into pieces a few pixels apart; buttons lie farther apart.
    if (last && x - last[1] < 5 * scale) last[1] = x + 1;
    else runs.push([x, x + 1]);
  }
  return runs.map(([from, to]) => ({ x: Math.round((from + to) / 2 / scale), y: 20 }));
}

// A finger's tap, held a few frames as a finger's is.
async function Tap(page, at) {
  await page.touchscreen.touchStart(at.x, at.y);
  await NextFrames(page, 3);
  await page.touchscreen.touchEnd();
  await NextFrames(page, 5);
}

async function EditorVisit(browser, url, figures) {
  const visit = await Visit(browser, url + "?edit", PHONE_UPRIGHT);
  const { page } = visit;
  await NextFrames(page, 30);
  const shot = await Screenshot(page, "editor-phone.png");
  const scale = shot.png.height / PHONE_UPRIGHT.height;
  const toolbar = ShareOfRows(shot.png, 0, Math.round(40 * scale), IsButtonBlue);
  const level = ShareOfRows(shot.png, Math.round(150 * scale), Math.round(300 * scale), IsButtonBlue);
  figures.editorToolbarBlue = Number(toolbar.toFixed(3));
  check(toolbar > 0.1 && level < toolbar / 4 && shot.colours > 50,
    `?edit opens the editor: its toolbar's buttons across the top (${(toolbar * 100).toFixed(1)}% of the top rows ` +
    `button blue, ${(level * 100).toFixed(1)}% of the level's; ${shot.colours} colours; ${shot.file})`);

  const start = await EditorOf(page);
  check(start !== null && start.selected === "", `the editor starts on a new level, nothing selected (${JSON.stringify(start?.selected)})`);
  // The exit door is the new level's green thing: a finger put down on it and dragged left.
  const door = GreenMiddle(shot.png, scale);
  check(door !== null, `the new level's exit door is seen (${JSON.stringify(door)})`);
  if (door) await Drag(page, door, 6, -15);
  await NextFrames(page, 10);
  const dragged = await EditorOf(page);
  await Screenshot(page, "editor-phone-dragged.png");
  check(/Exit/i.test(dragged.selected) && dragged.text !== start.text,
    `a finger's drag selects "${dragged.selected}" and moves it (the level's text ${dragged.text !== start.text ? "changed" : "is as it was"})`);

  const buttons = ToolbarButtons(shot.png, scale);
  check(buttons.length === 5, `the page's toolbar has its five buttons on the first row (${JSON.stringify(buttons)})`);
  const [save, , , download, open] = buttons;
  if (save) await Tap(page, save);
  const saved = await EditorOf(page);
  check(!saved.unsaved && saved.text === dragged.text, `a tap on Save saves the level (unsaved: ${saved.unsaved})`);

  // Download hands the level to the browser's downloads as it is.
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "riposte-downloads-"));
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  if (download) await Tap(page, download);
  const downloaded = path.join(downloads, "level.json");
  for (const until = Date.now() + 10000; !fs.existsSync(downloaded) && Date.now() < until;) await new Promise((r) => setTimeout(r, 200));
  check(fs.existsSync(downloaded) && fs.readFileSync(downloaded, "utf8") === saved.text, "a tap on Download saves the level as level.json");
  fs.rmSync(downloads, { recursive: true, force: true });

  // Open reads a picked file in place of the level (one change, undone by one Undo); a file
  // larger than a content file may be is refused unread and changes nothing.
  const picked = fs.mkdtempSync(path.join(os.tmpdir(), "riposte-picked-"));
  const other = path.join(picked, "picked.json");
  fs.copyFileSync(path.join(repository, "content", "scenes", "level-3.json"), other);
  const huge = path.join(picked, "huge.json");
  fs.writeFileSync(huge, Buffer.alloc((16 << 20) + 1, 0x20));
  const Pick = async (file) => {
    const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }), Tap(page, open)]);
    await chooser.accept([file]);
    await page.waitForFunction((before) => window.Module.ccall("RiposteEditor", "string", [], []) !== before, { timeout: 10000 },
      await page.evaluate(() => window.Module.ccall("RiposteEditor", "string", [], []))).catch(() => {});
    await NextFrames(page, 3);
    return EditorOf(page);
  };
  if (open) {
    const opened = await Pick(other);
    check(opened.text === fs.readFileSync(other, "utf8") && opened.unsaved && /open picked\.json/.test(opened.status),
      `a tap on Open reads the picked level in place of this one ("${opened.status}")`);
    await Screenshot(page, "editor-phone-opened.png");
    if (buttons[1]) await Tap(page, buttons[1]);  // Undo
    const undone = await EditorOf(page);
    check(undone.text === saved.text && !undone.unsaved, "one Undo takes the opened level back");
    const refused = await Pick(huge);
    check(refused.text === saved.text && /couldn't be opened/.test(refused.status),
      `a file larger than a level may be is refused unread ("${refused.status}")`);
  }
  fs.rmSync(picked, { recursive: true, force: true });
  await page.waitForFunction(() => !window.Module.riposteStorage.busy, { timeout: 10000 });
  check(visit.errors.length === 0, `the editor logs no error${visit.errors.length ? ": " + visit.errors.join(" | ") : ""}`);
  await page.close();

  const again = await Visit(browser, url + "?edit", PHONE_UPRIGHT);
  await NextFrames(again.page, 5);
  const reopened = await EditorOf(again.page);
  check(reopened.text === saved.text && !reopened.unsaved, "the reloaded editor opens the level kept in the browser's storage");
  check(again.errors.length === 0, `the reloaded editor logs no error${again.errors.length ? ": " + again.errors.join(" | ") : ""}`);
  await again.page.close();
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
    // A figure, not a check: how long a page takes depends on the machine and what else runs on it.
    console.log(`figure: the first frame is drawn ${figures.firstFrameMs} ms after navigation`);
    await NextFrames(first.page, 30);
    const before = await Screenshot(first.page, "before-drag.png");
    const start = { x: 300, y: 420 };
    await Drag(first.page, start, 6, 15);
    await NextFrames(first.page, 90);
    const after = await Screenshot(first.page, "after-drag.png");

    // The recording first: the log then holds at least the frames it covers.
    const recording = await Recording(first.page);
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
    CheckNativeReplay(first, recording, "the desktop page", "browser");

    check(before.colours > 1 || !hasPlayer, `the picture before the drag has ${before.colours} colours`);
    check(after.colours > 1 || !hasPlayer, `the picture after the drag has ${after.colours} colours`);
    figures.coloursBefore = before.colours;
    figures.coloursAfter = after.colours;

    // Frames per second of the running page at 1280x720 with chromium's software renderer.
    figures.framesPerSecond = await FramesPerSecond(first.page);
    await first.page.close();

    // A notched phone, upright and sideways.
    await PhoneVisit(browser, url, hasPlayer, "upright", PHONE_UPRIGHT, NOTCH_UPRIGHT, figures);
    await PhoneVisit(browser, url, hasPlayer, "sideways", PHONE_SIDEWAYS, NOTCH_SIDEWAYS, figures);
    await EditorVisit(browser, url, figures);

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
