// The page in a phone's browser tab (touch, not installed), in Debian's
// headless Chromium: held upright, the "turn me" cover hides the game and
// the game pauses until the phone is turned back; the first tap asks for
// full screen and a landscape lock. Every wait is on the game's clock or on
// the browser's display frames, never on the wall clock.
//   node --test tests/web/   (after scripts/web.sh has built build-web/)
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { finger, gameTime, openGame, startServed, stopServed } from "./harness.mjs";

const SIDE = { width: 844, height: 390 };     // a phone on its side, CSS pixels
const UPRIGHT = { width: 390, height: 844 };  // the same phone held upright

let server, browser;
before(async () => ({ server, browser } = await startServed()));
after(() => stopServed(server, browser));

async function phonePage(size, init = null) {
  const context = await browser.newContext({ viewport: size, deviceScaleFactor: 1, isMobile: true, hasTouch: true,
                                             serviceWorkers: "block" });
  if (init) await context.addInitScript(init);
  return openGame(browser, server.url, { context });
}

// Waits until the game's clock reaches `t`.
const gameReaches = (page, t) =>
  page.waitForFunction((t) => Module._tidy_web_time() >= t, t, { polling: "raf", timeout: 60000 });

// `n` display frames of the page.
const frames = (page, n) => page.evaluate((n) => new Promise((done) => {
  const step = () => (--n <= 0 ? done() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), n);

const coverShown = (page) => page.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none");

describe("a phone's browser tab", () => {
  test("held upright, the cover shows and the game's clock stands still until the phone is turned back",
       async () => {
    const page = await phonePage(SIDE);
    assert.equal(await coverShown(page), false, "the cover shows on a phone on its side");
    await gameReaches(page, (await gameTime(page)) + 0.5);

    await page.setViewportSize(UPRIGHT);
    await page.waitForFunction(() => window.tidyPage.phone.paused, null, { polling: "raf", timeout: 30000 });
    assert.equal(await coverShown(page), true, "no cover on the upright phone");
    const stopped = await gameTime(page);
    await frames(page, 30);
    assert.equal(await gameTime(page), stopped, "the game played on under the cover");
    // the canvas keeps its landscape shape under the cover
    const canvas = await page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return [Math.round(r.width), Math.round(r.height)];
    });
    assert.deepEqual(canvas, [SIDE.width, SIDE.height]);

    await page.setViewportSize(SIDE);
    await page.waitForFunction(() => !window.tidyPage.phone.paused, null, { polling: "raf", timeout: 30000 });
    assert.equal(await coverShown(page), false, "the cover stays after the turn back");
    await gameReaches(page, stopped + 0.5);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test("opened upright, the game starts under the cover, paused and laid out for the phone on its side",
       async () => {
    const page = await phonePage(UPRIGHT);
    await page.waitForFunction(() => window.tidyPage.phone.paused, null, { polling: "raf", timeout: 30000 });
    const state = await page.evaluate(() => JSON.parse(UTF8ToString(Module._tidy_web_state())));
    assert.deepEqual(state.globals.CurscreenSize, [SIDE.width, SIDE.height]);
    await page.setViewportSize(SIDE);
    const from = await gameTime(page);
    await gameReaches(page, from + 0.5);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test("the first tap asks for full screen, then for the landscape lock; later taps ask for nothing", async () => {
    const page = await phonePage(SIDE, () => {
      window.asked = [];
      const full = Element.prototype.requestFullscreen;
      Element.prototype.requestFullscreen = function (...args) {
        window.asked.push("fullscreen");
        return full.apply(this, args);
      };
      if (screen.orientation) {
        screen.orientation.lock = () => {
          window.asked.push("landscape");
          return Promise.reject(new DOMException("not here", "NotSupportedError"));  // as most browsers answer
        };
      }
    });
    const f = await finger(page, SIDE.height);
    await f.tap(400, 200);
    await page.waitForFunction(() => window.asked.length >= 2, null, { polling: "raf", timeout: 30000 });
    await f.tap(400, 200);
    await frames(page, 10);
    assert.deepEqual(await page.evaluate(() => window.asked), ["fullscreen", "landscape"]);
    assert.deepEqual(page.errors, [], "a refused lock must fail quietly");
    await page.context().close();
  });
});
