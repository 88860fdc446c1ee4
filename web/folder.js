// The game's folder in the page: the program reads and writes its files in memory (/zantiro), and
// every change it makes there goes to the storage (storage.js) as an operation on that one file,
// in the order the game made them: a file written is kept whole when it is closed or synced, a
// rename is a rename, an erase an erase. Another tab's changes come in by name and are read from
// the storage into memory. The game's fsync and its lock files reach here through files_lib.js.
"use strict";

window.ztGameFolder = function (Module, storage, onFailure) {
  const FS = Module.FS, MEMFS = FS.filesystems.MEMFS;
  // The game waits 3 s for another game's lock on a shared disk; another tab's hold is a read and
  // a write of the browser's storage, which a busy machine may take longer over: the wait here is
  // longer, so that a score is not left out of a ranking because the machine was slow.
  const FOLDER = "/zantiro", LOCK_WAIT_MS = 10000;
  let locksMissed = 0;
  let quiet = 0;                // >0 while the page itself puts another tab's change into memory
  const dirty = new Set();      // files written since they were last handed to the storage
  const pending = new Map();    // name -> operations queued for it
  const failed = new Map();     // name -> the error of its last operation, while it stands
  const locks = new Map();      // lock file's path -> release of the lock among the tabs
  let tail = Promise.resolve();
  let lost = false;
  storage.onLost(() => (lost = true));

  const nameIn = (path) => {
    if (typeof path !== "string" || !path.startsWith(FOLDER + "/")) return null;
    const name = path.slice(FOLDER.length + 1);
    return name && !name.includes("/") ? name : null;
  };
  // Lock files are among the tabs only: never kept.
  const keptName = (path) => {
    const name = nameIn(path);
    return name && !/\.lock$/i.test(name) ? name : null;
  };
  const pathOf = (node) => FS.getPath(node);

  // Each operation is asked of the storage at once, which does them in that order; `tail` is
  // done when every one asked so far is.
  let done = 0;
  function enqueue(names, run) {
    for (const n of names) pending.set(n, (pending.get(n) || 0) + 1);
    let started;
    try {
      started = run();
    } catch (e) {
      started = Promise.reject(e);
    }
    const op = started.then(
      () => names.forEach((n) => failed.delete(n)),
      (e) => {
        names.forEach((n) => failed.set(n, e));
        onFailure(e, names);
      }).finally(() => {
      done++;
      names.forEach((n) => (pending.get(n) > 1 ? pending.set(n, pending.get(n) - 1) : pending.delete(n)));
    });
    tail = Promise.all([tail, op]);
    return op;
  }
  function bytesOf(name) {
    try {
      return FS.readFile(FOLDER + "/" + name);  // a copy: later writes do not change what is sent
    } catch {
      return null;
    }
  }
  function keep(name) {
    dirty.delete(name);
    const bytes = bytesOf(name);
    if (bytes) enqueue([name], () => storage.write(name, bytes));
  }

  // --- the program's changes, seen where the in-memory files make them ---
  const ops = MEMFS.ops_table;
  const fileStream = ops.file.stream, fileNode = ops.file.node, dirNode = ops.dir.node;
  const touched = (node) => {
    if (quiet) return;
    const name = keptName(pathOf(node));
    if (name) dirty.add(name);
  };
  const write = fileStream.write;
  fileStream.write = function (stream) {
    const r = write.apply(this, arguments);
    touched(stream.node);
    return r;
  };
  const closeStream = fileStream.close;
  fileStream.close = function (stream) {
    if (closeStream) closeStream.apply(this, arguments);
    const path = pathOf(stream.node);
    const name = keptName(path);
    if (name && dirty.has(name) && !quiet) keep(name);
    const release = locks.get(path);
    if (release) {
      locks.delete(path);
      // Given back once what was written under it is kept.
      tail.then(release, release);
    }
  };
  const setattr = fileNode.setattr;
  fileNode.setattr = function (node, attr) {
    const r = setattr.apply(this, arguments);
    if (attr && attr.size !== undefined) touched(node);
    return r;
  };
  const mknod = dirNode.mknod;
  dirNode.mknod = function (parent, name, mode) {
    const node = mknod.apply(this, arguments);
    if (FS.isFile(mode)) touched(node);
    return node;
  };
  const rename = dirNode.rename;
  dirNode.rename = function (node, newDir, newName) {
    const from = pathOf(node);
    const r = rename.apply(this, arguments);
    if (quiet) return r;
    const f = keptName(from), t = keptName(pathOf(newDir) + "/" + newName);
    if (f && t) {
      // The bytes as they are here: written and renamed without a close between, or written
      // under a name another tab used for its own temporary file, they are this tab's.
      // (From the node itself: the folder's names are brought up to date after this call.)
      dirty.delete(f);
      const bytes = new Uint8Array(MEMFS.getFileDataAsTypedArray(node));
      enqueue([f, t], () => storage.rename(f, t, bytes));
    } else if (t) {
      dirty.delete(t);
      const bytes = new Uint8Array(MEMFS.getFileDataAsTypedArray(node));
      enqueue([t], () => storage.write(t, bytes));
    } else if (f) {
      dirty.delete(f);
      enqueue([f], () => storage.erase(f));
    }
    return r;
  };
  const unlink = dirNode.unlink;
  dirNode.unlink = function (parent, name) {
    const r = unlink.apply(this, arguments);
    const n = quiet ? null : keptName(pathOf(parent) + "/" + name);
    if (n) {
      dirty.delete(n);
      enqueue([n], () => storage.erase(n));
    }
    return r;
  };

  // --- another tab's changes ---
  function put(name, bytes) {
    if (pending.has(name) || dirty.has(name)) return;  // this tab's own change goes after it
    const path = FOLDER + "/" + name;
    quiet++;
    try {
      if (bytes) FS.writeFile(path, bytes);
      else if (FS.analyzePath(path).exists) FS.unlink(path);
    } catch (e) {
      console.warn("zantiro: " + name + " could not be brought up to date", e);
    } finally {
      quiet--;
    }
  }
  // A read asked later sees at least what an earlier one saw. One that comes back after a later
  // read was put into memory (a notice's read overtaken by the read a lock makes) would put an
  // older file back over the newer one; and a lock's read must be put into memory even when a
  // notice asked for another read meanwhile, since the game reads the file as soon as the lock is
  // taken. Either way the game would write a ranking without the other tab's entry.
  const asked = new Map();    // name -> number of the latest read asked
  const applied = new Map();  // name -> number of the latest read put into memory
  async function refresh(name) {
    const mine = (asked.get(name) || 0) + 1;
    asked.set(name, mine);
    try {
      const bytes = await storage.read(name);
      if (mine > (applied.get(name) || 0)) {
        applied.set(name, mine);
        put(name, bytes);
      }
    } catch { /* the storage said why already, or says it at the next write */ }
  }
  storage.onChange((names) => names.forEach((n) => keptName(FOLDER + "/" + n) && refresh(n)));

  const folder = {
    // The files kept, put into memory before the game starts.
    async load() {
      FS.mkdirTree(FOLDER);
      const files = await storage.start();
      quiet++;
      try {
        for (const [name, bytes] of files) FS.writeFile(FOLDER + "/" + name, bytes);
      } finally {
        quiet--;
      }
      return files.size;
    },
    owns: (stream) => nameIn(pathOf(stream.node)) !== null || pathOf(stream.node) === FOLDER,
    isLockFile: (stream) => nameIn(pathOf(stream.node)) !== null && /\.lock$/i.test(pathOf(stream.node)),
    // fsync: the file's bytes handed over, and whether they (or, for the folder, every change
    // so far) are kept.
    async sync(stream) {
      const path = pathOf(stream.node), name = keptName(path);
      if (name && dirty.has(name)) keep(name);
      await tail;
      if (lost) return false;
      return name ? !failed.has(name) : path === FOLDER ? failed.size === 0 : true;
    },
    syncLater(stream) {
      const name = keptName(pathOf(stream.node));
      if (name && dirty.has(name)) keep(name);
    },
    // A lock file's record lock: the lock among the tabs, then the guarded file as it is now.
    async lock(stream) {
      const path = pathOf(stream.node);
      const release = await storage.lock(nameIn(path).replace(/\.lock$/i, ""), LOCK_WAIT_MS);
      if (!release) {
        locksMissed++;
        console.warn("zantiro: another tab kept " + nameIn(path) + " for " + LOCK_WAIT_MS + " ms");
        return false;
      }
      locks.set(path, release);
      await tail;
      await refresh(nameIn(path).replace(/\.lock$/i, ""));
      return true;
    },
    // Everything handed over so far is done; gives the names whose last operation failed.
    async settled() {
      await tail;
      return new Map(failed);
    },
    busy: () => pending.size > 0 || dirty.size > 0,
    done: () => done,
    locksMissed: () => locksMissed,
    // Files written and not yet closed (the page is leaving): handed over now.
    keepAll() {
      for (const name of [...dirty]) keep(name);
    },
    failures: () => new Map(failed),
  };
  return folder;
};
