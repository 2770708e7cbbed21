// Part of blendrix.js (a pre-js): the page's side of the game's data folder and of its
// life as a page. The data folder (/data, the game's --data-dir) is kept in IndexedDB:
// read before the game starts, written back after every change to it and when the page
// is hidden or left. A hidden page runs no frame and a page that is left runs none ever
// again, so the game is told at once (it stores the run, as on a phone going to the
// background) and the folder is written back right after.
//
// IndexedDB is asynchronous, and a page that is being left may be gone before its last
// transaction commits. So on the way out the files changed since the last write-back
// that finished are also kept in localStorage, which writes at once; the next load puts
// them over what IndexedDB gave, and drops them once a write-back has finished.
if (typeof window !== "undefined") {
  (function () {
    const DATA = "/data";
    const LEFTOVERS = "blendrix:" + DATA + ":leftovers";
    // What localStorage is asked to hold at most (it keeps a few MB per site).
    const LEFTOVER_BYTES = 2 * 1024 * 1024;
    let syncing = false;
    let again = false;
    let tracking = false;
    // Changed since the last write-back began, and in the write-back under way.
    let dirty = new Set();
    let sending = new Set();

    function inFolder(path) {
      return path === DATA || path.indexOf(DATA + "/") === 0;
    }

    function persist() {
      if (!tracking) return;
      if (syncing) {
        again = true;
        return;
      }
      syncing = true;
      sending = dirty;
      dirty = new Set();
      FS.syncfs(false, function (error) {
        syncing = false;
        if (error) {
          console.warn("Blendrix: the data folder was not written back", error);
          for (const path of sending) dirty.add(path);
        } else if (dirty.size === 0 && !again) {
          forgetLeftovers();
        }
        sending = new Set();
        Module.blendrixSyncs = (Module.blendrixSyncs || 0) + 1;
        if (again) {
          again = false;
          persist();
        }
      });
    }

    // Changes come in bursts (a database write is several); one write-back after them.
    let scheduled = false;
    function changed(path) {
      if (!inFolder(path)) return;
      dirty.add(path);
      if (scheduled) return;
      scheduled = true;
      setTimeout(function () {
        scheduled = false;
        persist();
      }, 0);
    }

    // Every call that changes a file goes through one of these (the game's writes,
    // renames and removals, and SQLite's).
    function track() {
      const streamPath = function (fd) {
        const stream = FS.getStream(fd);
        return stream && stream.path ? stream.path : DATA;
      };
      const paths = {
        write: (stream) => [stream && stream.path ? stream.path : DATA],
        ftruncate: (fd) => [streamPath(fd)],
        truncate: (path) => [typeof path === "string" ? path : DATA],
        rename: (from, to) => [from, to],
        unlink: (path) => [path],
        rmdir: (path) => [path],
        mkdir: (path) => [path],
      };
      for (const name of Object.keys(paths)) {
        const original = FS[name];
        FS[name] = function () {
          const result = original.apply(this, arguments);
          for (const path of paths[name].apply(null, arguments)) changed(String(path));
          return result;
        };
      }
      tracking = true;
    }

    function toBase64(bytes) {
      let text = "";
      for (let i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(text);
    }

    function fromBase64(text) {
      const raw = atob(text);
      const bytes = new Uint8Array(raw.length);
      for (let i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
      return bytes;
    }

    // The files not yet known to be in IndexedDB, smallest first until the budget is
    // spent (the game's state is small; a long analytics log may not fit).
    function keepLeftovers() {
      const changes = [];
      for (const path of new Set([...sending, ...dirty])) {
        let stat = null;
        try {
          stat = FS.stat(path);
        } catch (e) {
          changes.push({ path: path, removed: true, size: 0 });
          continue;
        }
        if (FS.isDir(stat.mode)) changes.push({ path: path, mode: stat.mode, time: stat.mtime.getTime(), size: 0 });
        else if (FS.isFile(stat.mode)) changes.push({ path: path, mode: stat.mode, time: stat.mtime.getTime(), size: stat.size });
      }
      if (changes.length === 0) return;
      changes.sort((a, b) => a.size - b.size);
      const kept = [];
      let budget = LEFTOVER_BYTES;
      for (const change of changes) {
        if (change.size > budget) continue;
        budget -= change.size;
        if (change.size > 0 || (!change.removed && FS.isFile(change.mode)))
          change.data = toBase64(FS.readFile(change.path));
        kept.push(change);
      }
      try {
        localStorage.setItem(LEFTOVERS, JSON.stringify(kept));
      } catch (error) {
        console.warn("Blendrix: the last changes could not be kept on the way out", error);
      }
    }

    function applyLeftovers() {
      let kept = null;
      try {
        kept = JSON.parse(localStorage.getItem(LEFTOVERS) || "null");
      } catch (error) {
        kept = null;
      }
      if (!Array.isArray(kept)) return;
      // Folders before what is in them.
      kept.sort((a, b) => a.path.length - b.path.length);
      for (const change of kept) {
        if (typeof change.path !== "string" || !inFolder(change.path)) continue;
        try {
          if (change.removed) {
            const stat = FS.stat(change.path);
            if (FS.isDir(stat.mode)) FS.rmdir(change.path);
            else FS.unlink(change.path);
          } else if (FS.isDir(change.mode)) {
            FS.mkdirTree(change.path, change.mode);
          } else {
            FS.writeFile(change.path, fromBase64(change.data || ""));
            FS.utime(change.path, change.time, change.time);
          }
          dirty.add(change.path);
        } catch (error) {
          // Already gone, or a folder that is not empty: what IndexedDB has stands.
        }
      }
    }

    function forgetLeftovers() {
      try {
        localStorage.removeItem(LEFTOVERS);
      } catch (error) {
        // No localStorage: nothing was kept there either.
      }
    }

    function leaving() {
      if (typeof Module._blendrix_page_hidden === "function") Module._blendrix_page_hidden();
      if (!tracking) return;
      keepLeftovers();
      persist();
    }

    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState === "hidden") leaving();
    });
    window.addEventListener("pagehide", leaving);
    // Back from the browser's page cache: no visibility change tells the game.
    window.addEventListener("pageshow", function (event) {
      if (event.persisted && typeof Module._blendrix_page_shown === "function")
        Module._blendrix_page_shown();
    });

    Module.preRun = [].concat(Module.preRun || []);
    Module.preRun.push(function () {
      ENV.BLENDRIX_ASSETS = "/assets";
      FS.mkdir(DATA);
      FS.mount(IDBFS, {}, DATA);
      addRunDependency("blendrix-data-folder");
      FS.syncfs(true, function (error) {
        if (error) {
          console.warn("Blendrix: the data folder could not be read", error);
          Module.blendrixStorageError = String(error);
        }
        applyLeftovers();
        track();
        if (dirty.size > 0) persist();
        removeRunDependency("blendrix-data-folder");
      });
    });
  })();
}
