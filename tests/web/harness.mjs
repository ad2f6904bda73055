// What the web build's tests and its benchmark share: a static server for
// the served folder (build-web/site/) on the loopback address, Debian's
// Chromium driven headless (WebGL through SwiftShader), and the page's probe.
import { existsSync } from "node:fs";
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { dirname, extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { chromium } from "playwright-core";

const TYPES = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".json": "application/json", ".webmanifest": "application/manifest+json", ".png": "image/png",
  ".svg": "image/svg+xml",
};
// Sent compressed when the browser takes gzip, as the README says to deploy
// the page (the icons gain nothing: they are sent as they are).
const COMPRESSED = new Set([".html", ".js", ".wasm", ".data", ".json", ".webmanifest"]);

// Serves `root` on 127.0.0.1 at a free port; `delayMs` holds every response
// back that long (a slow connection). Every request's path is kept in
// `requests` in the order they came. Resolves to { url, requests, close() }.
export async function serve(root, { delayMs = 0 } = {}) {
  const requests = [];
  const gzipped = new Map();  // path -> [mtime, body]
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
    requests.push(path);
    let file = join(root, path);
    try {
      const info = await stat(file);
      if (info.isDirectory()) file = join(file, "index.html");
      let body = await readFile(file);
      const headers = { "Content-Type": TYPES[extname(file)] || "application/octet-stream", "Cache-Control": "no-store" };
      if (COMPRESSED.has(extname(file)) && /\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
        const mtime = (await stat(file)).mtimeMs;
        const kept = gzipped.get(file);
        if (!kept || kept[0] !== mtime) gzipped.set(file, [mtime, gzipSync(body, { level: 9 })]);
        body = gzipped.get(file)[1];
        headers["Content-Encoding"] = "gzip";
      }
      headers["Content-Length"] = body.length;
      if (delayMs) await new Promise((r) => setTimeout(r, delayMs));
      res.writeHead(200, headers);
      res.end(body);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  await new Promise((r) => server.listen(0, "127.0.0.1", r));
  return { url: `http://127.0.0.1:${server.address().port}/`, requests,
           close: () => new Promise((r) => server.close(r)) };
}

export const CHROMIUM = process.env.TIDY_CHROMIUM || "/usr/bin/chromium";

// The project's root, and the served folder the tests play (TIDY_WEB_BUILD
// moves it).
export const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
export const SITE = process.env.TIDY_WEB_BUILD || join(ROOT, "build-web/site");

// A test file's server and browser, for the whole file:
//   let server, browser;
//   before(async () => ({ server, browser } = await startServed()));
//   after(() => stopServed(server, browser));
export async function startServed() {
  if (!existsSync(join(SITE, "tidyhome.wasm"))) throw new Error(`no web build in ${SITE} (scripts/web.sh builds it)`);
  return { server: await serve(SITE), browser: await launch() };
}

export async function stopServed(server, browser) {
  await browser?.close();
  await server?.close();
}

// `extraArgs`: more of Chromium's switches (the benchmark unties the frame
// rate from the display's with --disable-gpu-vsync --disable-frame-rate-limit).
export function launch(extraArgs = []) {
  return chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    // a real browser keeps audio muted until the first touch; Playwright would not
    ignoreDefaultArgs: ["--autoplay-policy=no-user-gesture-required"],
    args: ["--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--autoplay-policy=user-gesture-required", ...extraArgs],
  });
}

// A new page of the game at `size` (CSS pixels, device pixel ratio 1 unless
// asked), with every console line kept in page.lines and every error in
// page.errors. Waits until the game runs unless `wait` is false.
export async function openGame(browser, url, { width = 1136, height = 640, dpr = 1, touch = false, wait = true,
                                              context = null } = {}) {
  const ctx = context || await browser.newContext({ viewport: { width, height }, deviceScaleFactor: dpr,
                                                     hasTouch: touch, serviceWorkers: "block" });
  const page = await ctx.newPage();
  page.lines = [];
  page.errors = [];
  page.on("console", (m) => {
    page.lines.push(`${m.type()}: ${m.text()}`);
    if (m.type() === "error") page.errors.push(m.text());
  });
  page.on("pageerror", (e) => page.errors.push(String(e)));
  await page.goto(url);
  if (wait) await page.waitForFunction(() => window.tidyPage && window.tidyPage.firstFrameMs !== null, null,
                                       { timeout: 30000 });
  return page;
}

// The state dump of the running game (the scenarios' JSON).
export function state(page) {
  return page.evaluate(() => JSON.parse(UTF8ToString(Module._tidy_web_state())));
}

// Waits until the game's clock has moved on `seconds` from now (however slow
// the machine draws the frames). `ms`: how long by the wall clock at most.
export async function waitGame(page, seconds, ms = 120000) {
  const due = (await gameTime(page)) + seconds;
  await page.waitForFunction((t) => Module._tidy_web_time() >= t, due, { polling: "raf", timeout: ms });
}

// Waits until `test(state)` holds, polling the probe; throws after `ms`.
export async function until(page, test, ms = 20000, what = "the game's state") {
  const end = Date.now() + ms;
  let last = null;
  while (Date.now() < end) {
    last = await state(page);
    if (test(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; last scene ${last && last.scene}`);
}

// --- touches, as a finger gives them (Chromium's input, not synthetic DOM events)
// Points are the scenarios' own: design units on the 1136 x 640 screen, origin
// bottom-left, y up; `height` is the page's height in CSS pixels.
export async function finger(page, height = 640) {
  const cdp = await page.context().newCDPSession(page);
  const at = (x, y) => ({ x, y: height - y, id: 0, radiusX: 1, radiusY: 1, force: 1 });
  let last = null;
  const send = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  // A page sees whole CSS pixels, and a move to where the finger already is
  // is no move at all (SDL drops it): each move lands on a pixel of its own,
  // one over when rounding would repeat the last, so that every move counts
  // as it does in the scenario runner.
  const pixel = (x, y) => {
    let p = [Math.round(x), Math.round(y)];
    if (last && p[0] === last[0] && p[1] === last[1]) p = [p[0] + (x >= last[0] ? 1 : -1), p[1]];
    return p;
  };
  const f = {
    down: (x, y) => { last = [Math.round(x), Math.round(y)]; return send("touchStart", [at(...last)]); },
    move: (x, y) => { last = pixel(x, y); return send("touchMove", [at(...last)]); },
    up: () => send("touchEnd", []),
    cancel: () => send("touchCancel", []),
    async tap(x, y) { await f.down(x, y); await page.waitForTimeout(20); await f.up(); },
    // Moves to the first point, then along the points evenly by distance over
    // `seconds`, one move each 1/60 s of the game's clock, passing through
    // every corner (as the scenario runner does). Each move is sent once the
    // one before has reached the page: a game counting moves gets them all,
    // later on a machine slower than the moves.
    async path(seconds, points) {
      const along = [0];
      for (let i = 1; i < points.length; ++i)
        along.push(along[i - 1] + Math.hypot(points[i][0] - points[i - 1][0], points[i][1] - points[i - 1][1]));
      const total = along[along.length - 1];
      const frames = Math.max(1, Math.round(seconds * 60));
      const pointAt = (d) => {
        let seg = 1;
        while (seg + 1 < points.length && along[seg] < d) ++seg;
        if (points.length === 1) return points[0];
        const len = along[seg] - along[seg - 1];
        if (len <= 0) return points[seg];
        const u = (d - along[seg - 1]) / len;
        return [points[seg - 1][0] + (points[seg][0] - points[seg - 1][0]) * u,
                points[seg - 1][1] + (points[seg][1] - points[seg - 1][1]) * u];
      };
      const last = points.length - 1;
      let next = 1;
      await f.move(...points[0]);
      const start = await gameTime(page);
      for (let k = 1; k <= frames; ++k) {
        await untilGame(page, start + k / 60);
        const reach = (total * k) / frames;
        while (next < last && along[next] < reach) await f.move(...points[next++]);
        await f.move(...(k === frames ? points[last] : pointAt(reach)));
        while (next < last && along[next] <= reach) ++next;
      }
    },
    // Down at the first point, then `n` moves evenly to the second over
    // `seconds` of the game's clock.
    async drag(x1, y1, x2, y2, seconds, n = 20) {
      await f.down(x1, y1);
      const start = await gameTime(page);
      for (let i = 1; i <= n; ++i) {
        await untilGame(page, start + (seconds * i) / n);
        await f.move(x1 + ((x2 - x1) * i) / n, y1 + ((y2 - y1) * i) / n);
      }
    },
  };
  return f;
}

// A value of the state dump by the scenarios' path ("nodes.germs[1].opacity",
// "members.toolStage", "scene").
export function at(state, path) {
  const m = /^(nodes|members)\.([^.]+(?:\[\d+\])?)(?:\.(.+))?$/.exec(path);
  if (m) {
    const v = state[m[1]][m[2]];
    return m[3] === undefined ? v : v && v[m[3]];
  }
  return path.split(".").reduce((v, k) => (v == null ? v : v[k]), state);
}

// Plays the touches and waits of a scenario file in real time (the game's
// clock follows the browser's). Of its checks only those named in `checked`
// (paths, "==" only; each may come true within `grace` seconds of game time)
// are made; `set` and host or ad commands have no browser form and are
// passed over. Throws at the first failed check, with its line.
export const gameTime = (page) => page.evaluate(() => Module._tidy_web_time());
// Returns at once when the game's clock is past `t` already.
const untilGame = (page, t) =>
  page.evaluate((t) => Module._tidy_web_time() >= t ||
                       new Promise((r) => { const check = () => (Module._tidy_web_time() >= t ? r() : requestAnimationFrame(check)); check(); }), t);

export async function play(page, text, { checked = ["scene"], grace = 0.5, touch = null } = {}) {
  const f = touch || await finger(page);
  const lines = text.split("\n");
  // Each wait ends when the game's clock has moved on that far from the start
  // (touches count their own time): a slow frame does not shift the play. A
  // touch that took longer than it says (the browser's round trips) moves
  // the start of what follows to its real end.
  let due = await gameTime(page);
  const moved = async (seconds) => { due = Math.max(due + seconds, await gameTime(page)); };
  const waitGame = () => page.waitForFunction((t) => Module._tidy_web_time() >= t, due, { polling: "raf" });
  for (let n = 0; n < lines.length; ++n) {
    const line = lines[n].replace(/#.*/, "").trim();
    if (!line) continue;
    const [cmd, ...rest] = line.split(/\s+/);
    const num = rest.map(Number);
    switch (cmd) {
      case "wait": due += num[0]; await waitGame(); break;
      case "tap": await f.tap(num[0], num[1]); await moved(1 / 60); break;
      case "down": await f.down(num[0], num[1]); break;
      case "move": await f.move(num[0], num[1]); break;
      case "up": await f.move(num[0], num[1]); await f.up(); break;
      case "drag":
        await f.drag(num[0], num[1], num[2], num[3], num[4], rest[5] ? num[5] : 20);
        await moved(num[4]);
        break;
      case "path": {
        const pts = [];
        for (let i = 1; i + 1 < num.length; i += 2) pts.push([num[i], num[i + 1]]);
        await f.path(num[0], pts);
        await moved(num[0]);
        break;
      }
      case "expect": {
        const [path, op, ...value] = rest;
        if (!checked.includes(path) || op !== "==") break;
        // A real finger's timing is a frame or two off the scenario's: a
        // check may come true within a short grace of game time.
        const want = value.join(" ");
        const until = due + grace;
        for (;;) {
          const s = await state(page);
          const got = at(s, path);
          if (String(got) === want) break;
          if (s.time >= until)
            throw new Error(`line ${n + 1}: ${path} is ${got}, not ${want} (at ${s.time.toFixed(2)} s; ` +
                            `members ${JSON.stringify(s.members).slice(0, 200)})`);
          await page.waitForTimeout(30);
        }
        break;
      }
      default: break;  // option, set, host, ad, ...: no browser form
    }
  }
}
