// The web build in headless Chromium (WebGL 1 through SwiftShader), served
// compressed as the README says to deploy it:
//   1. frames a second beside the headless EGL build's (bench_scene_frames) in
//      the same run, at 1136 x 640, on the level map and in the toilet level
//   2. the start on a phone's connection (Chromium's network emulation:
//      4 Mbit/s down, 100 ms latency): bytes fetched before the splash's first
//      frame and the time to it
//   3. a level's start: from the toilet's tap on the map to the level's first
//      frame, its bundle not fetched yet (the same connection) and cached
//   4. the sizes: the wasm and the js (gzip), the first download, the bundles
//
//   node bench/web_frames.mjs [SITE] [NATIVE_BUILD] [--only start|frames]
//   (defaults: build-web/site/ and build/; run scripts/web.sh and the plain
//   build first, and npm ci in tests/web for the browser's driver). SITE may
//   be an older build's served folder (one pack, no bundles): its figures are
//   the baseline.
//
// Two browser figures for the frames: as the page shows them (tied to the
// display's 60 Hz, as a player sees them) and untied (vsync and the frame
// cap off), the work a frame costs; the EGL figure waits for GL to finish.
import { execFileSync } from "node:child_process";
import { existsSync, readdirSync, readFileSync, statSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { finger, launch, openGame, serve, state, until, waitGame } from "../tests/web/harness.mjs";

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const args = process.argv.slice(2);
const only = args.includes("--only") ? args[args.indexOf("--only") + 1] : null;
const plain = args.filter((a, i) => !a.startsWith("--") && args[i - 1] !== "--only");
const WEB = resolve(plain[0] || join(ROOT, "build-web/site"));
const NATIVE = resolve(plain[1] || join(ROOT, "build"));
const SPAN_MS = 4000;
const PHONE = { offline: false, latency: 100, downloadThroughput: 4e6 / 8, uploadThroughput: 1e6 / 8 };
const VIEW = { width: 1136, height: 640 };

async function browserFrames(browser, url) {
  const out = {};
  const page = await openGame(browser, url);
  for (const [name, scene] of [["level map", "LevelScreen"], ["toilet level", "ToiletClean"]]) {
    await page.evaluate(async (n) => {
      if (Module.tidyLevelFiles) await Module.tidyLevelFiles.ready(n);
      Module.ccall("tidy_web_start", "number", ["string"], [n]);
    }, scene);
    await until(page, (s) => s.scene === scene && !s.transitioning);
    await page.waitForTimeout(3000);  // past the entry animations
    const f0 = await page.evaluate(() => Module._tidy_web_frames());
    const t0 = Date.now();
    await page.waitForTimeout(SPAN_MS);
    const f1 = await page.evaluate(() => Module._tidy_web_frames());
    out[name] = (f1 - f0) / ((Date.now() - t0) / 1000);
  }
  await page.context().close();
  return out;
}

function eglFrames() {
  const json = execFileSync(join(NATIVE, "bench/bench_scene_frames"),
                            ["--benchmark_format=json", "--benchmark_min_time=2"],
                            { env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" },
                              stdio: ["ignore", "pipe", "ignore"] }).toString();
  const out = {};
  for (const b of JSON.parse(json).benchmarks)
    out[b.name.includes("LevelMap") ? "level map" : "toilet level"] = b.fps;
  return out;
}

async function throttled(ctx, page) {
  const cdp = await ctx.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", PHONE);
}

// Bytes on the wire (compressed, headers included) of every response that
// ended before the first frame, and the time to that frame.
async function phoneStart(browser, url) {
  const ctx = await browser.newContext({ viewport: VIEW, serviceWorkers: "block" });
  const page = await ctx.newPage();
  await throttled(ctx, page);
  await page.goto(url);
  await page.waitForFunction(() => window.tidyPage && window.tidyPage.firstFrameMs !== null, null, { timeout: 180000 });
  const out = await page.evaluate(() => {
    const first = window.tidyPage.firstFrameMs;
    const entries = [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")];
    const before = entries.filter((e) => e.responseEnd <= first);
    return { ms: first, bytes: before.reduce((n, e) => n + e.transferSize, 0), files: before.length };
  });
  await ctx.close();
  return out;
}

// The map (straight in, before the menu could fetch anything behind it),
// the strip moved to the toilet's vignette and its board tapped: the wall
// time from the tap to the toilet's first frame.
async function tapToLevel(page) {
  await page.evaluate(async () => {
    if (Module.tidyLevelFiles) await Module.tidyLevelFiles.ready("LevelScreen");  // the index only
    Module.ccall("tidy_web_start", "number", ["string"], ["LevelScreen"]);
  });
  await until(page, (s) => s.scene === "LevelScreen" && !s.transitioning, 30000, "the map");
  await waitGame(page, 3.2);  // its entry scroll
  const f = await finger(page);
  for (const [x1, x2] of [[1100, 100], [900, 400]]) {
    await f.drag(x1, 300, x2, 300, 0.5);
    await f.up();
  }
  await waitGame(page, 0.5);
  const t0 = Date.now();
  await f.tap(350, 100);
  await until(page, (s) => s.scene === "ToiletClean", 120000, "the toilet level");
  return Date.now() - t0;
}

async function levelStart(browser, url) {
  const ctx = await browser.newContext({ viewport: VIEW, hasTouch: true });
  const page = await openGame(browser, url, { context: ctx });
  await throttled(ctx, page);
  const uncached = await tapToLevel(page);
  // a new start of the page: the bundle now comes from the worker's copy
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await page.waitForFunction(() => window.tidyPage && window.tidyPage.firstFrameMs !== null, null, { timeout: 180000 });
  const cached = await tapToLevel(page);
  await ctx.close();
  return { uncached, cached };
}

function sizes() {
  const size = (f) => (existsSync(join(WEB, f)) ? statSync(join(WEB, f)).size : 0);
  const gz = (f) => gzipSync(readFileSync(join(WEB, f)), { level: 9 }).length;
  const bundles = existsSync(join(WEB, "bundles"))
    ? readdirSync(join(WEB, "bundles")).filter((f) => f.endsWith(".data")).map((f) => statSync(join(WEB, "bundles", f)).size)
    : [];
  return { wasm: size("tidyhome.wasm"), wasmGz: gz("tidyhome.wasm"), js: size("tidyhome.js"), jsGz: gz("tidyhome.js"),
           first: size("tidyhome.data"), bundles: bundles.reduce((a, b) => a + b, 0), bundleCount: bundles.length };
}

const kb = (n) => (n / 1024).toFixed(0) + " KiB";
const mb = (n) => (n / 1e6).toFixed(2) + " MB";
const server = await serve(WEB);
const shown = await launch();
const untied = only === "start" ? null : await launch(["--disable-gpu-vsync", "--disable-frame-rate-limit"]);
try {
  console.log(`site ${WEB}`);
  if (only !== "start") {
    const egl = existsSync(join(NATIVE, "bench/bench_scene_frames")) ? eglFrames() : null;
    const tied = await browserFrames(shown, server.url);
    const free = await browserFrames(untied, server.url);
    console.log("frames a second at 1136 x 640        web (60 Hz page)   web (untied)   EGL (llvmpipe)   web untied / EGL");
    for (const name of ["level map", "toilet level"])
      console.log(`  ${name.padEnd(34)} ${tied[name].toFixed(1).padStart(10)} ${free[name].toFixed(1).padStart(14)}` +
                  (egl ? ` ${egl[name].toFixed(1).padStart(16)} ${(free[name] / egl[name]).toFixed(2).padStart(18)}` : ""));
  }
  if (only !== "frames") {
    const start = await phoneStart(shown, server.url);
    console.log(`4 Mbit/s, 100 ms: the splash's first frame after ${mb(start.bytes)} in ${start.files} responses, ` +
                `${(start.ms / 1000).toFixed(1)} s after the page opened`);
    const hasBundles = existsSync(join(WEB, "bundles/index.json"));
    // the goals for a phone: the splash after at most 2 MB and within 6 s
    if (hasBundles && (start.bytes > 2e6 || start.ms > 6000)) {
      console.log("FAULT: the splash's first frame came after more than 2 MB or later than 6 s");
      process.exitCode = 1;
    }
    const level = await levelStart(shown, server.url);
    console.log(`the toilet's tap on the map to its first frame: ${(level.uncached / 1000).toFixed(2)} s ` +
                `${hasBundles ? "with its bundle fetched then (4 Mbit/s)" : "(the whole pack there)"}, ` +
                `${(level.cached / 1000).toFixed(2)} s ${hasBundles ? "with it cached" : "again"}`);
  }
  const s = sizes();
  console.log(`tidyhome.wasm ${kb(s.wasm)} (gzip ${kb(s.wasmGz)}), tidyhome.js ${kb(s.js)} (gzip ${kb(s.jsGz)}); ` +
              `the first download tidyhome.data ${mb(s.first)}` +
              (s.bundleCount ? `, ${s.bundleCount} level bundles ${mb(s.bundles)}` : "") +
              `, the pack ${mb(s.first + s.bundles)}`);
} finally {
  await shown.close();
  await untied?.close();
  await server.close();
}
