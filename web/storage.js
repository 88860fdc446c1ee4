// Where the browser edition keeps the player's folder: one file a record of the browser's storage
// (IndexedDB) for this site, each operation on a file its own transaction, so that two tabs of the
// game each change only the files they write. What the page asks of a storage is this small set of
// per-file operations; another storage (a class's server, say) can stand behind the same shape:
//
//   start()            -> Promise<Map<name, Uint8Array>>, every file, once before the game runs
//   read(name)         -> Promise<Uint8Array | null>
//   write(name, bytes) -> Promise<void>
//   erase(name)        -> Promise<void> (a file that is not there is no error)
//   rename(from, to, bytes?) -> Promise<void>, in one step: whoever reads finds the old file or
//                         the new; `bytes`, when the caller has them, are what the file holds
//   list()             -> Promise<name[]>
//   lock(name, waitMs) -> Promise<release() | null>, exclusive among every tab of the site, null
//                         when another tab held it for the whole wait
//   onChange(fn)       -> fn(names) after another tab changed those files
//   onLost(fn)         -> fn(why) once the storage is gone (the site's data cleared)
//   persist()          -> asks the browser not to clear the files when its disk fills
//
// Each operation is under way once its call returns (the storage keeps them in the order they
// were asked for), so a page that is closing can still ask for its last ones. A failed operation
// rejects with an Error whose `quota` is true when the storage is full.
// The records keep the layout the files had in earlier versions of the page (the folder's path
// before each name, the bytes in `contents`), so a school's saved games and rankings stay.
"use strict";

window.ztBrowserStorage = function (folder) {
  const DB_NAME = folder, DB_VERSION = 21, STORE = "FILE_DATA";
  const FILE_MODE = 0o100666;
  const key = (name) => folder + "/" + name;
  const channel = window.BroadcastChannel ? new BroadcastChannel("zantiro-files:" + folder) : null;
  let db = null, lost = null;
  const changeHandlers = [], lostHandlers = [];

  function failure(e, what) {
    const err = new Error(what + ": " + (e && (e.message || e.name) || "error"));
    err.quota = !!e && e.name === "QuotaExceededError";
    err.lost = !!lost;
    return err;
  }

  function open() {
    return new Promise((resolve, reject) => {
      if (!window.indexedDB) return reject(new Error("este navegador no guarda ficheros"));
      let req;
      try {
        req = indexedDB.open(DB_NAME, DB_VERSION);
      } catch (e) {
        return reject(e);
      }
      req.onupgradeneeded = () => {
        const d = req.result;
        const store = d.objectStoreNames.contains(STORE) ? req.transaction.objectStore(STORE) : d.createObjectStore(STORE);
        if (!store.indexNames.contains("timestamp")) store.createIndex("timestamp", "timestamp", { unique: false });
      };
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => reject(req.error);
      req.onblocked = () => reject(new Error("otra pestaña tiene abierta una versión anterior del juego"));
    });
  }

  // The browser closes the connection itself when the site's data is cleared: nothing written
  // from then on would be kept, and the files read before are gone.
  function watch(d) {
    d.onclose = () => {
      db = null;
      if (lost) return;
      lost = "cleared";
      for (const fn of lostHandlers) fn(lost);
    };
    d.onversionchange = () => d.close();
  }

  // One transaction over the store; `body(store)` queues its requests and gives the value the
  // transaction resolves with once it is committed.
  function transaction(mode, what, body) {
    return new Promise((resolve, reject) => {
      if (lost || !db) return reject(failure({ name: "InvalidStateError", message: "los datos del sitio se han borrado" }, what));
      let tx, result;
      try {
        tx = db.transaction(STORE, mode);
        result = body(tx.objectStore(STORE), tx);
      } catch (e) {
        return reject(failure(e, what));
      }
      tx.oncomplete = () => resolve(typeof result === "function" ? result() : result);
      tx.onabort = () => reject(failure(tx.error, what));
      // Sent at once rather than when the page's turn ends: a page being closed may have no turn.
      if (mode === "readwrite" && tx.commit && result !== "pending") tx.commit();
    });
  }

  function announce(names) {
    if (channel) channel.postMessage({ names });
  }
  if (channel) {
    channel.onmessage = (e) => {
      if (e.data && Array.isArray(e.data.names)) for (const fn of changeHandlers) fn(e.data.names);
    };
  }

  const isFile = (value) => value && value.contents && (value.mode & 0o170000) === 0o100000;
  const plainName = (k) => (typeof k === "string" && k.startsWith(folder + "/") && !k.slice(folder.length + 1).includes("/")
    ? k.slice(folder.length + 1) : null);

  // The database is opened at once, while the program downloads (on a new profile, making it
  // takes a good part of the page's start); start() reads the files from it.
  const opening = open().then((d) => {
    watch(d);
    return d;
  });
  opening.catch(() => {});

  return {
    async start() {
      db = await opening;
      return transaction("readonly", "leer los ficheros", (store) => {
        const files = new Map();
        const req = store.openCursor();
        req.onsuccess = () => {
          const c = req.result;
          if (!c) return;
          const name = plainName(c.key);
          if (name && isFile(c.value)) files.set(name, new Uint8Array(c.value.contents));
          c.continue();
        };
        return files;
      });
    },
    read(name) {
      return transaction("readonly", "leer " + name, (store) => {
        const req = store.get(key(name));
        return () => (isFile(req.result) ? new Uint8Array(req.result.contents) : null);
      });
    },
    async write(name, bytes) {
      await transaction("readwrite", "guardar " + name, (store) => {
        store.put({ timestamp: new Date(), mode: FILE_MODE, contents: bytes }, key(name));
      });
      announce([name]);
    },
    async erase(name) {
      await transaction("readwrite", "borrar " + name, (store) => {
        store.delete(key(name));
      });
      announce([name]);
    },
    async rename(from, to, bytes) {
      await transaction("readwrite", "renombrar " + from, (store, tx) => {
        if (bytes) {
          store.put({ timestamp: new Date(), mode: FILE_MODE, contents: bytes }, key(to));
          store.delete(key(from));
          return undefined;
        }
        const req = store.get(key(from));
        req.onsuccess = () => {
          if (!isFile(req.result)) {
            tx.abort();
            return;
          }
          store.put({ timestamp: new Date(), mode: FILE_MODE, contents: req.result.contents }, key(to));
          store.delete(key(from));
        };
        return "pending";
      });
      announce([from, to]);
    },
    list() {
      return transaction("readonly", "listar los ficheros", (store) => {
        const req = store.getAllKeys();
        return () => req.result.map(plainName).filter((n) => n);
      });
    },
    lock(name, waitMs) {
      if (!navigator.locks) return Promise.resolve(() => {});
      return new Promise((resolve) => {
        const abort = new AbortController();
        const timer = setTimeout(() => abort.abort(), waitMs);
        navigator.locks.request("zantiro-file:" + folder + "/" + name.toUpperCase(), { signal: abort.signal }, () => {
          clearTimeout(timer);
          return new Promise((release) => resolve(release));
        }).catch(() => resolve(null));
      });
    },
    onChange(fn) {
      changeHandlers.push(fn);
    },
    onLost(fn) {
      lostHandlers.push(fn);
      if (lost) fn(lost);
    },
    async persist() {
      try {
        return navigator.storage && navigator.storage.persist ? await navigator.storage.persist() : false;
      } catch {
        return false;
      }
    },
  };
};
