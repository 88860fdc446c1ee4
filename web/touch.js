// The page on a touch screen: the game's own controls beside its screen (the pad of eight
// directions, fire, map, help, pause, Esc, save, restore and Enter), the answers and S/N as buttons while the
// game asks, a tap on the game for the key a picture or a message waits for, and the system's
// keyboard where the game reads a line of text. Every button gives the game the very key the
// keyboard gives, through the page's own key path. Shown from the first touch; a keyboard key or
// a gamepad hides it, and the next touch brings it back.
"use strict";

(function () {
  const keys = window.ztKeys;
  if (!keys) return;
  const $ = (id) => document.getElementById(id);
  const canvas = $("canvas"), screenBox = $("screen");
  // A held direction repeats as a held key does on a desktop keyboard.
  const REPEAT_DELAY_MS = 500, REPEAT_EVERY_MS = 33;
  // What the game reads is looked at this often: a button shown late by that is not noticed.
  const READING_EVERY_MS = 100;
  // The game's screen in its own pixels; the question window's option i on the line from 65 + 10 i.
  const GAME_WIDTH = 320, GAME_HEIGHT = 200, OPTION_TOP = 65, OPTION_LINE = 10;

  // --- the controls, made here so that the page's markup stays the desktop's ---

  function button(label, code, key, cls, title) {
    const b = document.createElement("button");
    b.type = "button";
    b.textContent = label;
    b.dataset.code = code;
    b.dataset.key = key;
    b.className = "tkey" + (cls ? " " + cls : "");
    if (title) b.title = b.ariaLabel = title;
    return b;
  }
  function group(id, cls, children) {
    const d = document.createElement("div");
    d.id = id;
    if (cls) d.className = cls;
    d.append(...children);
    return d;
  }

  const DIRECTIONS = [
    ["↖", "Home", "Arriba a la izquierda"], ["↑", "ArrowUp", "Arriba"], ["↗", "PageUp", "Arriba a la derecha"],
    ["←", "ArrowLeft", "Izquierda"], null, ["→", "ArrowRight", "Derecha"],
    ["↙", "End", "Abajo a la izquierda"], ["↓", "ArrowDown", "Abajo"], ["↘", "PageDown", "Abajo a la derecha"],
  ];
  const pad = group("touchPad", "", DIRECTIONS.map((d) => {
    if (!d) return Object.assign(document.createElement("span"), { className: "hole" });
    const b = button(d[0], d[1], d[1], "dir", d[2]);
    b.dataset.repeat = "1";
    return b;
  }));
  const actions = group("touchActions", "", [
    button("Disparo", "Space", " ", "fire"),
    button("Mapa", "KeyM", "m"),
    button("Ayuda", "F1", "F1"),
    button("Pausa", "KeyP", "p"),
    button("Esc", "Escape", "Escape"),
    // The game's save and restore keys, G and R, which nothing else on a touch screen gives.
    button("Guardar", "KeyG", "g", "", "Guardar la partida (G)"),
    button("Recuperar", "KeyR", "r", "", "Recuperar una partida (R)"),
    button("Intro", "Enter", "Enter", "wide"),
  ]);
  const answers = group("touchAnswers", "", []);
  const left = group("touchLeft", "tpanel", [pad]);
  const right = group("touchRight", "tpanel", [answers, actions]);
  // The text the game reads: the system's keyboard opens on this field.
  const text = document.createElement("input");
  text.id = "touchText";
  text.type = "text";
  text.placeholder = "Escriba aquí";
  text.ariaLabel = "Texto para el juego";
  text.autocomplete = "off";
  text.spellcheck = false;
  text.setAttribute("autocorrect", "off");
  text.setAttribute("autocapitalize", "characters");
  text.setAttribute("enterkeyhint", "done");
  const textBar = group("touchTextBar", "", [text]);
  textBar.hidden = true;

  const play = document.createElement("div");
  play.id = "play";
  screenBox.before(play);
  play.append(left, screenBox, right);
  screenBox.appendChild(textBar);

  // --- shown on a touch screen only ---

  let on = false;
  let shown = "";  // what the buttons and the field were last set for
  let readingTimer = 0;  // looks at what the game reads, while the controls are shown
  function setTouch(want) {
    if (want === on) return;
    on = want;
    document.body.classList.toggle("touch", on);
    if (!on) stopRepeat();
    update(true);
    // Hidden, the controls need no looks: a page on a desktop is not woken for them.
    clearInterval(readingTimer);
    readingTimer = on ? setInterval(() => update(false), READING_EVERY_MS) : 0;
  }
  window.addEventListener("pointerdown", (e) => e.pointerType === "touch" && setTouch(true), true);
  window.addEventListener("keydown", (e) => {
    if (e.target !== text && e.isTrusted && !["Shift", "Control", "Alt", "Meta"].includes(e.key)) setTouch(false);
  }, true);
  window.addEventListener("gamepadconnected", () => setTouch(false));
  if (window.matchMedia && matchMedia("(pointer: coarse)").matches && navigator.maxTouchPoints > 0) setTouch(true);

  // --- the buttons: a press sends the key at once, a held direction repeats ---

  let held = null, repeatTimer = 0;
  function stopRepeat() {
    clearTimeout(repeatTimer);
    repeatTimer = 0;
    if (held) held.classList.remove("down");
    held = null;
  }
  function press(b) {
    keys.send(b.dataset.code, b.dataset.key);
    if (b.dataset.repeat !== "1") return;
    held = b;
    const again = () => {
      keys.send(b.dataset.code, b.dataset.key, true);
      repeatTimer = setTimeout(again, REPEAT_EVERY_MS);
    };
    repeatTimer = setTimeout(again, REPEAT_DELAY_MS);
  }
  for (const panel of [left, right]) {
    panel.addEventListener("pointerdown", (e) => {
      const b = e.target.closest(".tkey");
      if (!b) return;
      // The button does not take the focus: the field keeps the system's keyboard open.
      e.preventDefault();
      stopRepeat();
      b.classList.add("down");
      if (b.setPointerCapture) b.setPointerCapture(e.pointerId);
      press(b);
      if (held !== b) setTimeout(() => b.classList.remove("down"), 120);
    });
    for (const end of ["pointerup", "pointercancel", "lostpointercapture"])
      panel.addEventListener(end, (e) => held && e.target.closest(".tkey") === held && stopRepeat());
    panel.addEventListener("contextmenu", (e) => e.preventDefault());
  }
  // Keyboard users who reach a button with Tab get the key from Enter or Space on it as well.
  for (const panel of [left, right])
    panel.addEventListener("click", (e) => {
      const b = e.target.closest(".tkey");
      if (b && e.detail === 0) keys.send(b.dataset.code, b.dataset.key);
    });

  // --- a tap on the game ---

  canvas.addEventListener("click", (e) => {
    if (e.pointerType !== "touch" && !on) return;
    const r = keys.reading();
    if (r.what === "text") {
      text.focus();
    } else if (r.what === "choice") {
      // The option whose line was tapped.
      const box = canvas.getBoundingClientRect();
      const y = ((e.clientY - box.top) * GAME_HEIGHT) / box.height;
      const option = Math.floor((y - OPTION_TOP) / OPTION_LINE);
      if (option >= 1 && option <= r.choices) keys.send("Digit" + option, String(option));
    } else if (r.what === "list") {
      // The name tapped: the highlight moved onto it, and taken.
      const l = keys.list(), box = canvas.getBoundingClientRect();
      const x = ((e.clientX - box.left) * GAME_WIDTH) / box.width, y = ((e.clientY - box.top) * GAME_HEIGHT) / box.height;
      const row = Math.floor((y - l.firstY + 2) / l.rowStep) + 1;
      if (x < l.x1 || x > l.x2 || row < 1 || row > l.rows) return;
      const by = l.top + row - 1 - l.selected;
      for (let i = 0; i < Math.abs(by); ++i) keys.send(by > 0 ? "ArrowDown" : "ArrowUp", by > 0 ? "ArrowDown" : "ArrowUp");
      keys.send("Enter", "Enter");
    } else if (r.what === "keys") {
      keys.send("Enter", "Enter");
    }
  });

  // --- typing: what the field takes goes to the game a character at a time, and leaves it ---

  function flush() {
    const typed = text.value;
    text.value = "";
    for (const ch of typed) keys.send("", ch);
  }
  text.addEventListener("keydown", (e) => {
    if (e.isComposing) return;
    if (["Enter", "Backspace", "Escape"].includes(e.key)) {
      e.preventDefault();
      flush();
      keys.send(e.key, e.key);
    }
  });
  // Keyboards that give no key for these say what they do instead.
  text.addEventListener("beforeinput", (e) => {
    if (e.inputType === "deleteContentBackward" && !text.value) {
      e.preventDefault();
      keys.send("Backspace", "Backspace");
    } else if (e.inputType === "insertLineBreak") {
      e.preventDefault();
      flush();
      keys.send("Enter", "Enter");
    }
  });
  text.addEventListener("input", (e) => !e.isComposing && flush());
  text.addEventListener("compositionend", flush);

  // --- what the game reads: the buttons and the field that go with it ---

  function update(force) {
    const r = keys.reading();
    const now = on ? r.what + r.choices : "";
    if (now === shown && !force) return;
    shown = now;
    document.body.dataset.reading = on ? r.what : "";
    answers.textContent = "";
    if (on && r.what === "choice")
      for (let i = 1; i <= r.choices; ++i) answers.appendChild(button(String(i), "Digit" + i, String(i), "answer"));
    if (on && r.what === "yesno")
      answers.append(button("S", "KeyS", "s", "answer", "Sí"), button("N", "KeyN", "n", "answer", "No"));
    const typing = on && r.what === "text";
    textBar.hidden = !typing;
    if (typing) text.focus();
    else if (document.activeElement === text) {
      text.blur();
      canvas.focus();
    }
  }
})();
