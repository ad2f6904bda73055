// The web build's frames in headless Chromium (WebGL 1 through SwiftShader)
// beside the headless EGL build's (bench_scene_frames) in the same run, at
// 1136 x 640, on the level map and in the toilet level; the time from opening
// the page to the splash's first frame; the size of the wasm and the js, gzip.
//
//   node bench/web_frames.mjs [BUILD_WEB] [NATIVE_BUILD]
//   (defaults: build-web/ and build/; run scripts/web.sh and the plain build
//   first, and npm ci in tests/web for the browser's driver)
//
// Two browser figures: frames a second as the page shows them (tied to the
// display's 60 Hz, as a player sees them) and untied (vsync and the frame
// cap off), the work a frame costs; the EGL figure waits for GL to finish.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { launch, openGame, serve, until } from "../tests/web/harness.mjs";

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const WEB = resolve(process.argv[2] || join(ROOT, "build-web"));
const NATIVE = resolve(process.argv[3] || join(ROOT, "build"));
const SPAN_MS = 4000;

async function browserFrames(browser, url) {
  const out = {};
  const page = await openGame(browser, url);
  for (const [name, scene] of [["level map", "LevelScreen"], ["toilet level", "ToiletClean"]]) {
    await page.evaluate((n) => Module.ccall("tidy_web_start", "number", ["string"], [n]), scene);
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

async function firstFrameMs(browser, url, loads = 3) {
  const times = [];
  for (let i = 0; i < loads; ++i) {
    const page = await openGame(browser, url);
    times.push(await page.evaluate(() => window.tidyPage.firstFrameMs));
    await page.context().close();
  }
  return times;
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

const server = await serve(WEB);
const shown = await launch();
const untied = await launch(["--disable-gpu-vsync", "--disable-frame-rate-limit"]);
try {
  const egl = eglFrames();
  const tied = await browserFrames(shown, server.url);
  const free = await browserFrames(untied, server.url);
  const first = await firstFrameMs(shown, server.url);
  const size = (f) => readFileSync(join(WEB, f));
  const gz = (f) => gzipSync(size(f), { level: 9 }).length;
  const kb = (n) => (n / 1024).toFixed(0) + " KiB";

  console.log("frames a second at 1136 x 640        web (60 Hz page)   web (untied)   EGL (llvmpipe)   web untied / EGL");
  for (const name of ["level map", "toilet level"])
    console.log(`  ${name.padEnd(34)} ${tied[name].toFixed(1).padStart(10)} ${free[name].toFixed(1).padStart(14)}` +
                ` ${egl[name].toFixed(1).padStart(16)} ${(free[name] / egl[name]).toFixed(2).padStart(18)}`);
  console.log(`page open to the splash's first frame: ${first.map((t) => t.toFixed(0) + " ms").join(", ")}` +
              ` (local server)`);
  console.log(`tidyhome.wasm ${kb(size("tidyhome.wasm").length)} (gzip ${kb(gz("tidyhome.wasm"))}), ` +
              `tidyhome.js ${kb(size("tidyhome.js").length)} (gzip ${kb(gz("tidyhome.js"))}), ` +
              `together gzip ${kb(gz("tidyhome.wasm") + gz("tidyhome.js"))}; ` +
              `the pack tidyhome.data ${kb(size("tidyhome.data").length)} (gzip ${kb(gz("tidyhome.data"))})`);
  if (Math.max(...first) > 3000) {
    console.log("FAULT: the first frame came later than 3 s after the page opened");
    process.exitCode = 1;
  }
} finally {
  await shown.close();
  await untied.close();
  await server.close();
}
