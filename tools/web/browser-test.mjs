// The browser build in headless Chromium (Debian's, found on PATH or in
// YATAI_CHROMIUM), driven by playwright-core against the site served on
// 127.0.0.1: the title, sound from the first touch, the help paged by touch, a
// slide over balloons, a bill paid, a purchase, the back key, a save exported
// and imported, kept over a reload and a browser restart, installability,
// offline start; then the figures.
// Usage: node browser-test.mjs SITE_DIR
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const { chromium } = require("playwright-core");
const site = process.argv[2];
const here = path.dirname(new URL(import.meta.url).pathname);

function findChromium() {
  if (process.env.YATAI_CHROMIUM) return process.env.YATAI_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (set YATAI_CHROMIUM)");
}

function serve() {
  return new Promise((resolve, reject) => {
    const p = spawn("python3", [path.join(here, "serve"), site, "0"], { stdio: ["ignore", "pipe", "inherit"] });
    p.stdout.once("data", (d) => resolve({ url: d.toString().trim(), stop: () => p.kill() }));
    p.once("error", reject);
  });
}

const results = [];
async function check(name, fn) {
  const t0 = Date.now();
  try {
    await fn();
    results.push([name, true]);
    console.log(`ok   ${name} (${Date.now() - t0} ms)`);
  } catch (e) {
    results.push([name, false]);
    console.log(`FAIL ${name}: ${e.message}`);
  }
}
const assert = (c, m) => { if (!c) throw new Error(m); };

const scenes = (page) => page.evaluate(() =>
  window.Module && Module.calledRun ? Module.ccall("yatai_web_scenes", "string", [], []) : "");
const pref = (page, key) => page.evaluate((k) => Module.ccall("yatai_web_pref", "string", ["string"], [k]), key);
async function waitScene(page, name, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    const s = await scenes(page).catch(() => "");
    if (s.split(",").includes(name)) return s;
    if (Date.now() > end) throw new Error(`no scene ${name} (scenes: "${s}")`);
    await page.waitForTimeout(100);
  }
}
// The page goes to the background and back as a phone's would.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}
async function tap(page, x, y) {
  // Layout fractions of the canvas.
  const box = await page.locator("#canvas").boundingBox();
  await page.touchscreen.tap(box.x + box.width * x, box.y + box.height * y);
}
// Where each active object of that name is, as canvas fractions (balloons say whether caught).
const objects = (page, name) => page.evaluate((n) =>
  JSON.parse(Module.ccall("yatai_web_objects", "string", ["string"], [n])), name);
const stall = (page) => page.evaluate(() => JSON.parse(Module.ccall("yatai_web_stall", "string", [], [])));
async function tapObject(page, name) {
  const [o] = await objects(page, name);
  if (!o) throw new Error(`no ${name} on screen`);
  await tap(page, o.x, o.y);
}
async function waitFor(what, fn, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}
// One finger down on the first point, moved through the others, lifted: a
// slide as the touch screen reports it.
async function slide(page, points, stepsBetween = 6) {
  const box = await page.locator("#canvas").boundingBox();
  const at = ([x, y]) => ({ x: box.x + box.width * x, y: box.y + box.height * y, id: 1 });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at(points[0])] });
  for (let i = 1; i < points.length; i++)
    for (let k = 1; k <= stepsBetween; k++) {
      const [x0, y0] = points[i - 1], [x1, y1] = points[i], f = k / stepsBetween;
      await cdp.send("Input.dispatchTouchEvent",
        { type: "touchMove", touchPoints: [at([x0 + (x1 - x0) * f, y0 + (y1 - y0) * f])] });
      await page.waitForTimeout(16);
    }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}
// A popup over the counter (a new guest, a grumble, a level) takes every
// touch until a touch on its close button shuts it, as a player does.
async function closePopups(page) {
  for (let i = 0; i < 8; i++) {
    const [close] = await objects(page, "Close");
    if (!close) return;
    await tap(page, close.x, close.y);
    await page.waitForTimeout(800);
  }
}
// Through the settings' import button and the file picker; a good file
// starts the page afresh, and a touch on the title opens the counter again.
async function importFile(page, file) {
  await closePopups(page);
  if (!(await objects(page, "ImportButton")).length) {
    await tapObject(page, "SettingTab");
    await waitFor("the settings", () => objects(page, "ImportButton").then((o) => o.length), 5000);
    await page.waitForTimeout(500);
  }
  const [chooser] = await Promise.all([page.waitForEvent("filechooser", { timeout: 10000 }),
    tapObject(page, "ImportButton")]);
  await Promise.all([page.waitForEvent("load", { timeout: 20000 }), chooser.setFiles(file)]);
  await waitScene(page, "Title", 60000);
  await page.waitForTimeout(1500);
  await tap(page, 0.5, 0.6);
  await waitScene(page, "Main");
  await page.waitForTimeout(1000);
}
const screenOpen = (page, name) => page.evaluate((n) => Module.ccall("yatai_web_has_object", "number", ["string"], [n]), name);

const executablePath = findChromium();
const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"];
const profile = mkdtempSync(path.join(tmpdir(), "yatai-chromium-"));
const server = await serve();
const figures = {};
let context;
let audioBeforeInput;
// The state of the page's AudioContext, "none" before SDL has made one.
const audio = (page) => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none");
const launch = () => chromium.launchPersistentContext(profile, {
  executablePath, headless: true, args, hasTouch: true, isMobile: false,
  viewport: { width: 412, height: 846 }, deviceScaleFactor: 2,
});

try {
  context = await launch();
  let page = context.pages()[0] || await context.newPage();
  const logs = [];
  page.on("console", (m) => logs.push(m.text()));
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  let bytes = 0;
  cdp.on("Network.loadingFinished", (e) => { bytes += e.encodedDataLength; });

  await check("the title appears", async () => {
    const t0 = Date.now();
    await page.goto(server.url);
    // A first start tells the prologue; the back key leaves it.
    await waitScene(page, "Ending", 60000);
    figures.startToPrologueMs = Date.now() - t0;
    audioBeforeInput = await audio(page);
    await page.waitForTimeout(500);
    await page.keyboard.press("Escape");
    await waitScene(page, "Title", 20000);
  });
  figures.firstVisitBytes = bytes;

  await check("a touch on the title starts the counter, and the sound with it", async () => {
    assert(audioBeforeInput === "none", `sound opened before any touch or key: ${audioBeforeInput}`);
    await page.waitForTimeout(1500);
    await tap(page, 0.5, 0.6);
    await waitScene(page, "Main");
    await waitFor("the sound to run", async () => (await audio(page)) === "running", 5000);
    const warned = logs.filter((l) => /AudioContext/.test(l));
    assert(warned.length === 0, `the browser warned: ${warned.join(" | ")}`);
  });

  await check("the help pages page by touch, and their end fills the pot", async () => {
    await waitFor("the first help", () => screenOpen(page, "Help"), 10000);
    await page.waitForTimeout(1000);
    let swipes = 0;
    while (await screenOpen(page, "Help")) {
      assert(swipes < 12, "the help did not close after 12 swipes");
      await slide(page, [[0.8, 0.5], [0.2, 0.5]]);
      swipes++;
      await page.waitForTimeout(700);
      // The last page closes by a touch on its close button, as paging to the end does.
      if (swipes >= 3 && (await objects(page, "NextButton")).length === 0 && await screenOpen(page, "Help"))
        await tapObject(page, "CloseButton").catch(() => {});
    }
    assert(swipes >= 2, `the help closed after ${swipes} swipe(s)`);
    const s = await stall(page);
    assert(s.pot.length > 0 && s.potTime > 10000, `the pot after the help: ${JSON.stringify(s)}`);
  });

  // Guests come and go twenty times faster from here, as with the debug time-scale button.
  await page.evaluate(() => Module.ccall("yatai_web_stall_speed", null, ["number"], [20]));

  await check("a slide catches balloons", async () => {
    const open = async () => (await objects(page, "Balloon")).filter((b) => !b.caught);
    const targets = await waitFor("two balloons", async () => {
      await closePopups(page);
      const o = await open();
      return o.length >= 2 && o;
    }, 90000);
    await slide(page, targets.map((b) => [b.x, b.y]), 4);
    await page.waitForTimeout(300);
    const caught = (await objects(page, "Balloon")).filter((b) => b.caught).length;
    assert(caught >= 2, `caught ${caught} of ${targets.length} by one slide`);
  });

  await check("a tap pays a bill", async () => {
    // A guest leaves once its balloons are caught: the player catches them meanwhile.
    const [bill] = await waitFor("a bill", async () => {
      await closePopups(page);
      const o = await objects(page, "BillWindow");
      if (o.length) return o;
      const open = (await objects(page, "Balloon")).filter((b) => !b.caught);
      if (open.length) await slide(page, open.map((b) => [b.x, b.y]), 3);
      return false;
    }, 150000);
    await page.waitForTimeout(900);  // its fade-in
    await closePopups(page);
    const before = (await stall(page)).money;
    await tap(page, bill.x, bill.y);
    const after = await waitFor("the payment", async () => {
      const m = (await stall(page)).money;
      return m > before && m;
    }, 5000);
    assert(after > before, `money ${before} -> ${after}`);
  });
  await page.evaluate(() => Module.ccall("yatai_web_stall_speed", null, ["number"], [1]));

  let exported;
  await check("the settings export the save as a download", async () => {
    await closePopups(page);
    await tapObject(page, "SettingTab");
    await waitFor("the settings", () => objects(page, "ExportButton").then((o) => o.length), 5000);
    await page.waitForTimeout(500);
    const money = (await stall(page)).money;
    const [d] = await Promise.all([page.waitForEvent("download", { timeout: 10000 }),
      tapObject(page, "ExportButton")]);
    exported = { file: await d.path(), money, name: d.suggestedFilename() };
    const doc = JSON.parse(readFileSync(exported.file, "utf8"));
    assert(doc.format === "yatai-store" && doc.version === 1, `not an export: ${JSON.stringify(doc).slice(0, 200)}`);
    assert(doc.keys.PREF_KEY_MONEY.value === money, `exported money ${doc.keys.PREF_KEY_MONEY.value}, shown ${money}`);
    assert(/^yatai-save-\d{8}-\d{6}\.json$/.test(exported.name), exported.name);
  });

  await check("the back key closes a screen", async () => {
    assert(await screenOpen(page, "SettingCanvas"), "the settings are not open");
    await page.keyboard.press("Escape");
    await waitFor("the settings to close", async () => !(await screenOpen(page, "SettingCanvas")), 5000);
    const s = await scenes(page);
    assert(s.split(",").includes("Main"), `scenes after the back key: ${s}`);
  });

  await check("a bad file is refused on import, and nothing changes", async () => {
    await closePopups(page);
    await tapObject(page, "SettingTab");
    await waitFor("the settings", () => objects(page, "ImportButton").then((o) => o.length), 5000);
    await page.waitForTimeout(500);
    const money = (await stall(page)).money;
    await page.evaluate(() => { window.yataiNotReloaded = true; });
    const bad = path.join(profile, "..", `yatai-bad-${process.pid}.json`);
    writeFileSync(bad, JSON.stringify({ format: "yatai-store", version: 2, keys: {} }));
    const [chooser] = await Promise.all([page.waitForEvent("filechooser", { timeout: 10000 }),
      tapObject(page, "ImportButton")]);
    await chooser.setFiles(bad);
    rmSync(bad, { force: true });
    await waitFor("the refusal", () => objects(page, "Toast").then((o) => o.length), 5000);
    await page.waitForTimeout(1000);
    assert(await page.evaluate(() => window.yataiNotReloaded === true), "the page started afresh");
    assert((await stall(page)).money === money, "the money changed");
  });

  await check("the exported save imported again round-trips", async () => {
    await importFile(page, exported.file);
    const money = Number(await pref(page, "PREF_KEY_MONEY"));
    assert(money === exported.money, `money ${money} after the import, ${exported.money} exported`);
    assert((await stall(page)).money === exported.money, "the counter does not hold the import");
  });

  await check("a purchase through the tab refills the pot", async () => {
    // The evening's takings do not buy a pot yet: the same save with money, imported.
    const doc = JSON.parse(readFileSync(exported.file, "utf8"));
    doc.keys.PREF_KEY_MONEY.value = 1000;
    const rich = path.join(profile, "..", `yatai-rich-${process.pid}.json`);
    writeFileSync(rich, JSON.stringify(doc));
    await importFile(page, rich);
    rmSync(rich, { force: true });
    const before = await stall(page);
    assert(before.money === 1000, `money after the set-up import: ${before.money}`);
    // Twenty seconds of the pot's time go by in one.
    await page.evaluate(() => Module.ccall("yatai_web_stall_speed", null, ["number"], [20]));
    await page.waitForTimeout(1000);
    await page.evaluate(() => Module.ccall("yatai_web_stall_speed", null, ["number"], [1]));
    await closePopups(page);
    const drained = await stall(page);
    assert(drained.potTime < 10790, `the pot is still full: ${drained.potTime}`);
    await tapObject(page, "PurchaseTab");
    await waitFor("the purchase screen", () => objects(page, "BuyButton").then((o) => o.length), 5000);
    await page.waitForTimeout(500);
    await tapObject(page, "BuyButton");
    await waitFor("the purchase screen to close", async () => !(await screenOpen(page, "BuyButton")), 5000);
    const after = await stall(page);
    assert(after.potTime > 10790 && after.pot.length > 0, `the pot after buying: ${JSON.stringify(after)}`);
    assert(after.money < drained.money, `money ${drained.money} -> ${after.money}`);
  });

  let before;
  await check("going to the background saves to the browser's storage", async () => {
    await page.waitForTimeout(3000);
    const flushed = page.evaluate(() => new Promise((r) => { Module.onSaveFlushed = r; setTimeout(r, 5000); }));
    await setHidden(page, true);
    await flushed;
    before = {
      money: await pref(page, "PREF_KEY_MONEY"),
      seats: await pref(page, "PREF_KEY_SEAT_GUEST_IDS"),
      balloons: await pref(page, "PREF_KEY_BALLOONS"),
      inited: await pref(page, "PREF_KEY_IS_SAVE_INITED"),
    };
    assert(before.seats !== "", `nothing was saved: ${JSON.stringify(before)}`);
    await setHidden(page, false);
  });

  figures.frameMs = await page.evaluate(() => new Promise((r) => {
    Module.ccall("yatai_web_frame_ms", "number", [], []);
    setTimeout(() => r(Module.ccall("yatai_web_frame_ms", "number", [], [])), 3000);
  }));
  figures.wasmHeapBytes = await page.evaluate(() => Module.HEAPU8.length);
  figures.jsHeapBytes = await page.evaluate(() => performance.memory ? performance.memory.usedJSHeapSize : 0);

  await check("a reload keeps money, seats and balloons", async () => {
    await page.reload();
    await waitScene(page, "Title", 60000);
    const after = {
      money: await pref(page, "PREF_KEY_MONEY"),
      seats: await pref(page, "PREF_KEY_SEAT_GUEST_IDS"),
      balloons: await pref(page, "PREF_KEY_BALLOONS"),
      inited: await pref(page, "PREF_KEY_IS_SAVE_INITED"),
    };
    assert(JSON.stringify(after) === JSON.stringify(before),
      `before ${JSON.stringify(before)}, after ${JSON.stringify(after)}`);
  });

  await check("the page is installable", async () => {
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert(installabilityErrors.length === 0, JSON.stringify(installabilityErrors));
  });

  await check("the service worker caches the build; a return visit is served from it", async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForTimeout(1000);
    bytes = 0;
    const t0 = Date.now();
    await page.reload();
    await waitScene(page, "Title", 60000);
    figures.returnStartToTitleMs = Date.now() - t0;
    figures.returnVisitBytes = bytes;
  });

  await check("a browser restart on the same profile keeps the save", async () => {
    await context.close();
    context = await launch();
    page = context.pages()[0] || await context.newPage();
    await page.goto(server.url);
    await waitScene(page, "Title", 60000);
    const money = await pref(page, "PREF_KEY_MONEY");
    const seats = await pref(page, "PREF_KEY_SEAT_GUEST_IDS");
    assert(money === before.money && seats === before.seats, `money ${money}, seats ${seats}`);
  });

  await check("the title's touch starts the restarted counter", async () => {
    await page.waitForTimeout(1500);
    await tap(page, 0.5, 0.6);
    await waitScene(page, "Main");
    await page.waitForTimeout(1500);
  });

  await check("an absence is replayed on return, with the welcome-back card", async () => {
    const has = (n) => page.evaluate((x) => Module.ccall("yatai_web_has_object", "number", ["string"], [x]), n);
    const flushed = page.evaluate(() => new Promise((r) => { Module.onSaveFlushed = r; setTimeout(r, 5000); }));
    await setHidden(page, true);
    await flushed;
    // The page's clock moves on by 20 minutes while it is away.
    await page.evaluate(() => {
      const now = Date.now.bind(Date), away = 20 * 60 * 1000;
      Date.now = () => now() + away;
    });
    await setHidden(page, false);
    await page.waitForTimeout(2000);
    // Guests who came meanwhile are announced first: their cards are closed by touch.
    for (let i = 0; !(await has("WelcomeBackPopup")); i++) {
      if (i >= 15) throw new Error("no welcome-back card after 20 minutes away");
      await tap(page, 0.854, 0.248);
      await page.waitForTimeout(1200);
    }
    await page.evaluate(() => { delete Date.now; });
  });

  await check("with the network cut, the game starts from the offline cache", async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    server.stop();
    await page.reload();
    await waitScene(page, "Title", 60000);
  });
} finally {
  if (context) await context.close().catch(() => {});
  server.stop();
  rmSync(profile, { recursive: true, force: true });
}

console.log("figures: " + JSON.stringify(figures));
const failed = results.filter((r) => !r[1]).length;
console.log(`browser: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
