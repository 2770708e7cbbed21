// The page around the game: checks that the browser has what the game needs, takes the
// data folder's lock (one tab plays it at a time), shows the download, then starts
// blendrix.js. The game's own side of the page is web/data-folder.js.
(function () {
  "use strict";

  const LOCK = "blendrix:/data";
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const loadingFill = document.getElementById("loading-fill");
  const loadingText = document.getElementById("loading-text");
  const message = document.getElementById("message");
  const messageText = document.getElementById("message-text");

  function fail(text) {
    loading.hidden = true;
    canvas.hidden = true;
    messageText.textContent = text;
    message.hidden = false;
  }

  function hasWebGL() {
    try {
      const probe = document.createElement("canvas");
      return !!(probe.getContext("webgl") || probe.getContext("experimental-webgl"));
    } catch (e) {
      return false;
    }
  }

  if (!hasWebGL()) {
    fail("Blendrix draws with WebGL, which this browser does not offer right now. " +
         "Turn on hardware acceleration in its settings, or try another browser.");
    return;
  }
  if (typeof SharedArrayBuffer === "undefined" || !self.crossOriginIsolated) {
    fail("Blendrix needs threads, which a browser gives only to a page served with " +
         "cross-origin isolation. Serve it with \u201cmake serve-web\u201d, or with a " +
         "server that sends the same two headers.");
    return;
  }

  // A few options from the address, each checked before the game sees it.
  const query = new URLSearchParams(location.search);
  const args = ["--data-dir", "/data"];
  const seed = query.get("seed");
  if (seed !== null && /^[0-9]{1,19}$/.test(seed)) args.push("--seed", seed);
  const ads = query.get("ads");
  if (ads !== null && /^[A-Za-z0-9=,.]{1,200}$/.test(ads)) args.push("--ads", ads);
  // Remote tuning only from this page's own site: a link cannot point the game elsewhere.
  const config = query.get("config");
  if (config !== null && /^\/[A-Za-z0-9._\/-]{1,200}$/.test(config) && config.indexOf("//") < 0)
    args.push("--remote-config", new URL(config, location.origin).href);

  // How long each frame's work takes, for the page's tests and the curious.
  const frameTimes = [];
  let frameStart = 0;
  let started = false;
  function setProgress(fraction, text) {
    const percent = Math.round(Math.max(0, Math.min(1, fraction)) * 100);
    loadingFill.style.width = percent + "%";
    loading.setAttribute("aria-valuenow", String(percent));
    if (text) loadingText.textContent = text;
  }

  const Module = {
    canvas: canvas,
    arguments: args,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      const m = /\(([0-9.]+)\/([0-9.]+)\)/.exec(text || "");
      if (m && Number(m[2]) > 0) {
        const done = Number(m[1]), total = Number(m[2]);
        setProgress(done / total, "Loading… " + (done / 1048576).toFixed(1) + " of " +
                    (total / 1048576).toFixed(1) + " MB");
      } else if (text) {
        loadingText.textContent = text.replace(/\.\.\./g, "…");
      }
    },
    onAbort: function (what) {
      fail("The game stopped (" + what + "). Reload the page to play on: your progress is kept.");
    },
    preMainLoop: function () {
      frameStart = performance.now();
    },
    postMainLoop: function () {
      frameTimes.push(performance.now() - frameStart);
      if (frameTimes.length > 3600) frameTimes.splice(0, frameTimes.length - 3600);
      if (!started) {
        started = true;
        loading.hidden = true;
        if (Module.blendrixStorageError)
          console.warn("Blendrix: progress is not kept in this browser (" +
                       Module.blendrixStorageError + ")");
      }
    },
  };
  // A browser lets sound start only in answer to the player. SDL resumes its audio on a
  // touch's start, which does not count as one; the end of a touch does (so do a click and
  // a key), so sound starts with the first tap.
  function resumeSound() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === "suspended") context.resume().catch(function () {});
  }
  for (const type of ["touchend", "pointerup", "mousedown", "keydown"])
    document.addEventListener(type, resumeSound, { capture: true, passive: true });
  canvas.addEventListener("contextmenu", function (event) { event.preventDefault(); });
  canvas.addEventListener("webglcontextlost", function (event) {
    event.preventDefault();
    fail("The browser took the game's drawing away (WebGL context lost). Reload the page " +
         "to play on: your progress is kept.");
  });

  // What the page's tests read: the game as the headless driver's `dump` prints it, where
  // its `tap COL` presses (in the canvas's CSS pixels), and the frame times so far
  // (milliseconds of work per frame).
  window.blendrix = {
    dump: function () {
      return typeof Module._blendrix_dump === "function"
          ? JSON.parse(Module.UTF8ToString(Module._blendrix_dump())) : null;
    },
    columnPoint: function (col) {
      const box = canvas.getBoundingClientRect();
      const scale = Math.min(box.width / 1080, box.height / 1920);
      return [box.left + (box.width - 1080 * scale) / 2 + Module._blendrix_column_x(col) * scale,
              box.top + (box.height - 1920 * scale) / 2 + Module._blendrix_column_y(col) * scale];
    },
    frameTimes: function () { return frameTimes.slice(); },
    syncs: function () { return Module.blendrixSyncs || 0; },
  };

  function start() {
    window.Module = Module;
    setProgress(0, "Loading…");
    const script = document.createElement("script");
    script.src = "blendrix.js";
    script.onerror = function () {
      fail("The game could not be downloaded. Check the connection and reload the page.");
    };
    document.body.appendChild(script);
  }

  const busy = "Blendrix is already open in another tab or window of this browser, which " +
               "keeps one game per browser. Play on there, or close it and reload this page.";
  if (navigator.locks && navigator.locks.request) {
    // Held for the page's life: the promise never settles.
    navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
      if (!lock) {
        fail(busy);
        return undefined;
      }
      start();
      return new Promise(function () {});
    });
  } else if (typeof BroadcastChannel === "function") {
    // No Web Locks: ask the other tabs, and start when none answers in time.
    const channel = new BroadcastChannel(LOCK);
    let playing = false;
    let answered = false;
    channel.onmessage = function (event) {
      if (event.data === "who" && playing) channel.postMessage("here");
      if (event.data === "here") answered = true;
    };
    channel.postMessage("who");
    setTimeout(function () {
      if (answered) {
        fail(busy);
        channel.close();
        return;
      }
      playing = true;
      start();
    }, 250);
  } else {
    start();
  }
})();
