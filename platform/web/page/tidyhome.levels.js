// The levels' files: the game starts with the front scenes' files only (the
// first download, tidyhome.data); each level's bundle is fetched when the
// game wants the level (the loading screen shows its progress), the others
// one at a time at low priority once the menu is up (the bundles' index too
// is fetched only then, or when a level is wanted). A bundle's files are
// written into /assets only when all of it has come, so a level never starts
// with a file missing; a failed fetch stays failed until the game retries.
//
// The game asks through Module.tidyLevelFiles (platform/web/BrowserLevelFiles.cpp):
//   state(scene)    0 there, 1 on the way (asking starts the fetch), 2 failed
//   progress(scene) 0..1 of the bytes the scene's bundles hold
//   retry(scene)    fetch its failed bundles again
//   fetchTheRest()  the menu is up: the background fetch may run
// The tests and the benchmark also use ready(scene) (a promise) and events.
"use strict";
(function () {
  const THERE = 0, ON_THE_WAY = 1, FAILED = 2;
  const ROOT = "/assets/";
  const files = Module.tidyLevelFiles = {
    bundles: null,   // by name, once the index has come: { url, size, scenes, files, status, received }
    events: [],      // [bundle, "fetch" | "there" | "failed", priority, ms since the page opened]
    state, progress, retry, fetchTheRest, ready,
  };
  let indexWanted = null;  // the index's fetch (a promise)
  let indexFailed = false; // until the game retries
  let background = false;  // the menu asked for the rest
  let fetchingInBackground = null;

  function note(bundle, what, priority) { files.events.push([bundle, what, priority, performance.now()]); }

  // What went wrong, over the top of the loading screen while its retry
  // button waits (the game's own letters are no file of the first download).
  let notice = null;
  function showFailure(shown) {
    if (!notice && !shown) return;
    if (!notice) {
      notice = document.createElement("div");
      notice.id = "levelFailure";
      notice.setAttribute("role", "alert");
      notice.textContent = "The level could not be fetched. Check the connection, then tap \u25B6 to try again.";
      Object.assign(notice.style, { position: "fixed", left: "0", right: "0", top: "9vh", textAlign: "center",
                                    font: "bold 3.6vh sans-serif", color: "#fff", pointerEvents: "none",
                                    textShadow: "0 0.3vh 0.6vh rgba(0, 0, 0, 0.45)" });
      document.body.appendChild(notice);
    }
    notice.style.display = shown ? "block" : "none";
  }

  function fetchIndex() {
    if (!indexWanted)
      indexWanted = fetch("bundles/index.json")
        .then((r) => { if (!r.ok) throw new Error(`HTTP ${r.status}`); return r.json(); })
        .then((index) => {
          indexFailed = false;
          files.bundles = {};
          for (const [name, b] of Object.entries(index.bundles))
            files.bundles[name] = { ...b, name, status: "waiting", received: 0, done: null };
        })
        .catch((e) => {
          console.warn(`the levels' index could not be fetched: ${e.message}`);
          indexWanted = null;
          indexFailed = true;
          throw e;
        });
    return indexWanted;
  }

  function needs(scene) {
    return Object.values(files.bundles).filter((b) => b.scenes.includes(scene));
  }

  // Fetches one bundle whole, then writes its files; `priority` is the
  // browser's fetch priority ("high" for a level wanted now, "low" behind).
  function fetchBundle(b, priority) {
    b.status = "fetching";
    b.received = 0;
    note(b.name, "fetch", priority);
    b.done = (async () => {
      try {
        const response = await fetch(b.url, { priority });
        if (!response.ok) throw new Error(`HTTP ${response.status}`);
        const body = new Uint8Array(b.size);
        const reader = response.body.getReader();
        for (;;) {
          const { done, value } = await reader.read();
          if (done) break;
          if (b.received + value.length > b.size) throw new Error("longer than its index says");
          body.set(value, b.received);
          b.received += value.length;
        }
        if (b.received !== b.size) throw new Error(`cut short at ${b.received} of ${b.size} bytes`);
        for (const [name, at, length] of b.files) Module.FS.writeFile(ROOT + name, body.subarray(at, at + length));
        b.status = "there";
        note(b.name, "there", priority);
      } catch (e) {
        console.warn(`the level bundle ${b.url} could not be fetched: ${e.message}`);
        // behind the menu, a failure is no answer yet: the level asks again when it is wanted
        b.status = priority === "low" ? "waiting" : "failed";
        b.received = 0;
        note(b.name, "failed", priority);
      }
    })();
    return b.done;
  }

  function state(scene) {
    if (!files.bundles) {
      if (indexFailed) { showFailure(true); return FAILED; }
      fetchIndex().catch(() => {});
      return ON_THE_WAY;
    }
    let all = THERE;
    for (const b of needs(scene)) {
      if (b.status === "waiting") fetchBundle(b, "high");
      if (b.status === "failed") { showFailure(true); return FAILED; }
      if (b.status !== "there") all = ON_THE_WAY;
    }
    return all;
  }

  function progress(scene) {
    if (!files.bundles) return 0;
    let size = 0, received = 0;
    for (const b of needs(scene)) {
      size += b.size;
      received += b.status === "there" ? b.size : b.received;
    }
    return size > 0 ? received / size : 1;
  }

  function retry(scene) {
    showFailure(false);
    if (!files.bundles) { indexFailed = false; return; }
    for (const b of needs(scene)) if (b.status === "failed") b.status = "waiting";
  }

  // One bundle at a time; a failure stops the background fetch until the
  // menu is shown again (the network is likely gone), and a level wanted
  // meanwhile is fetched at once beside it.
  function fetchTheRest() {
    background = true;
    if (fetchingInBackground) return;
    if (!files.bundles) { fetchIndex().then(fetchTheRest, () => {}); return; }
    const next = Object.values(files.bundles).find((b) => b.status === "waiting");
    if (!next) return;
    fetchingInBackground = fetchBundle(next, "low").then(() => {
      fetchingInBackground = null;
      if (next.status === "there" && background) fetchTheRest();
      else background = false;  // the network is likely gone: until the menu is up again
    });
  }

  // Resolves once the scene's bundles are there (fetching what is not);
  // rejects when one fails.
  async function ready(scene) {
    await fetchIndex();
    for (;;) {
      const s = state(scene);
      if (s === THERE) return;
      if (s === FAILED) throw new Error(`the files of ${scene} could not be fetched`);
      await Promise.all(needs(scene).map((b) => b.done));
    }
  }

})();
