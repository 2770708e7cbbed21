// Part of blendrix.js (a pre-js): the page's side of the game's data folder and of its
// life as a page. The data folder (/data, the game's --data-dir) is kept in IndexedDB:
// read before the game starts, written back after every change to it and when the page
// is hidden or left. A hidden page runs no frame and a page that is left runs none ever
// again, so the game is told at once (it stores the run, as on a phone going to the
// background) and the folder is written back right after.
if (typeof window !== "undefined") {
  (function () {
    const DATA = "/data";
    let syncing = false;
    let again = false;
    let tracking = false;

    function persist() {
      if (!tracking) return;
      if (syncing) {
        again = true;
        return;
      }
      syncing = true;
      const paths = localPaths();
      FS.syncfs(false, function (error) {
        syncing = false;
        if (error) console.warn("Blendrix: the data folder was not written back", error);
        else stored = new Set(paths);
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
      if (path !== DATA && path.indexOf(DATA + "/") !== 0) return;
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
      const streamPath = (fd) => {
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

    // What IndexedDB holds, as of the last write-back: what a write-back made on the way
    // out has to remove.
    let stored = new Set();
    function localPaths() {
      let paths = [];
      IDBFS.getLocalSet(FS.lookupPath(DATA).node.mount, function (error, local) {
        if (!error) paths = Object.keys(local.entries);
      });
      return paths;
    }

    // A page that is left runs no further task, and IDBFS's write-back first reads what is
    // stored, one task later. On the way out everything in the folder goes into one
    // transaction made now, which is told to commit at once.
    function persistNow() {
      const db = IDBFS.dbs[DATA];
      if (!tracking || !db) return persist();
      let transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
      } catch (error) {
        return persist();
      }
      const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      const paths = localPaths();
      for (const path of paths) {
        IDBFS.loadLocalEntry(path, function (error, entry) {
          if (!error) store.put(entry, path);
        });
      }
      for (const path of stored) {
        if (paths.indexOf(path) < 0) store.delete(path);
      }
      stored = new Set(paths);
      if (typeof transaction.commit === "function") transaction.commit();
    }

    function leaving() {
      if (typeof Module._blendrix_page_hidden === "function") Module._blendrix_page_hidden();
      persistNow();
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
        stored = new Set(localPaths());
        track();
        removeRunDependency("blendrix-data-folder");
      });
    });
  })();
}
