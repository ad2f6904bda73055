// The web build in a real browser: Debian's Chromium, headless, WebGL through
// SwiftShader, the page served from the loopback address.
//   node --test tests/web/   (after scripts/web.sh has built build-web/)
// TIDY_WEB_BUILD: the served folder (default build-web/site/); TIDY_NATIVE: the
// desktop binary whose headless EGL frames are the reference (default build/tidyhome).
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, writeFileSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { ROOT, SITE, finger, openGame, play, startServed, state, stopServed, until, waitGame } from "./harness.mjs";

const NATIVE = process.env.TIDY_NATIVE || join(ROOT, "build/tidyhome");

let server, browser;
before(async () => ({ server, browser } = await startServed()));
after(() => stopServed(server, browser));

// Straight into a scene, once its files are there (a level's bundle fetched).
const startScene = (page, name) =>
  page.evaluate(async (n) => {
    await Module.tidyLevelFiles.ready(n);
    return Module.ccall("tidy_web_start", "number", ["string"], [n]);
  }, name);

// Mean colours of a grid of regions of a PNG, read through the browser's own decoder.
async function regionColours(page, png, cols, rows) {
  return page.evaluate(async ([b64, cols, rows]) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const { data } = g.getImageData(0, 0, img.width, img.height);
    const out = [];
    for (let r = 0; r < rows; ++r)
      for (let q = 0; q < cols; ++q) {
        const x0 = Math.floor((q * img.width) / cols), x1 = Math.floor(((q + 1) * img.width) / cols);
        const y0 = Math.floor((r * img.height) / rows), y1 = Math.floor(((r + 1) * img.height) / rows);
        const sum = [0, 0, 0];
        for (let y = y0; y < y1; ++y)
          for (let x = x0; x < x1; ++x) for (let k = 0; k < 3; ++k) sum[k] += data[(y * img.width + x) * 4 + k];
        const n = (x1 - x0) * (y1 - y0);
        out.push(sum.map((s) => Math.round(s / n)));
      }
    return { width: img.width, height: img.height, regions: out };
  }, [png.toString("base64"), cols, rows]);
}

describe("loading", () => {
  test("the page loads with no console error; the progress bar moves to its end on a slow connection", async () => {
    const ctx = await browser.newContext({ viewport: { width: 1136, height: 640 }, serviceWorkers: "block" });
    const page = await ctx.newPage();
    // ~4 MB/s: the 10 MB pack takes a few seconds, as on a phone
    const cdp = await ctx.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions",
                   { offline: false, latency: 40, downloadThroughput: 4e6, uploadThroughput: 1e6 });
    await page.addInitScript(() => {
      window.progressSeen = [];
      const watch = setInterval(() => {
        const p = window.tidyPage;
        if (!p) return;
        const bar = document.getElementById("fill");
        window.progressSeen.push([p.progress, bar ? bar.style.width : ""]);
        if (p.started) clearInterval(watch);
      }, 50);
    });
    const errors = [];
    page.on("console", (m) => m.type() === "error" && errors.push(m.text()));
    page.on("pageerror", (e) => errors.push(String(e)));
    await page.goto(server.url);
    await page.waitForFunction(() => window.tidyPage && window.tidyPage.firstFrameMs !== null, null,
                               { timeout: 60000 });
    const seen = await page.evaluate(() => window.progressSeen);
    const partial = new Set(seen.filter(([p]) => p > 0 && p < 1).map(([p]) => p));
    assert.ok(partial.size >= 3, `the bar moved through ${partial.size} steps before the end`);
    const page1 = await page.evaluate(() => window.tidyPage);
    assert.equal(page1.progress, 1);
    assert.equal(page1.loaded, page1.total);
    assert.match(await page.evaluate(() => document.getElementById("fill").style.width), /^100(\.0)?%$/);
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("loading")).display), "none");
    await waitGame(page, 1);
    assert.deepEqual(errors, []);
    await ctx.close();
  });

  test("a first visit fetches each file once; installed, the page and a visited level start with no network",
       async () => {
    const ctx = await browser.newContext({ viewport: { width: 1136, height: 640 } });
    const from = server.requests.length;
    const page = await openGame(browser, server.url, { context: ctx });
    // the menu fetches the levels' bundles behind it: all of them, once each
    await until(page, (s) => s.scene === "MainScreen", 30000, "the menu");
    await page.waitForFunction(() => Object.values(Module.tidyLevelFiles.bundles).every((b) => b.status === "there"),
                               null, { timeout: 30000 });
    const requested = server.requests.slice(from);
    const bundles = await page.evaluate(() => Object.values(Module.tidyLevelFiles.bundles).map((b) => "/" + b.url));
    const twice = requested.filter((p, i) => requested.indexOf(p) !== i);
    assert.deepEqual(twice, [], `fetched more than once, of: ${requested.join(" ")}`);
    for (const file of ["/", "/sw.js", "/tidyhome.levels.js", "/tidyhome.data.js", "/tidyhome.js", "/tidyhome.wasm",
                        "/tidyhome.data", "/bundles/index.json", ...bundles])
      assert.ok(requested.includes(file), `${file} was not fetched: ${requested.join(" ")}`);

    const manifest = await (await page.request.get(server.url + "manifest.webmanifest")).json();
    assert.equal(manifest.name, "Tidy Home");
    assert.equal(manifest.orientation, "landscape");
    assert.equal(manifest.display, "fullscreen");
    for (const icon of manifest.icons) {
      const res = await page.request.get(server.url + icon.src);
      assert.equal(res.status(), 200, icon.src);
      assert.equal(res.headers()["content-type"], "image/png");
    }
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => caches.keys().then((k) => k.some((n) => n.startsWith("tidyhome-"))));
    await ctx.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.tidyPage && window.tidyPage.firstFrameMs !== null, null,
                               { timeout: 30000 });
    assert.equal((await state(page)).scene, "SplashScreen");
    assert.equal(await startScene(page, "ToiletClean"), 1);
    await until(page, (s) => s.scene === "ToiletClean", 20000, "the toilet level offline");
    assert.deepEqual(page.errors, []);
    await ctx.close();
  });

  test("the served folder holds the page, its scripts, the game, its files and the icons, and no build file", () => {
    const allowed = [/^index\.html$/, /^tidyhome\.html$/, /^manifest\.webmanifest$/, /^sw\.js$/, /^phone\.js$/, /^turn\.svg$/,
                     /^tidyhome\.(js|wasm|data|data\.js|levels\.js)$/, /^icons\/\d+x\d+\/tidyhome\.png$/,
                     /^icons\/scalable\/tidyhome\.svg$/, /^bundles\/index\.json$/, /^bundles\/[a-z]+-[0-9a-f]{12}\.data$/];
    const files = [];
    const walk = (dir) => {
      for (const e of readdirSync(join(SITE, dir), { withFileTypes: true })) {
        const rel = dir ? `${dir}/${e.name}` : e.name;
        if (e.isDirectory()) walk(rel);
        else files.push(rel);
      }
    };
    walk("");
    assert.deepEqual(files.filter((f) => !allowed.some((a) => a.test(f))), []);
    assert.ok(files.includes("tidyhome.wasm") && files.includes("bundles/index.json"), files.join(" "));
  });

  test("a broken settings entry is kept aside and the game starts from the defaults", async () => {
    const ctx = await browser.newContext({ viewport: { width: 1136, height: 640 }, serviceWorkers: "block" });
    await ctx.addInitScript(() => {
      if (!sessionStorage.getItem("seeded")) {
        localStorage.setItem("tidyhome:/stored/settings", "%% not base64 %%");
        sessionStorage.setItem("seeded", "1");
      }
    });
    const page = await openGame(browser, server.url, { context: ctx });
    const s = await state(page);
    assert.equal(s.settings.isMusicOn, true);
    const keys = await page.evaluate(() => Object.keys(localStorage));
    assert.ok(keys.some((k) => k.startsWith("tidyhome:/stored/settings.broken-")), keys.join(", "));
    const aside = keys.find((k) => k.includes(".broken-"));
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), aside), "%% not base64 %%");
    assert.deepEqual(page.errors, []);
    await ctx.close();
  });
});

describe("drawing", () => {
  test("the splash and then the menu look as the headless EGL build draws them", async (t) => {
    if (!existsSync(NATIVE)) return t.skip(`no desktop build at ${NATIVE}`);
    const dir = mkdtempSync(join(tmpdir(), "tidy-web-"));
    writeFileSync(join(dir, "shots.scn"),
                  `option --seed 1\nwait 1.5\nshot ${dir}/splash.png\nwait 5\nshot ${dir}/menu.png\n`);
    execFileSync(NATIVE, ["--headless", "--scenario", join(dir, "shots.scn"), "--data-dir", join(dir, "data")],
                 { stdio: "pipe", env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" } });
    const page = await openGame(browser, server.url);
    const shots = {};
    for (const [name, time, scene] of [["splash", 1.5, "SplashScreen"], ["menu", 6.5, "MainScreen"]]) {
      const s = await until(page, (s) => s.time >= time, 20000, `game time ${time}`);
      shots[name] = await page.locator("#canvas").screenshot();
      assert.equal(s.scene, scene, `${name} at ${time} s`);
    }
    const cols = 8, rows = 4;
    for (const name of ["splash", "menu"]) {
      const want = await regionColours(page, readFileSync(join(dir, `${name}.png`)), cols, rows);
      const got = await regionColours(page, shots[name], cols, rows);
      assert.deepEqual([got.width, got.height], [want.width, want.height]);
      const off = [];
      got.regions.forEach((c, i) => {
        const d = Math.max(...c.map((v, k) => Math.abs(v - want.regions[i][k])));
        if (d > 24) off.push(`region ${i % cols},${Math.floor(i / cols)}: ${c} against ${want.regions[i]}`);
      });
      assert.deepEqual(off, [], `${name}: regions that differ from the headless frame`);
    }
    await page.context().close();
  });
});

describe("the canvas", () => {
  test("fills the window at the device pixel ratio, follows a resize and a rotation", async () => {
    const page = await openGame(browser, server.url, { width: 800, height: 400, dpr: 2 });
    const size = () => page.evaluate(() => [canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight]);
    assert.deepEqual(await size(), [1600, 800, 800, 400]);
    const s = await state(page);
    assert.deepEqual(s.globals.CurscreenSize, [1600, 800],
                     "the launch fits the 2:1 phone frame in device pixels");
    for (const [w, h] of [[400, 800], [1024, 768]]) {  // the phone turned upright, then a 4:3 window
      await page.setViewportSize({ width: w, height: h });
      await page.waitForFunction(([w, h]) => canvas.width === 2 * w && canvas.height === 2 * h, [w, h]);
      const frames = await page.evaluate(() => Module._tidy_web_frames());
      await page.waitForFunction((f) => Module._tidy_web_frames() > f + 5, frames, { timeout: 20000 });  // drawing goes on
    }
    // The launch's 2:1 frame stays whole, centred in the 4:3 window (1024 x 512
    // with 128 above and below): the menu's play button is where it was drawn.
    await until(page, (s) => s.scene === "MainScreen" && s.time > 7, 20000, "the idle menu");
    const shot = await page.screenshot();
    const rows = await regionColours(page, shot, 1, 6);
    assert.deepEqual(rows.regions[0], [0, 0, 0], "a black bar above the frame");
    assert.deepEqual(rows.regions[5], [0, 0, 0], "a black bar below the frame");
    await page.mouse.click((754 * 1024) / 1136, 128 + ((640 - 161) * 512) / 640);
    await until(page, (s) => s.scene === "LevelScreen", 5000, "the level map from the play button");
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
});

describe("input and the outside world", () => {
  test("a touch drag takes the spray from its box and moves it with the finger", async () => {
    const page = await openGame(browser, server.url, { touch: true });
    await startScene(page, "ToiletClean");
    await until(page, (s) => s.scene === "ToiletClean" && s.time > 0);
    await waitGame(page, 2.5);
    const before = (await state(page)).nodes["heldTools[1]"];
    assert.equal(before.x, 100000, "the spray waits off screen until it is taken");
    const f = await finger(page);
    await f.drag(73, 446, 544, 228, 0.4);
    await waitGame(page, 0.1);
    let held = (await state(page)).nodes["heldTools[1]"];
    assert.deepEqual([held.x, held.y], [544, 228]);
    await f.path(0.3, [[600, 300]]);
    await waitGame(page, 0.1);
    held = (await state(page)).nodes["heldTools[1]"];
    assert.deepEqual([Math.round(held.x), Math.round(held.y)], [600, 300]);
    // a cancelled touch lets go as a lifted one does
    await f.cancel();
    await waitGame(page, 0.3);
    assert.notDeepEqual([(await state(page)).nodes["heldTools[1]"].x], [600]);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test("the browser's back and Escape reach the game and the page stays; links open only as web pages", async () => {
    const ctx = await browser.newContext({ viewport: { width: 1136, height: 640 }, serviceWorkers: "block",
                                           hasTouch: true });
    await ctx.addInitScript(() => {
      window.opened = [];
      window.open = (url, target) => { window.opened.push([url, target]); return null; };
    });
    const page = await openGame(browser, server.url, { context: ctx });
    await startScene(page, "MainScreen");
    await until(page, (s) => s.scene === "MainScreen");
    await waitGame(page, 2.6);
    // The idle menu's back key asks the host for its exit dialog (a host the
    // browser lacks, so the ask is all there is to see).
    const asked = () => page.evaluate(() => JSON.parse(UTF8ToString(Module._tidy_web_host_asked())))
                            .then((names) => names.filter((n) => n === "AlertDialougeBox").length);
    const url = page.url();
    const before = await asked();
    await page.goBack({ waitUntil: "commit" }).catch(() => {});
    await waitGame(page, 0.7);  // past the menu's 0.5 s after a key
    assert.equal(await asked(), before + 1, "the browser's back reached the game");
    await page.keyboard.press("Escape");
    await waitGame(page, 0.3);
    assert.equal(await asked(), before + 2, "Escape reached the game");
    assert.equal(page.url(), url);
    assert.equal((await state(page)).scene, "MainScreen");
    const f = await finger(page);
    await f.tap(940, 139);  // the rate button: the store page
    await waitGame(page, 0.3);
    assert.deepEqual(await page.evaluate(() => window.opened),
                     [["https://play.google.com/store/apps/details?id=org.tidyhome.game", "_blank"]]);
    assert.deepEqual(page.errors, []);
    await ctx.close();
  });
});

describe("settings, audio and pausing", () => {
  test("the music switched off stays off after a reload", async () => {
    const page = await openGame(browser, server.url, { touch: true });
    await startScene(page, "ToiletClean");
    await until(page, (s) => s.scene === "ToiletClean");
    await waitGame(page, 2.2);
    const f = await finger(page);
    await f.tap(65, 580);  // the settings button opens the panel
    await waitGame(page, 0.8);
    await f.tap(288, 580);  // its sound switch
    await waitGame(page, 0.2);
    let s = await state(page);
    assert.equal(s.globals.isMusicOn, false);
    assert.equal(s.settings.isMusicOn, false);
    await page.reload();
    await page.waitForFunction(() => window.tidyPage && window.tidyPage.firstFrameMs !== null);
    s = await state(page);
    assert.equal(s.settings.isMusicOn, false);
    assert.equal(s.globals.isMusicOn, false);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test("audio starts with the first touch and not before", async () => {
    const ctx = await browser.newContext({ viewport: { width: 1136, height: 640 }, serviceWorkers: "block",
                                           hasTouch: true });
    // Chromium's rule for audio (which its headless form, driven, does not
    // keep): a context starts suspended and resume() does nothing until the
    // page has had an activating gesture: a finger lifted, a click, a key; a
    // finger going down is none.
    await ctx.addInitScript(() => {
      let activated = false;
      window.resumeAsked = { before: 0, after: 0 };
      for (const type of ["touchend", "mousedown", "keydown"])
        window.addEventListener(type, (e) => { if (e.isTrusted) activated = true; }, { capture: true });
      const Real = window.AudioContext;
      window.AudioContext = class extends Real {
        constructor(...a) {
          super(...a);
          super.suspend();
        }
        resume() {
          window.resumeAsked[activated ? "after" : "before"] += 1;
          return activated ? super.resume() : new Promise(() => {});
        }
      };
    });
    const page = await openGame(browser, server.url, { context: ctx });
    const audioState = () => page.evaluate(() => Module.SDL2.audioContext.state);
    await waitGame(page, 1.5);
    assert.equal(await audioState(), "suspended");
    const f = await finger(page);
    await f.tap(600, 300);
    await page.waitForFunction(() => Module.SDL2.audioContext.state === "running", null, { timeout: 5000 });
    // the mixer is fed from then on: the menu's music plays
    await until(page, (s) => s.scene === "MainScreen" && s.audio.music === "BGMusic.mp3", 15000, "the music");
    assert.deepEqual(page.errors, []);
    await ctx.close();
  });

  test("a hidden tab pauses the game's clock and a shown one resumes it", async () => {
    const page = await openGame(browser, server.url);
    await until(page, (s) => s.audio.music === "BGMusic.mp3" && s.audio.music_volume > 0, 20000, "the menu's music");
    // A hidden tab as a browser makes it: no display frames from then on (the
    // one already asked for is held back too), and the visibility event.
    const setVisible = (visible) => page.evaluate(async (v) => {
      if (!v) {
        window.realFrame = window.requestAnimationFrame;
        window.heldFrames = [];
        window.requestAnimationFrame = (cb) => { window.heldFrames.push(cb); return 0; };
        await new Promise((r) => setTimeout(r, 100));  // the frame asked for before runs, and asks again
      }
      Object.defineProperty(document, "hidden", { configurable: true, get: () => !v });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (v ? "visible" : "hidden") });
      document.dispatchEvent(new Event("visibilitychange"));
      if (v) {
        window.requestAnimationFrame = window.realFrame;
        for (const cb of window.heldFrames) window.requestAnimationFrame(cb);
      }
    }, visible);
    await setVisible(false);
    await page.waitForTimeout(100);
    const hiddenAt = (await state(page)).time;
    await page.waitForTimeout(1000);
    const s = await state(page);
    assert.equal(s.time, hiddenAt, "the clock moved while hidden");
    assert.equal(s.audio.music_volume, 0, "the music plays on in a hidden tab");
    assert.equal(s.audio.effects_volume, 0);
    await setVisible(true);
    await until(page, (s) => s.time > hiddenAt + 0.3, 20000, "the clock back after the tab is shown");
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
});

describe("each level's files when it is chosen", () => {
  // The front loop's play from the launch to the toilet's tap on the map.
  const toTheToiletTap = () => {
    const text = readFileSync(join(ROOT, "tests/scenarios/front/full_loop.scn"), "utf8");
    return text.slice(0, text.indexOf("expect scene == ToiletClean"));
  };
  const RETRY = [570, 263];  // the loading screen's retry button, over the cone

  test("on a 4 Mbit/s connection the splash comes before any level's bundle; the toilet chosen on the map waits " +
       "for its bundle on the loading screen, its progress shown, and starts when it has come",
       { timeout: 300000 }, async () => {
    const ctx = await browser.newContext({ viewport: { width: 1136, height: 640 }, serviceWorkers: "block",
                                           hasTouch: true });
    const page = await ctx.newPage();
    page.errors = [];
    page.on("pageerror", (e) => page.errors.push(String(e)));
    const cdp = await ctx.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions",
                   { offline: false, latency: 100, downloadThroughput: 4e6 / 8, uploadThroughput: 1e6 / 8 });
    // the toilet's bundle is held back until the loading screen waits for it
    let release;
    const held = new Promise((r) => { release = r; });
    await page.route("**/bundles/toilet-*.data", async (route) => { await held; await route.continue(); });
    const from = server.requests.length;
    await page.goto(server.url);
    await page.waitForFunction(() => window.tidyPage && window.tidyPage.firstFrameMs !== null, null,
                               { timeout: 120000 });
    const beforeSplash = server.requests.slice(from);
    assert.deepEqual(beforeSplash.filter((p) => p.startsWith("/bundles/") && p.endsWith(".data")), [],
                     `fetched before the splash: ${beforeSplash.join(" ")}`);
    assert.equal((await state(page)).scene, "SplashScreen");

    await play(page, toTheToiletTap(), { checked: ["scene"] });
    const waiting = await until(page, (s) => s.members.levelOnTheWay === "ToiletClean", 20000, "the loading screen");
    assert.ok(waiting.members.levelProgress < 1, `progress ${waiting.members.levelProgress} with the bundle held`);
    await waitGame(page, 2.5);  // longer than the screen's own time: it still waits
    assert.equal((await state(page)).members.levelOnTheWay, "ToiletClean");
    release();
    const seen = [];
    for (;;) {
      const s = await state(page);
      if (s.scene === "ToiletClean") break;
      if (s.members.levelProgress !== undefined) seen.push(s.members.levelProgress);
      assert.ok(seen.length < 2000, "the level never came");
      await page.waitForTimeout(20);
    }
    const between = seen.filter((p) => p > waiting.members.levelProgress && p < 1);
    assert.ok(between.length >= 1, `the progress went ${seen.join(", ")}`);
    assert.deepEqual(page.errors, []);
    await ctx.close();
  });

  test("a level whose bundle cannot be fetched shows the message and the retry, loads nothing of it, and starts " +
       "once the retry succeeds", { timeout: 300000 }, async () => {
    const page = await openGame(browser, server.url, { touch: true });
    let blocked = true;
    await page.route("**/bundles/toilet-*.data", (route) => (blocked ? route.abort("internetdisconnected")
                                                                    : route.continue()));
    await play(page, toTheToiletTap(), { checked: ["scene"] });
    const failed = await until(page, (s) => s.members.levelFailed === true, 20000, "the failure on the loading screen");
    assert.equal(failed.members.levelOnTheWay, "ToiletClean");
    assert.equal(failed.nodes.retryButton.visible, true);
    assert.match(await page.locator("#levelFailure").innerText(), /could not be fetched.*try again/);
    assert.equal(await page.evaluate(() => Module.FS.analyzePath("/assets/Toilet_BG.png").exists), false,
                 "a file of the failed bundle is in place");
    await waitGame(page, 3);  // it waits as long as it takes
    assert.equal((await state(page)).members.levelFailed, true);
    blocked = false;
    await (await finger(page)).tap(...RETRY);
    await until(page, (s) => s.scene === "ToiletClean", 30000, "the toilet level after the retry");
    assert.equal(await page.locator("#levelFailure").isVisible(), false);
    assert.equal(await page.evaluate(() => Module.FS.analyzePath("/assets/Toilet_BG.png").exists), true);
    // the blocked requests' own lines only
    assert.deepEqual(page.errors.filter((e) => !e.startsWith("Failed to load resource: net::ERR_INTERNET_DISCONNECTED")),
                     []);
    await page.context().close();
  });
});

describe("the whole game", () => {
  test("from the splash through the toilet level back to the map", { timeout: 600000 }, async () => {
    const page = await openGame(browser, server.url, { touch: true });
    // The scenario's own play, in real time; its scene and stage checks hold.
    const text = readFileSync(join(ROOT, "tests/scenarios/front/full_loop.scn"), "utf8");
    const end = text.indexOf("expect globals.isComeFromLevel");
    await play(page, text.slice(0, end), { checked: ["scene", "members.toolStage"] });
    const s = await state(page);
    assert.equal(s.scene, "LevelScreen");
    assert.equal(s.transitioning, false);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
});
