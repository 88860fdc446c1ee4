// The page of the browser edition: what the web host asks of the browser (frames on the canvas,
// tones through Web Audio, the gamepad, sleeps that wake on a key, the files kept in IndexedDB),
// the keyboard, full screen, the teacher's bases and the class results. The game itself is the
// compiled program (zantiro.js); this script is loaded before it and gives it `Module`.
"use strict";

(function () {
  const SCREEN_W = 320, SCREEN_H = 200;
  const GAME_FOLDER = "/zantiro", INCOMING = "/incoming";
  // Tones are played this long after the game stamps them, so each change is scheduled ahead of
  // the audio clock and lands at its exact place; short enough not to be heard as lag.
  const AUDIO_LATENCY_S = 0.05;
  const AUDIO_LEVEL = 0.06;

  const $ = (id) => document.getElementById(id);
  const canvas = $("canvas"), screenBox = $("screen"), status = $("status");
  const ctx = canvas.getContext("2d", { alpha: false });
  // The game's 320 x 200 frame; drawn scaled onto the canvas at whole device pixels.
  const frame = document.createElement("canvas");
  frame.width = SCREEN_W;
  frame.height = SCREEN_H;
  const frameCtx = frame.getContext("2d", { alpha: false });
  const frameData = frameCtx.createImageData(SCREEN_W, SCREEN_H);

  // What the page's tests read (and a curious teacher may look at in the console).
  const zantiro = (window.zantiro = {
    ready: false,        // the program runs
    graphics: false,     // the game's screen is shown
    ended: null,         // the exit code, once the program has ended
    waitingForKey: false,
    keyWaits: 0,         // how many times the game began to wait for a key after reading one
    frames: 0,           // frames drawn
    firstFrameMs: null,  // when the first one was, from the start of the page's loading
    stores: 0,           // times the files were written to the browser's storage
    storing: false,      // a write to the storage is due or under way
    audio: "off",        // "off" until the first key or click, then the audio context's state
    tones: 0,            // tone changes scheduled on the audio clock
    sleeps: 0,           // times the game gave the page its turn
    state: () => JSON.parse(call("zt_web_state")),
    bases: () => JSON.parse(call("zt_web_bases")),
    screen: () => Array.from(frameData.data),  // the last frame, RGBA
    addFiles: (files) => addFiles(files),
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

  // --- the screen ---

  function layout() {
    if (!zantiro.ready) return;
    const dpr = window.devicePixelRatio || 1;
    const w = Math.floor(screenBox.clientWidth * dpr), h = Math.floor(screenBox.clientHeight * dpr);
    // The same placing as the desktop window's: 4:3, at a whole multiple of 320 x 240 when one fits.
    const out = Module._malloc(16);
    Module._zt_web_fit(w, h, out);
    const fit = Module.HEAP32.subarray(out >> 2, (out >> 2) + 4);
    const fx = fit[0], fy = fit[1], fw = Math.max(1, fit[2]), fh = Math.max(1, fit[3]);
    Module._free(out);
    if (canvas.width !== fw || canvas.height !== fh) {
      canvas.width = fw;
      canvas.height = fh;
    }
    // At whole device pixels: a canvas half a pixel off would be resampled once more.
    canvas.style.left = fx / dpr + "px";
    canvas.style.top = fy / dpr + "px";
    canvas.style.width = fw / dpr + "px";
    canvas.style.height = fh / dpr + "px";
    draw();
  }
  function draw() {
    ctx.imageSmoothingEnabled = false;
    ctx.drawImage(frame, 0, 0, SCREEN_W, SCREEN_H, 0, 0, canvas.width, canvas.height);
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
    $("full").blur();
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

  // --- keys ---

  let keyWaker = null;
  function wake() {
    if (keyWaker) keyWaker();
  }
  function dialogOpen() {
    return $("addDialog").open || $("resultsDialog").open;
  }
  window.addEventListener("keydown", (e) => {
    startAudio();
    if (!zantiro.ready || dialogOpen() || e.isComposing) return;
    if (zantiro.ended !== null) {
      if (e.key === "Enter" || e.key === " ") location.reload();
      return;
    }
    const flags = (e.getModifierState("AltGraph") ? 2 : e.altKey ? 1 : 0) |
      (e.ctrlKey && !e.getModifierState("AltGraph") ? 4 : 0) | (e.getModifierState("NumLock") ? 8 : 0);
    const r = call("zt_web_key", e.code, e.key, flags);
    if (r === 0) return;
    e.preventDefault();
    if (r === 2 && !e.repeat) toggleFullScreen();
    wake();
  });
  window.addEventListener("pointerdown", startAudio);

  // --- the gamepad: the first one, in the browser's standard mapping ---

  function readGamepad(out) {
    out.fill(0);
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    const pad = Array.from(pads).find((p) => p && p.connected);
    if (!pad) return;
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

  // --- the files kept in the browser (IndexedDB, mounted at /zantiro) ---

  // A write is queued for the page's next turn (the game writes a file in several steps: all of
  // them go in one write), and a change during a write is written after it.
  let storeQueued = false, storing = false, storeDue = false;
  function queueStore() {
    if (storeQueued) return;
    storeQueued = true;
    zantiro.storing = true;
    setTimeout(() => {
      storeQueued = false;
      store();
    }, 0);
  }
  function store() {
    if (storing) {
      storeDue = true;
      return;
    }
    storing = true;
    Module.FS.syncfs(false, (err) => {
      if (err) console.warn("zantiro: cannot keep the files in the browser", err);
      storing = false;
      zantiro.stores++;
      if (storeDue) {
        storeDue = false;
        store();
      }
      zantiro.storing = storeQueued || storing || storeDue;
    });
  }

  // --- what the web host asks of the page ---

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
    present(pixels) {
      frameData.data.set(pixels);
      frameCtx.putImageData(frameData, 0, 0);
      draw();
      if (zantiro.frames++ === 0) zantiro.firstFrameMs = performance.now();
    },
    tone(stampMs, hz, audible) {
      tone = { hz, audible };
      if (audio) play(stampMs, tone);
    },
    gamepad: readGamepad,
    filesChanged: queueStore,
    graphics(on) {
      zantiro.graphics = on;
      canvas.classList.toggle("on", on);
      status.hidden = on;
      layout();
    },
    waitingForKey(how) {
      zantiro.waitingForKey = how !== 0;
      if (how === 2) zantiro.keyWaits++;
    },
    ended(code, screenHtml, hasText) {
      zantiro.ended = code;
      if (hasText) $("textscreen").innerHTML = screenHtml;
      else $("textscreen").textContent = "Fin del juego.";
      canvas.classList.remove("on");
      $("end").hidden = false;
    },
  };
  $("again").addEventListener("click", () => location.reload());

  window.Module = {
    ztPage: page,
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
    preRun: [
      function () {
        // The player's folder, read back from the browser's storage before the game starts.
        const FS = Module.FS;
        FS.mkdir(GAME_FOLDER);
        FS.mount(FS.filesystems.IDBFS, {}, GAME_FOLDER);
        Module.addRunDependency("storage");
        FS.syncfs(true, (err) => {
          if (err) console.warn("zantiro: the browser keeps no files here", err);
          Module.removeRunDependency("storage");
        });
      },
    ],
    onRuntimeInitialized() {
      zantiro.ready = true;
      status.textContent = "";
      layout();
    },
    onAbort(what) {
      status.hidden = false;
      status.textContent = "El juego se ha detenido por un error: " + what;
    },
  };

  // --- the teacher's bases ---

  function show(list, lines, cls) {
    for (const line of lines) {
      const li = document.createElement("li");
      li.textContent = line;
      if (cls) li.className = cls;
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
    try { FS.mkdir(INCOMING); } catch (e) { /* already there */ }
    for (const file of files) {
      // The file's own name, never a path: the program takes the names as they come.
      const name = String(file.name).split(/[\\/]/).pop();
      if (!name || name === "." || name === "..") continue;
      FS.writeFile(INCOMING + "/" + name, new Uint8Array(await file.arrayBuffer()));
    }
    const report = JSON.parse(call("zt_web_add_bases"));
    show(list, report.messages, report.ok ? "" : "bad");
    if (report.added.length)
      show(list, report.added.map((n) => "Base añadida: " + n + ". Aparece en la lista de bases al empezar una partida."), "good");
    return report;
  }
  function openAdd() {
    $("addMessages").textContent = "";
    $("addDialog").showModal();
  }
  $("add").addEventListener("click", openAdd);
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
    if (!$("addDialog").open) $("addDialog").showModal();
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
    $("resultsDialog").showModal();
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
