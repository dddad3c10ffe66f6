// The browser build's figures, each beside its target, in headless Chromium
// against the site on 127.0.0.1 with a fresh profile: the download of a first
// visit (as sent here, and gzip-compressed as a web server would send it) and
// of a return visit (the offline cache), the time from the page's start to
// its first screen and what the page waited for before it, the frame time on
// the counter, and the page's memory.
// Usage: node bench-web.mjs SITE_DIR
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const { chromium } = require("playwright-core");
const site = process.argv[2];
const here = path.dirname(new URL(import.meta.url).pathname);

const chromiumPath = process.env.YATAI_CHROMIUM ||
  execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser || command -v google-chrome"]).toString().trim();
const server = spawn("python3", [path.join(here, "serve"), site, "0"], { stdio: ["ignore", "pipe", "inherit"] });
const url = await new Promise((r) => server.stdout.once("data", (d) => r(d.toString().trim())));
const profile = mkdtempSync(path.join(tmpdir(), "yatai-bench-"));
const MB = (b) => (b / 1e6).toFixed(2) + " MB";
const rows = [];
const row = (name, value, target, ok) => rows.push([name, value, target, ok === undefined ? "" : ok ? "ok" : "MISSED"]);

// Polls each animation frame from the page's start: the moment the game's
// first scene is loaded (the first screen drawn on the next frame).
const firstScreenProbe = () => {
  const poll = () => {
    const scenes = window.Module && Module.calledRun ? Module.ccall("yatai_web_scenes", "string", [], []) : "";
    if (scenes !== "") {
      window.yataiFirstScreen = performance.now();
      window.yataiFirstScene = scenes;
      return;
    }
    requestAnimationFrame(poll);
  };
  requestAnimationFrame(poll);
};

let context;
try {
  context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true, hasTouch: true,
    args: ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update"],
    viewport: { width: 412, height: 846 }, deviceScaleFactor: 2,
  });
  const page = context.pages()[0] || await context.newPage();
  await page.addInitScript(firstScreenProbe);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  const byUrl = new Map();
  const urls = new Map();
  cdp.on("Network.requestWillBeSent", (e) => urls.set(e.requestId, e.request.url));
  cdp.on("Network.loadingFinished", (e) => {
    const u = urls.get(e.requestId) || "?";
    byUrl.set(u, (byUrl.get(u) || 0) + e.encodedDataLength);
  });

  await page.goto(url);
  const first = await page.waitForFunction(() => window.yataiFirstScreen, null, { timeout: 60000, polling: 50 })
    .then((h) => h.jsonValue());
  await page.waitForTimeout(500);
  const timings = await page.evaluate(() => performance.getEntriesByType("resource").map((r) => ({
    name: r.name.split("/").pop(), start: r.startTime, end: r.responseEnd, size: r.encodedBodySize })));
  const sent = [...byUrl.values()].reduce((a, b) => a + b, 0);
  let gz = 0;
  const files = [];
  for (const u of byUrl.keys()) {
    const name = new URL(u).pathname.replace(/^\//, "") || "index.html";
    try {
      const raw = readFileSync(path.join(site, name));
      const z = gzipSync(raw, { level: 9 }).length;
      gz += z;
      files.push([name, raw.length, z]);
    } catch {}
  }
  row("first visit, as sent by this server", MB(sent), "", undefined);
  row("first visit, gzip-compressed", MB(gz), "<= 12 MB", gz <= 12e6);
  const firstScene = await page.evaluate(() => window.yataiFirstScene);
  row(`page start to the first screen (${firstScene})`, `${first.toFixed(0)} ms`, "< 3000 ms", first < 3000);
  files.sort((a, b) => b[2] - a[2]);
  const waits = timings.filter((t) => /\.(wasm|data|js)$/.test(t.name))
    .map((t) => `${t.name} done at ${t.end.toFixed(0)} ms`).join(", ");

  // The counter: the prologue (a new game's) left by the back key, the title touched.
  await page.waitForFunction(() => Module.ccall("yatai_web_scenes", "string", [], []).split(",").includes("Ending"));
  await page.waitForTimeout(500);
  await page.keyboard.press("Escape");
  await page.waitForFunction(() => Module.ccall("yatai_web_scenes", "string", [], []).split(",").includes("Title"));
  await page.waitForTimeout(1500);
  const box = await page.locator("#canvas").boundingBox();
  await page.touchscreen.tap(box.x + box.width * 0.5, box.y + box.height * 0.6);
  await page.waitForFunction(() => Module.ccall("yatai_web_scenes", "string", [], []).split(",").includes("Main"));
  await page.waitForTimeout(2000);
  const frameMs = await page.evaluate(() => new Promise((r) => {
    Module.ccall("yatai_web_frame_ms", "number", [], []);
    setTimeout(() => r(Module.ccall("yatai_web_frame_ms", "number", [], [])), 3000);
  }));
  row("frame time on the counter (work per frame)", `${frameMs.toFixed(2)} ms`, "< 22.2 ms (the 45 fps step)", frameMs < 22.2);
  const heap = await page.evaluate(() => ({ wasm: Module.HEAPU8.length,
    js: performance.memory ? performance.memory.usedJSHeapSize : 0 }));
  row("memory: the game's heap (WebAssembly memory)", MB(heap.wasm), "", undefined);
  row("memory: the page's JavaScript heap", MB(heap.js), "", undefined);

  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(1000);
  byUrl.clear();
  await page.reload();
  const again = await page.waitForFunction(() => window.yataiFirstScreen, null, { timeout: 60000, polling: 50 })
    .then((h) => h.jsonValue());
  await page.waitForTimeout(500);
  const back = [...byUrl.values()].reduce((a, b) => a + b, 0);
  row("return visit download (the offline cache)", `${back} bytes`, "near 0 (< 64 kB)", back < 64000);
  row("return visit: page start to the first screen", `${again.toFixed(0)} ms`, "< 3000 ms", again < 3000);

  const w = Math.max(...rows.map((r) => r[0].length));
  const v = Math.max(...rows.map((r) => r[1].length));
  for (const [name, value, target, ok] of rows)
    console.log(`${name.padEnd(w)}  ${value.padStart(v)}  ${target ? "target " + target : ""} ${ok}`.trimEnd());
  console.log("first visit by file (sent, gzip): " +
    files.map(([n, raw, z]) => `${n} ${MB(raw)} / ${MB(z)}`).join(", "));
  console.log("the first screen waited for: " + waits);
} finally {
  if (context) await context.close().catch(() => {});
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
