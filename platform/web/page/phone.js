// The page on a phone, and the game's pauses.
//   1. the pauses: a hidden tab, or a phone held upright, sends the game to
//      the background; it comes back when neither holds
//   2. held upright: a wordless "turn me" picture covers the game; the canvas
//      keeps the landscape shape under it, so a game started upright is laid
//      out for the phone on its side
//   3. the first tap in a browser tab (not the installed page): full screen
//      and a landscape lock where the browser allows them, quietly nothing
//      where it does not
// What it knows is in tidyPage.phone (read by the browser tests).
"use strict";
(() => {
  const page = window.tidyPage;
  const canvas = document.getElementById("canvas");
  const touchScreen = navigator.maxTouchPoints > 0 || matchMedia("(pointer: coarse)").matches;
  const installed = ["fullscreen", "standalone", "minimal-ui"].some((m) => matchMedia(`(display-mode: ${m})`).matches) ||
                    navigator.standalone === true;
  const state = page.phone = { touchScreen, upright: false, paused: false, fullscreenAsked: false };

  // --- 2. the cover
  const cover = document.createElement("div");
  cover.id = "turn";
  cover.setAttribute("aria-hidden", "true");
  cover.style.cssText = "position: fixed; inset: 0; z-index: 10; display: none; align-items: center; " +
                        "justify-content: center; background: #7cc8f0; touch-action: none;";
  const picture = new Image();
  picture.src = "turn.svg";
  picture.alt = "";
  picture.draggable = false;
  picture.style.cssText = "width: min(70vw, 70vh); height: auto; animation: tidy-turn 2.4s ease-in-out infinite;";
  cover.appendChild(picture);
  const style = document.createElement("style");
  style.textContent = "@keyframes tidy-turn { 0%, 30% { transform: rotate(0deg); } " +
                      "60%, 100% { transform: rotate(-8deg); } }";
  document.head.appendChild(style);
  document.body.appendChild(cover);

  const portrait = matchMedia("(orientation: portrait)");

  // --- 1. the pauses
  function update() {
    state.upright = touchScreen && portrait.matches;
    cover.style.display = state.upright ? "flex" : "none";
    // the canvas stays on its side: the phone's landscape shape
    canvas.style.width = state.upright ? "100vh" : "";
    canvas.style.height = state.upright ? "100vw" : "";
    const pause = document.hidden || state.upright;
    if (page.started && pause !== state.paused) {
      state.paused = pause;
      Module._tidy_web_visibility(pause ? 1 : 0);
    }
  }
  portrait.addEventListener("change", update);
  window.addEventListener("resize", update);
  document.addEventListener("visibilitychange", update);
  const started = Module.onGameStarted;
  Module.onGameStarted = function () {
    if (started) started.apply(this, arguments);
    update();
  };
  update();

  // --- 3. the first tap
  if (!touchScreen || installed) return;
  function firstTap() {
    window.removeEventListener("pointerup", firstTap, true);
    window.removeEventListener("touchend", firstTap, true);
    state.fullscreenAsked = true;
    const root = document.documentElement;
    const ask = root.requestFullscreen ? () => root.requestFullscreen({ navigationUI: "hide" })
              : root.webkitRequestFullscreen ? () => root.webkitRequestFullscreen() : null;
    const lock = () => (screen.orientation && screen.orientation.lock ? screen.orientation.lock("landscape") : null);
    try {
      Promise.resolve(ask ? ask() : null).then(lock).catch(() => {});
    } catch (e) { /* a browser without full screen: the tab stays as it is */ }
  }
  window.addEventListener("pointerup", firstTap, true);
  window.addEventListener("touchend", firstTap, true);
})();
