// Starts the app in this page: one tab per browser profile, the data folder kept in IndexedDB, the
// page's shape given to the app and kept up on rotation and resize.
"use strict";
(function () {
  const DATA = "/data";
  const message = document.getElementById("message");
  const canvas = document.getElementById("canvas");

  function say(text) {
    message.textContent = text;
    message.style.display = "flex";
    canvas.style.display = "none";
  }

  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("offline copy not kept: " + e));
  }

  // Saved bytes reach IndexedDB soon after each write, and at once when the page is hidden or left.
  let dirty = false, syncing = false, again = false, timer = 0;
  function sync() {
    timer = 0;
    if (!window.Module || !Module.FS) return;
    if (syncing) { again = true; return; }
    syncing = true; dirty = false;
    Module.FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.error("saving to the browser's storage failed: " + err);
      window.tamsoloSynced = (window.tamsoloSynced || 0) + 1;
      if (again || dirty) { again = false; sync(); }
    });
  }
  function changed() {
    dirty = true;
    if (!timer) timer = setTimeout(sync, 100);
  }
  window.tamsoloSync = sync;

  function watchWrites(FS) {
    // Every change under the data folder goes through these three.
    for (const name of ["write", "rename", "unlink"]) {
      const original = FS[name];
      FS[name] = function () {
        const result = original.apply(this, arguments);
        changed();
        return result;
      };
    }
  }

  let fullscreenAsked = false;
  function askFullscreen() {
    if (fullscreenAsked) return;
    fullscreenAsked = true;
    const el = document.documentElement;
    if (!document.fullscreenElement && el.requestFullscreen) {
      el.requestFullscreen({ navigationUI: "hide" }).catch(() => {});
    }
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock("landscape").catch(() => {});
  }
  canvas.addEventListener("pointerdown", askFullscreen, { capture: true });

  function start() {
    const width = Math.max(320, window.innerWidth), height = Math.max(240, window.innerHeight);
    window.Module = {
      canvas: canvas,
      noInitialRun: true,
      print: (t) => console.log(t),
      printErr: (t) => console.warn(t),
      preRun: [function () {
        const FS = Module.FS;
        FS.mkdir(DATA);
        FS.mount(Module.IDBFS, {}, DATA);
        Module.addRunDependency("data");
        FS.syncfs(true, (err) => {
          if (err) console.error("the saved data could not be read: " + err);
          watchWrites(FS);
          Module.removeRunDependency("data");
        });
      }],
      onRuntimeInitialized: function () {
        Module.callMain(["--data-dir", DATA, "--assets", "/assets", "--renderer", "gl", "--windowed", width + "x" + height]);
      },
      tamsoloEnded: sync,
    };
    document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") sync(); });
    window.addEventListener("pagehide", sync);
    const script = document.createElement("script");
    script.src = "tamsolo-academy.js";
    document.body.appendChild(script);
  }

  // A second tab would save its own record over the first's: it says so and writes nothing.
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request("tamsolo-academy", { ifAvailable: true }, (lock) => {
      if (!lock) {
        window.tamsoloRefused = true;
        say("Tamsolo Academy is already open in another tab or window.");
        return undefined;
      }
      start();
      return new Promise(() => {});  // held for the life of the page
    });
  } else {
    start();
  }
})();
