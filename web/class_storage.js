// The player's folder of a class: when the page is opened with ?clase=CODE, the game's files live
// on the class server instead of in the browser. It offers the same per-file operations as the
// browser's own storage, so the page can put either behind the game:
//
//   start()            -> Promise<Map<name, Uint8Array>>: the class's bases (NAME.pgs, NAME.AUT),
//                         its rankings (NAME.rec), halls of fame (NAME.SDF) and saved games (NAME.CCL)
//   read(name)         -> Promise<Uint8Array | null>, the server's file as it is now
//   write(name, bytes) -> Promise<void>
//   erase(name)        -> Promise<void> (a file that is not there is no error)
//   rename(from, to)   -> Promise<void>
//   list()             -> Promise<name[]>
//   lock(name, waitMs) -> Promise<release()>: the server enters one game at a time itself, so a
//                         lock only keeps the page's own operations on a file in order
//   onChange(fn), onLost(fn), persist(): as the browser's storage; the server's files are not lost
//   finishGame(game)   -> Promise<{puesto} | {salon}>: a finished game for the class's ranking or
//                         hall of fame, {base, name, score, level, victory}
//   watchGames(look, told): each game's end, as the game's own locks show it, sent by finishGame;
//                         `sent` lists what was sent, with the server's answer or the error
//   gameLeft()         the page is going away in a game: its score sent as the desktop enters it
//                         (called on the page's pagehide once watchGames was)
//
// What goes where: a saved game (NAME.CCL) is kept on the server under the class and the name the
// player typed. A ranking or a hall of fame cannot be written by a page, only entered by the server
// from a finished game (finishGame), by the game's own rules: what the game writes to NAME.rec or
// NAME.SDF is kept here only until that game has been sent, so the hall of fame it lists right
// after a victory already holds the winner. Any other name (the temporaries a file is written
// under before it is renamed into place, the lock files) stays in the page's memory. A class's
// bases come from its teacher and are not written from here.
"use strict";

(function (root) {
  // The code as the teacher gave it: six letters, without regard to case or blanks.
  function normalCode(typed) {
    const code = String(typed || "").replace(/\s+/g, "").toUpperCase();
    return /^[A-HJKMNP-Z]{6}$/.test(code) ? code : null;
  }

  function kindOf(name) {
    const m = /^(.+)\.([^.]+)$/.exec(name);
    if (!m) return null;
    const ext = m[2].toUpperCase();
    if (ext === "CCL") return "save";
    if (!/^[A-Za-z0-9_]{1,8}$/.test(m[1])) return null;
    return { PGS: "base", AUT: "base", REC: "record", SDF: "record" }[ext] || null;
  }

  function stemOf(name) {
    return name.replace(/\.[^.]+$/, "");
  }

  // The storages watching a game, told when the page goes away. Heard here, as this script is
  // loaded before the page's own, which lets the game enter its score as the page goes.
  const leaving = new Set();
  if (typeof root.addEventListener === "function")
    root.addEventListener("pagehide", () => leaving.forEach((storage) => storage.gameLeft()));

  root.ztClassStorage = function (typedCode, options) {
    const code = normalCode(typedCode);
    const origin = (options && options.origin) || "";
    const api = origin + "/api/clase/" + code;
    const memory = new Map();    // names that stay in the page, by upper-case name
    const overlay = new Map();   // what the game wrote to a ranking or hall of fame, by upper-case name
    const queues = new Map();    // the page's own order of operations on a file
    const lostHandlers = [];
    const changeHandlers = [];
    let watcher = null;
    let won = null;              // the hall of fame a winner of the game under way was entered in

    function failure(what, res, body) {
      const err = new Error(what + ": " + ((body && body.error) || (res ? "error " + res.status : "sin conexión")));
      err.quota = false;
      err.status = res ? res.status : 0;
      return err;
    }

    async function call(method, path, body, what) {
      let res;
      try {
        res = await fetch(api + path, {
          method,
          headers: body instanceof Uint8Array ? { "Content-Type": "application/octet-stream" }
            : body ? { "Content-Type": "application/json" } : {},
          body: body instanceof Uint8Array ? body : body ? JSON.stringify(body) : undefined,
          credentials: "omit",
          cache: "no-store",
          // A game's end sent as the page goes away is finished by the browser after it.
          keepalive: method === "POST",
        });
      } catch (e) {
        throw failure(what, null);
      }
      return res;
    }

    async function fetchFile(name) {
      const res = await call("GET", "/ficheros/" + encodeURIComponent(name), undefined, "leer " + name);
      if (res.status === 404) return null;
      if (!res.ok) throw failure("leer " + name, res, await res.json().catch(() => null));
      return new Uint8Array(await res.arrayBuffer());
    }

    async function serverList() {
      const res = await call("GET", "/ficheros", undefined, "la lista de ficheros");
      const body = await res.json().catch(() => null);
      if (!res.ok) throw failure("la lista de ficheros", res, body);
      return body.ficheros;
    }

    // A game whose score is at stake takes the lock on its base's ranking only to enter that
    // score, at the game's end (the title screen takes it only to make a missing ranking, when no
    // score is at stake); a winner's takes the lock on the hall of fame just before. Gives the
    // finished game when `name` is such a ranking's lock.
    function gameEnd(name) {
      const game = watcher && watcher.look();
      if (!game) return null;
      const stem = stemOf(name);
      if (/\.SDF$/i.test(name)) won = stem.toUpperCase();
      if (!/\.rec$/i.test(name)) return null;
      const victory = won === stem.toUpperCase();
      won = null;
      return { ...ended(game), base: stem, victory };
    }

    // The finished game of the page's reading. A final challenge lost sets the labyrinth below the
    // first (so that the labyrinth loop goes on) before its score is entered: that game ended in
    // the challenge, the sixteenth.
    function ended(game) {
      const level = game.level >= 1 ? game.level : 16;
      return { base: game.base, name: game.player, score: game.score, level, victory: false };
    }

    async function send(game, rankingName) {
      const entry = { ...game };
      try {
        entry.answer = await storage.finishGame(game);
      } catch (e) {
        entry.error = e.message;
      }
      storage.sent.push(entry);
      // The game's copies of the ranking and the hall of fame become the server's again.
      changeHandlers.forEach((fn) => fn([rankingName, game.base + ".SDF"]));
      watcher.told(game, entry.answer || null, entry.error ? new Error(entry.error) : null);
    }

    const storage = {
      code,
      // The class as the server names it, and its bases: {nombre, codigo, bases}.
      async join() {
        if (!code) throw new Error("el código de la clase tiene 6 letras");
        const res = await call("GET", "", undefined, "la clase");
        const body = await res.json().catch(() => null);
        if (!res.ok) throw failure("la clase " + code, res, body);
        return body;
      },

      async start() {
        await storage.join();
        const files = new Map();
        for (const name of await serverList()) {
          const bytes = await fetchFile(name);
          if (bytes) files.set(name, bytes);
        }
        return files;
      },

      async read(name) {
        const key = name.toUpperCase();
        const kind = kindOf(name);
        if (!kind) return memory.has(key) ? memory.get(key).bytes.slice() : null;
        if (overlay.has(key)) return overlay.get(key).slice();
        return fetchFile(name);
      },

      async write(name, bytes) {
        const key = name.toUpperCase();
        const data = new Uint8Array(bytes);
        switch (kindOf(name)) {
          case "save": {
            const res = await call("PUT", "/ficheros/" + encodeURIComponent(name), data, "grabar " + name);
            if (!res.ok) throw failure("grabar " + name, res, await res.json().catch(() => null));
            return;
          }
          case "record":
            overlay.set(key, data);
            return;
          case "base":
            throw failure("guardar " + name, { status: 403 }, { error: "las bases de la clase las pone el profesor" });
          default:
            memory.set(key, { name, bytes: data });
        }
      },

      async erase(name) {
        const key = name.toUpperCase();
        const kind = kindOf(name);
        if (kind === "save") {
          const res = await call("DELETE", "/ficheros/" + encodeURIComponent(name), undefined, "borrar " + name);
          if (!res.ok && res.status !== 404) throw failure("borrar " + name, res, await res.json().catch(() => null));
        } else if (kind === "record") {
          overlay.delete(key);
        } else if (!kind) {
          memory.delete(key);
        }
      },

      async rename(from, to) {
        const bytes = await storage.read(from);
        if (!bytes) throw new Error("renombrar " + from + ": no existe");
        await storage.write(to, bytes);
        await storage.erase(from);
      },

      async list() {
        const names = new Map();
        for (const n of await serverList()) names.set(n.toUpperCase(), n);
        for (const [key, { name }] of memory) names.set(key, name);
        for (const key of overlay.keys()) if (!names.has(key)) names.set(key, key);
        return [...names.values()];
      },

      lock(name) {
        const key = name.toUpperCase();
        const ending = gameEnd(name);
        const before = queues.get(key) || Promise.resolve();
        let release;
        const held = new Promise((resolve) => { release = resolve; });
        const mine = before.then(() => held);
        queues.set(key, mine);
        return before.then(() => () => {
          release();
          if (queues.get(key) === mine) queues.delete(key);
          // What the game wrote under the lock is in the overlay by now.
          if (ending) send(ending, name);
        });
      },

      // `look()` gives the page's reading of the game ({base, player, score, level}) while a
      // game's score is at stake, else null; `told(game, answer, error)` hears how each sending
      // went.
      watchGames(look, told) {
        watcher = { look, told: told || (() => {}) };
        leaving.add(storage);
      },
      sent: [],
      // The page is going away in a game: its score is sent now, as closing the desktop window
      // enters it; a watched storage hears it first, before the game enters it in the page's own
      // copy, under the ranking's lock with no score at stake any more, so nothing is sent twice.
      gameLeft() {
        const game = watcher && watcher.look();
        if (game) storage.finishGame(ended(game)).catch(() => {});
      },

      async finishGame(game) {
        const res = await call("POST", "/partidas", {
          base: game.base, nombre: game.name, puntos: game.score, laberinto: game.level, victoria: !!game.victory,
        }, "enviar la partida");
        const body = await res.json().catch(() => null);
        if (!res.ok) throw failure("enviar la partida", res, body);
        // The server's ranking and hall of fame now hold this game: read them from there again.
        overlay.delete((game.base + ".REC").toUpperCase());
        overlay.delete((game.base + ".SDF").toUpperCase());
        return body;
      },

      onChange(fn) { changeHandlers.push(fn); },
      onLost(fn) { lostHandlers.push(fn); },
      persist() { return Promise.resolve(true); },
    };
    return storage;
  };

  // The class of the page's address (?clase=CODE), or null: the page then keeps its files in the
  // browser as before.
  root.ztClassCode = function (search) {
    const typed = new URLSearchParams(search === undefined ? root.location.search : search).get("clase");
    return typed === null ? null : normalCode(typed);
  };
  root.ztNormalClassCode = normalCode;
})(typeof window !== "undefined" ? window : globalThis);
