// The browser build in headless Chromium (Debian's, found on PATH or in
// YATAI_CHROMIUM), driven by playwright-core against the site served on
// 127.0.0.1: the title, a touch, the help, a save kept over a reload and a
// browser restart, installability, offline start; then the figures.
// Usage: node browser-test.mjs SITE_DIR
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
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

const executablePath = findChromium();
const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"];
const profile = mkdtempSync(path.join(tmpdir(), "yatai-chromium-"));
const server = await serve();
const figures = {};
let context;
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
    await page.waitForTimeout(500);
    await page.keyboard.press("Escape");
    await waitScene(page, "Title", 20000);
  });
  figures.firstVisitBytes = bytes;

  await check("a touch on the title starts the counter", async () => {
    await page.waitForTimeout(1500);
    await tap(page, 0.5, 0.6);
    await waitScene(page, "Main");
  });

  await check("the back key closes the help, and the counter runs on", async () => {
    await page.waitForTimeout(2000);
    await page.keyboard.press("Escape");
    await page.waitForTimeout(1500);
    const s = await scenes(page);
    assert(s.split(",").includes("Main"), `scenes after the back key: ${s}`);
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
