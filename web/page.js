// The page of the browser edition: what the web host asks of the browser (frames on the canvas,
// tones through Web Audio, the gamepad, sleeps that wake on a key, a stop while a dialog is open),
// the loading of the program, the keyboard and the focus, full screen, the player's files (kept
// through folder.js and storage.js), the teacher's bases and the class results. The game itself
// is the compiled program (zantiro.js), which this script loads and gives `Module`.
"use strict";

(function () {
  const GAME_FOLDER = "/zantiro", INCOMING = "/incoming";
  // Tones are played this long after the game stamps them, so each change is scheduled ahead of
  // the audio clock and lands at its exact place; short enough not to be heard as lag.
  const AUDIO_LATENCY_S = 0.05;
  const AUDIO_LEVEL = 0.06;
  // The largest file a base is made from: the game asks from 10000 questions at most, which a
  // ready-made base holds in 2.4 MB and a sheet or text in less.
  const MAX_BASE_FILE_BYTES = 3 * 1024 * 1024;

  const $ = (id) => document.getElementById(id);
  const canvas = $("canvas"), screenBox = $("screen"), status = $("status"), progress = $("progress");
  const ctx = canvas.getContext("2d", { alpha: false });
  let picture = null;  // the canvas's pixels as the host drew them last

  // What the page's tests read (and a curious teacher may look at in the console).
  const zantiro = (window.zantiro = {
    ready: false,        // the program runs
    graphics: false,     // the game's screen is shown
    ended: null,         // the exit code, once the program has ended
    failed: null,        // why the page could not load the game
    waitingForKey: false,
    keyWaits: 0,         // how many times the game began to wait for a key after reading one
    frames: 0,           // frames drawn
    firstFrameMs: null,  // when the first one was, from the start of the page's loading
    get stores() {       // operations on the kept files done
      return folder ? folder.done() : 0;
    },
    get storing() {      // an operation on the kept files is due or under way
      return folder ? folder.busy() : false;
    },
    audio: "off",        // "off" until the first key or click, then the audio context's state
    tones: 0,            // tone changes scheduled on the audio clock
    sleeps: 0,           // times the game gave the page its turn
    held: false,         // the game stands still under a dialog
    pad: false,          // a gamepad is there and read
    notices: () => Array.from($("notices").children, (n) => n.textContent),
    state: () => JSON.parse(call("zt_web_state")),
    bases: () => JSON.parse(call("zt_web_bases")),
    results: (name) => JSON.parse(call("zt_web_results", name)),
    screen: () => (picture ? Array.from(picture.data) : []),  // the canvas as drawn, RGBA
    addFiles: (files) => addFiles(files),
    settled: () => (folder ? folder.settled().then(() => true) : Promise.resolve(false)),
  });

  // --- calls into the program (plain exports: the game may be asleep meanwhile) ---

  function cString(s) {
    const size = Module.lengthBytesUTF8(s) + 1;
    const p = Module._malloc(size);
    Module.stringToUTF8(s, p, size);
    return p;
  }
  function call(name, ...args) {
    const pointers = args.map((a) => (typeof a === "string" ? cString(a) : a));
    try {
      const r = Module["_" + name](...pointers);
      return name === "zt_web_key" ? r : Module.UTF8ToString(r);
    } finally {
      args.forEach((a, i) => typeof a === "string" && Module._free(pointers[i]));
    }
  }

  // --- messages above the game: what went wrong with the files, said once each ---

  function notice(text, kind = "bad") {
    const box = $("notices");
    for (const n of box.children) if (n.dataset.text === text) return;
    const p = document.createElement("p");
    p.className = kind;
    p.dataset.text = text;
    p.textContent = text;
    const close = document.createElement("button");
    close.type = "button";
    close.textContent = "×";
    close.title = close.ariaLabel = "Cerrar el aviso";
    close.addEventListener("click", () => {
      p.remove();
      layout();
    });
    p.appendChild(close);
    box.appendChild(p);
    layout();
  }
  // A file of the game's folder by what it is to the player.
  function describe(name) {
    const plain = name.replace(/\.[^.]*-\d+\.tmp$/i, "");  // a file written under a name of its own first
    const [stem, ext = ""] = [plain.replace(/\.[^.]*$/, ""), (plain.match(/\.([^.]*)$/) || [])[1] || ""];
    switch (ext.toUpperCase()) {
      case "REC": return "la clasificación de la base " + stem;
      case "SDF": return "el salón de la fama de la base " + stem;
      case "CCL": return "la partida guardada " + stem;
      case "PGS": case "AUT": return "la base " + stem;
      default: return plain;
    }
  }
  let lostSaid = false;
  function storageFailed(err, names) {
    zantiro.storeFailures = (zantiro.storeFailures || 0) + 1;
    if (err && err.lost) {
      if (lostSaid) return;
      lostSaid = true;
      notice("Se han borrado los datos de este sitio en el navegador: lo que se juegue desde ahora no " +
        "se guarda. Vuelva a cargar la página para seguir guardando.");
      return;
    }
    const what = [...new Set(names.map(describe))].join(", ");
    notice(err && err.quota
      ? "No se ha podido guardar " + what + ": el espacio de este navegador para el juego está lleno. " +
        "Libere espacio (o borre bases que ya no use) y vuelva a intentarlo."
      : "No se ha podido guardar " + what + " en este navegador (" + (err && err.message || "error") + ").");
  }

  // --- the screen ---

  const wholeBox = $("whole");
  try {
    wholeBox.checked = localStorage.getItem("zantiro-whole-pixels") === "1";
  } catch { /* no local storage: the default */ }
  wholeBox.addEventListener("change", () => {
    try {
      localStorage.setItem("zantiro-whole-pixels", wholeBox.checked ? "1" : "0");
    } catch { /* kept for this visit only */ }
    layout();
  });

  function layout() {
    if (!zantiro.ready) return;
    const dpr = window.devicePixelRatio || 1;
    const w = Math.floor(screenBox.clientWidth * dpr), h = Math.floor(screenBox.clientHeight * dpr);
    if (w < 1 || h < 1) return;
    // The desktop window's placing and scaling: the largest 4:3 area, each pixel of the game the
    // same share of it (or whole blocks of pixels, when asked); the host draws at that size.
    const out = Module._malloc(16);
    Module._zt_web_fit(w, h, wholeBox.checked ? 1 : 0, out);
    const fit = Module.HEAP32.subarray(out >> 2, (out >> 2) + 4);
    const fx = fit[0], fy = fit[1], fw = Math.max(1, fit[2]), fh = Math.max(1, fit[3]);
    Module._free(out);
    // At whole device pixels: a canvas half a pixel off would be resampled by the browser.
    canvas.style.left = fx / dpr + "px";
    canvas.style.top = fy / dpr + "px";
    canvas.style.width = fw / dpr + "px";
    canvas.style.height = fh / dpr + "px";
  }
  window.addEventListener("resize", layout);
  document.addEventListener("fullscreenchange", layout);
  if (window.ResizeObserver) new ResizeObserver(layout).observe(screenBox);

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else if (screenBox.requestFullscreen) screenBox.requestFullscreen().catch(() => {});
  }
  $("full").addEventListener("click", () => {
    toggleFullScreen();
    canvas.focus();
  });

  // --- sound: the speaker as one square wave whose changes are scheduled on the audio clock ---

  let audio = null, osc = null, gain = null;
  let anchorHost = 0, anchorAudio = 0, lastAt = 0;
  let tone = { hz: 0, audible: false };
  // The audio clock is stopped after a while of silence (a running one costs the browser even when
  // it plays nothing); the tones that come while it starts again are played from its new start,
  // each as far from the first as the game stamped it.
  const SILENCE_BEFORE_STOP_MS = 2000;
  let stopTimer = 0, waking = null;

  function startAudio() {
    if (audio) return;
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    audio = new AudioContext();
    osc = audio.createOscillator();
    osc.type = "square";
    gain = audio.createGain();
    gain.gain.value = 0;
    osc.connect(gain).connect(audio.destination);
    osc.start();
    audio.onstatechange = () => (zantiro.audio = audio.state);
    zantiro.audio = audio.state;
    anchor(performance.now());
    play(performance.now(), tone);
  }
  function anchor(hostMs) {
    anchorHost = hostMs;
    anchorAudio = audio.currentTime;
    lastAt = 0;
  }
  function play(stampMs, t) {
    clearTimeout(stopTimer);
    if (audio.state !== "running") {
      if (!t.audible && !waking) return;
      if (!waking) {
        waking = [];
        audio.resume().then(() => {
          const due = waking;
          waking = null;
          anchor(due.length ? due[0].stampMs : performance.now());
          for (const d of due) schedule(d.stampMs, d.t);
        }, () => (waking = null));
      }
      waking.push({ stampMs, t });
      return;
    }
    schedule(stampMs, t);
    if (!t.audible) stopTimer = setTimeout(() => audio.state === "running" && audio.suspend(), SILENCE_BEFORE_STOP_MS);
  }
  function schedule(stampMs, t) {
    let at = anchorAudio + (stampMs - anchorHost) / 1000 + AUDIO_LATENCY_S;
    // The two clocks drift apart, and a tab in the background stops the audio one: tie them again
    // when a change would land in the past or too far ahead.
    if (at < audio.currentTime || at > audio.currentTime + 1) {
      anchor(stampMs);
      at = audio.currentTime + AUDIO_LATENCY_S;
    }
    if (at < lastAt) at = lastAt;
    lastAt = at;
    if (t.audible) {
      osc.frequency.setValueAtTime(t.hz, at);
      gain.gain.setValueAtTime(AUDIO_LEVEL, at);
    } else {
      gain.gain.setValueAtTime(0, at);
    }
    zantiro.tones++;
  }
  // Under a dialog the speaker is silent, and plays on with the game.
  function hush(on) {
    if (!audio || audio.state !== "running") return;
    const now = audio.currentTime;
    gain.gain.cancelScheduledValues(now);
    gain.gain.setValueAtTime(on || !tone.audible ? 0 : AUDIO_LEVEL, now);
    lastAt = now;
  }

  // --- keys and the focus: the game has the keys while its screen has the focus ---

  let keyWaker = null;
  function wake() {
    if (keyWaker) keyWaker();
  }
  const dialogs = [$("addDialog"), $("resultsDialog")];
  const dialogOpen = () => dialogs.some((d) => d.open);
  canvas.addEventListener("keydown", (e) => {
    startAudio();
    if (!zantiro.ready || dialogOpen() || e.isComposing) return;
    // The way out of the game's keys, as browsers move between the parts of a window.
    if (e.key === "F6" && e.ctrlKey) {
      e.preventDefault();
      $("full").focus();
      return;
    }
    const flags = (e.getModifierState("AltGraph") ? 2 : e.altKey ? 1 : 0) |
      (e.ctrlKey && !e.getModifierState("AltGraph") ? 4 : 0) | (e.getModifierState("NumLock") ? 8 : 0);
    if (sendKey(e.code, e.key, flags, e.repeat)) e.preventDefault();
  });
  // A key press given to the game, by the browser's code and name of the key: the keyboard's, and
  // the touch screen's buttons (touch.js). Gives whether the game took it.
  function sendKey(code, key, flags, repeat) {
    if (zantiro.ended !== null) return false;
    const r = call("zt_web_key", code, key, flags);
    if (r === 0) return false;
    if (r === 2 && !repeat) toggleFullScreen();
    wake();
    return true;
  }
  window.ztKeys = {
    send: (code, key, repeat = false) => zantiro.ready && !dialogOpen() && sendKey(code, key, 0, repeat),
    // What the game reads now: {what: "keys" | "text" | "yesno" | "choice" | "list", choices},
    // and for a list where its rows stand (`list`).
    reading() {
      if (!zantiro.ready || zantiro.ended !== null) return { what: "keys", choices: 0 };
      const r = Module._zt_web_reading();
      return { what: ["keys", "text", "yesno", "choice", "list"][r & 15] || "keys", choices: r >> 4 };
    },
    list: () => JSON.parse(call("zt_web_reading_list")),
  };
  // Full screen from anywhere on the page, as the desktop window has it.
  window.addEventListener("keydown", (e) => {
    if (e.target !== canvas && e.key === "F11" && !dialogOpen()) {
      e.preventDefault();
      toggleFullScreen();
    }
  });
  canvas.addEventListener("pointerdown", () => canvas.focus());
  canvas.addEventListener("focus", () => document.body.classList.add("keys"));
  canvas.addEventListener("blur", () => document.body.classList.remove("keys"));
  window.addEventListener("pointerdown", startAudio);

  // --- the dialogs: the game stands still while one is open ---

  let freeWaiters = [];
  function dialogChanged() {
    const open = dialogOpen();
    if (open === zantiro.held) return;
    zantiro.held = open;
    hush(open);
    if (!open) {
      const waiters = freeWaiters;
      freeWaiters = [];
      waiters.forEach((w) => w());
      canvas.focus();
    } else {
      wake();  // a game asleep until a key stops now, not at the key after the dialog
    }
  }
  function openDialog(d) {
    d.showModal();
    dialogChanged();
  }
  for (const d of dialogs) {
    d.addEventListener("close", dialogChanged);
    // Tab goes round the dialog's own controls; the browser would let it out after the last.
    d.addEventListener("keydown", (e) => {
      if (e.key !== "Tab") return;
      const controls = Array.from(d.querySelectorAll("button, input, select, a[href]")).filter((c) => !c.disabled && c.offsetParent);
      if (!controls.length) return;
      const first = controls[0], last = controls[controls.length - 1];
      if (e.shiftKey ? document.activeElement === first : document.activeElement === last) {
        e.preventDefault();
        (e.shiftKey ? last : first).focus();
      }
    });
  }

  // --- the gamepad: the first one, in the browser's standard mapping, read only while there ---

  let padIndex = null;
  window.addEventListener("gamepadconnected", (e) => {
    if (padIndex !== null) return;
    padIndex = e.gamepad.index;
    zantiro.pad = true;
    if (zantiro.ready) Module._zt_web_pad_connected();
    wake();
  });
  window.addEventListener("gamepaddisconnected", (e) => {
    if (e.gamepad.index !== padIndex) return;
    padIndex = null;
    zantiro.pad = false;
    const other = Array.from(navigator.getGamepads ? navigator.getGamepads() : []).find((p) => p && p.connected);
    if (other) {
      padIndex = other.index;
      zantiro.pad = true;
    }
  });
  function readGamepad(out) {
    out.fill(0);
    if (padIndex === null) return;
    const pad = navigator.getGamepads()[padIndex];
    if (!pad || !pad.connected) return;
    const axis = (i) => Math.round(Math.max(-1, Math.min(1, pad.axes[i] || 0)) * 32767);
    const pressed = (i) => (pad.buttons[i] && pad.buttons[i].pressed ? 1 : 0);
    out[0] = 1;
    out[1] = axis(0);
    out[2] = axis(1);
    out[3] = pressed(12);
    out[4] = pressed(13);
    out[5] = pressed(14);
    out[6] = pressed(15);
    out[7] = pressed(0);
    out[8] = pressed(1);
  }

  // --- what the web host asks of the page ---

  let folder = null;
  const page = {
    sleep(ms, wakeOnKey) {
      zantiro.sleeps++;
      return new Promise((resolve) => {
        let timer = 0;
        const done = () => {
          clearTimeout(timer);
          if (keyWaker === done) keyWaker = null;
          resolve();
        };
        timer = setTimeout(done, ms);
        if (wakeOnKey) keyWaker = done;
      });
    },
    present(pixels, width, height, from, to) {
      if (canvas.width !== width || canvas.height !== height || !picture) {
        canvas.width = width;
        canvas.height = height;
        picture = ctx.createImageData(width, height);
        from = 0;
        to = height;
      }
      picture.data.set(pixels.subarray(from * width * 4, to * width * 4), from * width * 4);
      ctx.putImageData(picture, 0, 0, 0, from, width, to - from);
      if (zantiro.frames++ === 0) zantiro.firstFrameMs = performance.now();
    },
    tone(stampMs, hz, audible) {
      tone = { hz, audible };
      if (audio && !zantiro.held) play(stampMs, tone);
    },
    gamepad: readGamepad,
    filesChanged() {},
    graphics(on) {
      zantiro.graphics = on;
      canvas.classList.toggle("on", on);
      $("loading").hidden = on;
      layout();
      if (on && !dialogOpen() && (document.activeElement === document.body || !document.activeElement)) canvas.focus();
    },
    waitingForKey(how) {
      zantiro.waitingForKey = how !== 0;
      if (how === 2) zantiro.keyWaits++;
    },
    held: () => zantiro.held,
    untilFree: () => (zantiro.held ? new Promise((r) => freeWaiters.push(r)) : Promise.resolve()),
    ended(code, screenHtml, hasText) {
      zantiro.ended = code;
      if (hasText) $("textscreen").innerHTML = screenHtml;
      else $("textscreen").textContent = "Fin del juego.";
      canvas.classList.remove("on");
      $("end").hidden = false;
      $("again").focus();
    },
  };
  $("again").addEventListener("click", () => location.reload());

  // --- leaving the page: a labyrinth's score goes into the ranking, as closing the window does ---

  const inGame = () => zantiro.ready && zantiro.ended === null && Module._zt_web_in_game() === 1;
  window.addEventListener("beforeunload", (e) => {
    if (!inGame()) return;
    e.preventDefault();
    e.returnValue = "";  // the browser asks, in its own words, whether to leave the game
  });
  window.addEventListener("pagehide", () => {
    if (!zantiro.ready || zantiro.ended !== null) return;
    // The game is asleep, so its file calls do not wait here: each goes to the storage at once.
    Module._zt_web_leaving();
    folder.keepAll();
  });
  // A page taken back from the browser's history has already given its score: it starts afresh.
  window.addEventListener("pageshow", (e) => {
    if (e.persisted && zantiro.ready) location.reload();
  });

  // --- loading: the program and its files fetched at once, with their progress ---

  function failLoad(text) {
    zantiro.failed = text;
    $("loading").hidden = false;
    status.textContent = text;
    progress.hidden = true;
    console.warn("zantiro: " + text);
  }

  if (location.protocol === "file:") {
    failLoad("El juego no se puede abrir como fichero del disco. Abra la página desde un servidor web: " +
      "en la carpeta del juego, «python3 -m http.server 8000», y en el navegador http://127.0.0.1:8000/");
    return;
  }
  if (!window.ztProgram) {
    failLoad("No se ha podido descargar load.js. Falta en la carpeta del juego del servidor.");
    return;
  }
  const { wasm, data } = window.ztProgram;

  // The files kept in this browser, read before the game starts; or, with a class's code (the
  // address's ?clase=CODE, which the code typed in the class dialog gives), the class's files on
  // the class server, which is sent each game's end for the class's ranking and hall of fame.
  const classCode = window.ztClassCode();
  const storage = classCode ? window.ztClassStorage(classCode) : window.ztBrowserStorage(GAME_FOLDER);
  const typedCode = new URLSearchParams(location.search).get("clase");
  if (classCode) {
    $("classCode").value = classCode;
    zantiro.classGames = storage.sent;
    storage.watchGames(() => (zantiro.ready && zantiro.ended === null && Module._zt_web_in_game() === 1 ? zantiro.state() : null),
      (game, answer, error) => error && notice("La partida de " + game.name + " no ha llegado a la clase: " + error.message));
  } else if (typedCode && typedCode.trim()) {
    notice("«" + typedCode + "» no es un código de clase: tiene 6 letras. Se juega con los ficheros de este navegador.", "warn");
  }
  let persistAsked = false;

  window.Module = {
    ztPage: page,
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
    locateFile: (path) => path,
    instantiateWasm(imports, receive) {
      wasm.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
        .catch((e) => failLoad(e.message));
      return {};
    },
    getPreloadedPackage: () => preloadedData && preloadedData.buffer,
    preRun: [
      function () {
        const FS = Module.FS;
        folder = window.ztGameFolder(Module, storage, storageFailed);
        Module.ztFolder = folder;
        Module.addRunDependency("storage");
        folder.load().then(() => {
          if (!persistAsked) {
            persistAsked = true;
            // A school's rankings and saves are not to be cleared when the disk fills.
            storage.persist();
          }
        }, (e) => {
          notice((classCode ? "No se ha podido entrar en la clase " + classCode + " (" + (e && e.message || e) + "): se puede " +
            "jugar con las bases del juego, pero los resultados no llegan a la clase."
            : "Este navegador no guarda los ficheros del juego (" + (e && e.message || e) + "): se puede jugar, " +
            "pero las clasificaciones y las partidas guardadas se pierden al cerrar la página."));
        }).finally(() => Module.removeRunDependency("storage"));
        storage.onLost(() => storageFailed({ lost: true }, []));
        try { FS.mkdir(INCOMING); } catch { /* there */ }
      },
    ],
    onRuntimeInitialized() {
      zantiro.ready = true;
      layout();
      offline();
    },
    onAbort(what) {
      failLoad("El juego se ha detenido por un error: " + what);
    },
  };
  let preloadedData = null;
  data.then((bytes) => {
    preloadedData = bytes;
    const script = document.createElement("script");
    script.src = "zantiro.js";
    script.onerror = () => failLoad("No se ha podido descargar zantiro.js. Falta en la carpeta del juego del servidor.");
    document.body.appendChild(script);
  }, (e) => failLoad(e.message));

  // --- the offline copy: the page and its files kept by the browser once they have been loaded ---

  function offline() {
    if ("serviceWorker" in navigator && window.isSecureContext)
      navigator.serviceWorker.register("sw.js").catch((e) => console.warn("zantiro: no copy for use offline", e));
  }

  // --- the teacher's bases ---

  // Problems first, in red; then warnings; then what was done.
  function show(list, lines, cls) {
    const kind = (line) => (/: aviso:/.test(line) ? "warn" : cls);
    const order = { bad: 0, warn: 1, "": 2, good: 3 };
    const sorted = lines.map((l) => ({ l, k: kind(l) })).sort((a, b) => order[a.k] - order[b.k]);
    for (const { l, k } of sorted) {
      const li = document.createElement("li");
      li.textContent = l;
      if (k) li.className = k;
      list.appendChild(li);
    }
  }
  async function addFiles(files) {
    const list = $("addMessages");
    list.textContent = "";
    if (!zantiro.ready) {
      show(list, ["El juego aún se está cargando; pruebe dentro de un momento."], "bad");
      return null;
    }
    const FS = Module.FS;
    try { FS.mkdir(INCOMING); } catch { /* already there */ }
    const refused = [];
    for (const file of files) {
      // The file's own name, never a path: the program takes the names as they come.
      const name = String(file.name).split(/[\\/]/).pop();
      if (!name || name === "." || name === "..") continue;
      if (file.size > MAX_BASE_FILE_BYTES) {
        refused.push(name + ": ocupa " + (file.size / 1048576).toFixed(1).replace(".", ",") + " MB, y una base " +
          "puede ocupar " + MAX_BASE_FILE_BYTES / 1048576 + " MB como mucho (las 10000 preguntas que el juego usa); " +
          "no se añade");
        continue;
      }
      FS.writeFile(INCOMING + "/" + name, new Uint8Array(await file.arrayBuffer()));
    }
    const report = JSON.parse(call("zt_web_add_bases"));
    if (refused.length) {
      report.ok = false;
      report.messages = refused.concat(report.messages.filter((m) => m !== "no se ha dado ningún fichero"));
    }
    // Added only once the browser keeps it: a base the storage refused is taken out again.
    const failures = await folder.settled();
    const kept = [];
    for (const base of report.added) {
      const lost = [...failures.keys()].some((n) => n.toUpperCase().startsWith(base.toUpperCase() + "."));
      if (!lost) {
        kept.push(base);
        continue;
      }
      report.ok = false;
      report.messages.push(base + ": no se ha podido guardar en este navegador" +
        ([...failures.values()].some((e) => e.quota) ? ": su espacio para el juego está lleno" : "") + "; no se añade");
      for (const ext of ["pgs", "AUT"]) {
        try { FS.unlink(GAME_FOLDER + "/" + base + "." + ext); } catch { /* not there */ }
      }
    }
    report.added = kept;
    show(list, report.messages, report.ok ? "" : "bad");
    if (kept.length)
      show(list, kept.map((n) => "Base añadida: " + n + ". Aparece en la lista de bases al empezar una partida."), "good");
    return report;
  }
  $("add").addEventListener("click", () => {
    $("addMessages").textContent = "";
    openDialog($("addDialog"));
  });
  $("files").addEventListener("change", (e) => {
    addFiles(Array.from(e.target.files));
    e.target.value = "";
  });
  const zone = $("addZone");
  zone.addEventListener("dragover", (e) => {
    e.preventDefault();
    zone.classList.add("over");
  });
  zone.addEventListener("dragleave", () => zone.classList.remove("over"));
  zone.addEventListener("drop", (e) => {
    e.preventDefault();
    e.stopPropagation();
    zone.classList.remove("over");
    addFiles(Array.from(e.dataTransfer.files));
  });
  // Files dropped anywhere on the page open the dialog with what they gave.
  const drop = $("drop");
  window.addEventListener("dragover", (e) => {
    if (!e.dataTransfer || !Array.from(e.dataTransfer.types).includes("Files")) return;
    e.preventDefault();
    if (!dialogOpen()) drop.hidden = false;
  });
  window.addEventListener("dragleave", (e) => {
    if (e.relatedTarget === null) drop.hidden = true;
  });
  window.addEventListener("drop", (e) => {
    e.preventDefault();
    drop.hidden = true;
    if (!e.dataTransfer || !e.dataTransfer.files.length) return;
    if (!$("addDialog").open) openDialog($("addDialog"));
    addFiles(Array.from(e.dataTransfer.files));
  });

  // --- the class results ---

  $("results").addEventListener("click", () => {
    const select = $("resultsBase");
    select.textContent = "";
    $("resultsMessage").textContent = "";
    if (zantiro.ready) {
      for (const name of zantiro.bases().bases) {
        const o = document.createElement("option");
        o.value = o.textContent = name;
        select.appendChild(o);
      }
    }
    openDialog($("resultsDialog"));
  });
  $("download").addEventListener("click", () => {
    const message = $("resultsMessage");
    const name = $("resultsBase").value;
    if (!name) return;
    const r = JSON.parse(call("zt_web_results", name));
    message.className = r.ok ? "" : "bad";
    if (!r.ok) {
      message.textContent = r.message;
      return;
    }
    const a = document.createElement("a");
    a.href = URL.createObjectURL(new Blob([r.csv], { type: "text/csv;charset=utf-8" }));
    a.download = name + "-resultados.csv";
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
    message.textContent = "Descargado: " + a.download;
  });
})();
