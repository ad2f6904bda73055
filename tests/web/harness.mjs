// What the web build's tests and its benchmark share: a static server for
// build-web/ on the loopback address, Debian's Chromium driven headless
// (WebGL through SwiftShader), and the page's probe.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize } from "node:path";
import { chromium } from "playwright-core";

const TYPES = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".json": "application/json", ".webmanifest": "application/manifest+json", ".png": "image/png",
};

// Serves `root` on 127.0.0.1 at a free port; `delayMs` holds every response
// back that long (a slow connection). Resolves to { url, close() }.
export async function serve(root, { delayMs = 0 } = {}) {
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
    let file = join(root, path);
    try {
      if ((await stat(file)).isDirectory()) file = join(file, "index.html");
      const body = await readFile(file);
      if (delayMs) await new Promise((r) => setTimeout(r, delayMs));
      res.writeHead(200, { "Content-Type": TYPES[extname(file)] || "application/octet-stream",
                           "Content-Length": body.length, "Cache-Control": "no-store" });
      res.end(body);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  await new Promise((r) => server.listen(0, "127.0.0.1", r));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r)) };
}

export const CHROMIUM = process.env.TIDY_CHROMIUM || "/usr/bin/chromium";

export function launch() {
  return chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ["--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--autoplay-policy=user-gesture-required"],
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
