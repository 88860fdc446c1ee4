// The page on touch screens, in Chromium's own touch emulation: the controls beside the game in
// landscape and below it in portrait on a tablet and a phone, large and apart, with no sideways
// scroll; then a game on a tablet played by taps alone: the opening, the base tapped in its list, the name through
// the system keyboard's field, steps on the pad (a held one repeating), a door's question answered
// by tapping its line, the map, a save and its restore after a reload, and the quit answered
// with the S button. A keyboard key hides the controls and the next touch brings them back.
import { join } from "node:path";
import { browserTest, waitFor } from "./lib.mjs";
import { inPlay, keyWaits } from "./game.mjs";
import { cellCodes, firstStep, ORIGIN, STEPS, where } from "./walk.mjs";

const VIEWPORTS = [
  { name: "tablet-landscape", viewport: { width: 1024, height: 768 }, landscape: true },
  { name: "tablet-portrait", viewport: { width: 768, height: 1024 }, landscape: false },
  { name: "phone-portrait", viewport: { width: 390, height: 844 }, landscape: false, isMobile: true },
  { name: "phone-landscape", viewport: { width: 844, height: 390 }, landscape: true, isMobile: true },
];

const tapGame = (page) => page.tap("#canvas");
const tapKey = (page, key) => page.tap(`.tkey[data-key="${key}"]`);

// Taps the game until `predicate(zantiro)` holds: the opening's pictures read the keys between
// the notes of their tunes, so a tap before they look is not seen.
async function tapUntil(page, what, predicate, ms = 30000) {
  const end = Date.now() + ms;
  while (!(await page.evaluate(predicate))) {
    if (Date.now() > end) throw new Error(`the game tapped for ${ms} ms, and still not ${what}`);
    await tapGame(page);
    await page.waitForFunction(predicate, null, { timeout: 500, polling: 20 }).catch(() => {});
  }
}
const reading = (page) => page.evaluate(() => ztKeys.reading());
async function untilReading(page, what, kind) {
  await waitFor(page, what, (k) => zantiro.waitingForKey && ztKeys.reading().what === k, kind);
}

for (const v of VIEWPORTS) {
  await browserTest(`touch-${v.name}`, async (t) => {
    const { page } = t;
    await page.goto(t.server.url);
    t.step = "the first picture";
    await waitFor(page, "the first picture", () => zantiro.graphics && zantiro.frames > 0);
    await tapGame(page);
    await waitFor(page, "the controls", () => document.body.classList.contains("touch"));
    t.step = "the layout";
    const l = await page.evaluate(() => {
      const box = (e) => { const r = e.getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width, h: r.height }; };
      return {
        canvas: box(canvas),
        keys: Array.from(document.querySelectorAll(".tkey"), (b) => ({ key: b.dataset.key, ...box(b) })).filter((b) => b.w > 0),
        scroll: document.documentElement.scrollWidth, width: innerWidth, height: innerHeight,
        bodyScroll: document.body.scrollWidth,
      };
    });
    if (l.scroll > v.viewport.width || l.bodyScroll > v.viewport.width)
      throw new Error(`the page is ${l.scroll} px wide in a ${v.viewport.width} px window: it scrolls sideways`);
    const want = ["Home", "ArrowUp", "PageUp", "ArrowLeft", "ArrowRight", "End", "ArrowDown", "PageDown",
      " ", "m", "F1", "p", "Escape", "g", "r", "Enter"];
    const missing = want.filter((k) => !l.keys.some((b) => b.key === k));
    if (missing.length) throw new Error(`no button for ${missing.join(", ")}`);
    const c = l.canvas;
    if (Math.abs(c.w / c.h - 4 / 3) > 0.02) throw new Error(`the game is ${c.w} x ${c.h}, not 4:3`);
    for (const [i, b] of l.keys.entries()) {
      if (b.w < 48 || b.h < 48) throw new Error(`the button ${b.key} is ${b.w} x ${b.h} px`);
      if (b.x < 0 || b.y < 0 || b.x + b.w > l.width || b.y + b.h > l.height) throw new Error(`the button ${b.key} is off the screen`);
      const apart = (a, o) => a.x + a.w <= o.x || o.x + o.w <= a.x || a.y + a.h <= o.y || o.y + o.h <= a.y;
      if (!apart(b, c)) throw new Error(`the button ${b.key} covers the game`);
      for (const o of l.keys.slice(i + 1)) if (!apart(b, o)) throw new Error(`the buttons ${b.key} and ${o.key} touch`);
      // Beside the game in landscape, below it in portrait.
      if (v.landscape ? b.x + b.w > c.x && b.x < c.x + c.w : b.y < c.y + c.h)
        throw new Error(`the button ${b.key} is not ${v.landscape ? "beside" : "below"} the game`);
    }
    // The game as large as the controls leave room for: it fills the room left on one side.
    const room = v.landscape ? l.width - Math.max(...l.keys.map((b) => b.x + b.w)) + Math.min(...l.keys.map((b) => b.x)) : l.width;
    if (v.landscape ? c.h < l.height * 0.6 : c.w < room * 0.9)
      throw new Error(`the game is ${c.w} x ${c.h} in a ${l.width} x ${l.height} window`);
    await page.screenshot({ path: join(t.build, `web-touch-${v.name}.png`) });
  }, { viewport: v.viewport, hasTouch: true, isMobile: v.isMobile });
}

await browserTest("touch-play", async (t) => {
  const { page } = t;
  const { code: CELL, passable } = cellCodes();
  const doors = new Set([CELL.OneTryDoor, CELL.RetryDoor]);
  let n = 0;
  // The prisoners and the figure are placed at random: a labyrinth where they close off every door
  // is begun once more.
  game: for (let attempt = 1; ; ++attempt) {
    await page.goto(t.server.url);
    t.step = "the opening";
    await waitFor(page, "the first picture", () => zantiro.graphics && zantiro.frames > 0);
    await tapGame(page);
    await waitFor(page, "the controls", () => document.body.classList.contains("touch"));
    // A key of the keyboard takes the controls away; the next touch brings them back.
    await page.keyboard.press("Enter");
    await waitFor(page, "the controls hidden", () => !document.body.classList.contains("touch"));
    await tapGame(page);
    await waitFor(page, "the controls back", () => document.body.classList.contains("touch"));
    await tapUntil(page, "the title screen", () => zantiro.state().sprites);

    t.step = "the title screen";
    n = await keyWaits(page);
    await tapKey(page, " ");  // no pauses
    await untilReading(page, "the list of bases", "list");
    // The second name of the list tapped, where there is one.
    const bases = (await page.evaluate(() => zantiro.bases())).bases;
    const list = await page.evaluate(() => ztKeys.list());
    const row = Math.min(2, list.rows);
    const screen = await page.locator("#canvas").boundingBox();
    await page.touchscreen.tap(screen.x + ((list.x1 + list.x2) / 2) * screen.width / 320,
      screen.y + (list.firstY + (row - 1) * list.rowStep + 3) * screen.height / 200);
    t.step = "the name through the field";
    await untilReading(page, "the name", "text");
    await waitFor(page, "the field focused", () => document.activeElement.id === "touchText");
    await page.keyboard.type("Iñigo");
    await page.keyboard.press("Backspace");
    await page.keyboard.type("ó");
    await page.keyboard.press("Enter");
    await untilReading(page, "the instructions' question", "yesno");
    await waitFor(page, "the field gone after the name", () => !document.getElementById("touchText").offsetParent && document.activeElement.id !== "touchText", null, 2000);
    await tapKey(page, "n");
    await untilReading(page, "the credits", "keys");
    n = await keyWaits(page);
    await tapGame(page);
    await inPlay(page, 1);
    const s = await page.evaluate(() => zantiro.state());
    if (s.player !== "IñIGó" || !bases.includes(s.base) || (row === 2 && s.base === "CIENCIAS"))
      throw new Error(`signed in as "${s.player}" with ${s.base}, the name of row ${row} tapped in ${bases.join(" ")}`);

    t.step = "a held direction";
    const cell = (s, r, c) => s.grid[(r - 1) * 90 + (c - 1)];
    {
      const [r, c] = where(s);
      const way = STEPS.slice(0, 4).find(([dr, dc]) => [1, 2, 3].every((k) => passable.has(cell(s, r + k * dr, c + k * dc))));
      if (way) {
        const [dr, dc, key] = way;
        const b = await page.locator(`.tkey[data-key="${key}"]`).boundingBox();
        const cdp = await page.context().newCDPSession(page);
        const point = { x: b.x + b.width / 2, y: b.y + b.height / 2 };
        await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
        await waitFor(page, "two steps from one held touch", ([t, o]) => {
          const s = zantiro.state();
          return o[s.sector][0] + s.row === t[0] && o[s.sector][1] + s.col === t[1];
        }, [[r + 2 * dr, c + 2 * dc], ORIGIN], 5000);
        await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
        await waitFor(page, "the button let go", () => !document.querySelector(".tkey.down"));
      } else {
        console.log("no straight way of three cells from the start: the held direction is not tried");
      }
    }

    t.step = "walking to a door with the pad";
    let door = null;
    for (let steps = 0; !door; ++steps) {
      if (steps > 400) throw new Error("no door reached in 400 steps");
      const s = await page.evaluate(() => zantiro.state());
      const here = where(s);
      const key = firstStep(s.grid, here, new Set([...passable, ...doors]), doors);
      if (!key) {
        if (attempt === 3) throw new Error(`no way to a door from row ${here[0]} column ${here[1]}`);
        continue game;
      }
      const [dr, dc] = STEPS.find((x) => x[2] === key);
      const target = [here[0] + dr, here[1] + dc];
      n = await keyWaits(page);
      await tapKey(page, key);
      if (doors.has(cell(s, ...target))) door = target;
      else {
        const outcome = await page.waitForFunction(([t, n, o]) => {
          if (zantiro.keyWaits > n) return "question";
          const s = zantiro.state();
          return o[s.sector][0] + s.row === t[0] && o[s.sector][1] + s.col === t[1] ? "step" : false;
        }, [target, n, ORIGIN], { timeout: 3000, polling: 20 }).then((h) => h.jsonValue(), () => "nothing");
        // The wandering figure met on the way asks too: its question is answered with a button.
        if (outcome === "question" && (await reading(page)).what === "choice") {
          await tapKey(page, "1");
          await untilReading(page, "the figure's question answered", "keys");
          await tapGame(page);
        }
      }
    }
    break;
  }

  t.step = "the door's question answered by a tap on its line";
  await waitFor(page, "no button held after the walk", () => !document.querySelector(".tkey.down"), null, 2000);
  await untilReading(page, "the door's question", "choice");
  const choices = (await reading(page)).choices;
  await waitFor(page, `${choices} answer buttons`, (k) => document.querySelectorAll("#touchAnswers .tkey").length === k &&
    !document.getElementById("touchActions").offsetParent, choices, 2000);
  await page.screenshot({ path: join(t.build, "web-touch-question.png") });
  n = await keyWaits(page);
  // The third option's line: y 95 to 105 of the game's 200.
  const box = await page.locator("#canvas").boundingBox();
  await page.touchscreen.tap(box.x + box.width * 0.3, box.y + (box.height * 100) / 200);
  // The answer is said, and the message waits for a tap.
  await waitFor(page, "the answer taken", (n) => zantiro.keyWaits > n && ztKeys.reading().what === "keys", n);
  await tapGame(page);
  await inPlay(page, 1);

  t.step = "the map";
  // The map takes the whole screen for as long as its tune plays, then the labyrinth is back.
  const samples = () => {
    const c = document.getElementById("canvas"), g = c.getContext("2d"), out = [];
    for (let i = 0; i < 400; ++i)
      out.push(Array.from(g.getImageData(Math.floor(((i % 20) + 0.5) * c.width / 20),
        Math.floor((Math.floor(i / 20) + 0.5) * c.height / 20), 1, 1).data.slice(0, 3)).join());
    return out;
  };
  const differing = `((before) => (${samples})().filter((p, i) => p !== before[i]).length / 400)`;
  const before = await page.evaluate(samples);
  await tapKey(page, "m");
  await waitFor(page, "the map", `${differing}(${JSON.stringify(before)}) > 0.3`);
  await page.screenshot({ path: join(t.build, "web-touch-map.png") });
  await waitFor(page, "the labyrinth after the map", `${differing}(${JSON.stringify(before)}) < 0.1`);
  await inPlay(page, 1);

  t.step = "saving the game";
  const saved = await page.evaluate(() => zantiro.state());
  await tapKey(page, "g");
  await untilReading(page, "the save's question", "yesno");
  await tapKey(page, "s");
  for (const [what, typed] of [["the name of the save", "TACTIL"], ["the password", "ROJO"]]) {
    await untilReading(page, what, "text");
    await waitFor(page, "the field focused", () => document.activeElement.id === "touchText");
    await page.keyboard.type(typed);
    const n = await keyWaits(page);
    await page.keyboard.press("Enter");
    await waitFor(page, `${what} taken`, (n) => zantiro.keyWaits > n || zantiro.ended !== null, n);
  }
  await waitFor(page, "the program's end after the save", () => zantiro.ended !== null);
  await waitFor(page, "the save stored", () => !zantiro.storing && Module.FS.readdir("/zantiro").includes("TACTIL.CCL"));

  t.step = "restoring the game after a reload";
  await page.reload();
  await waitFor(page, "the first picture", () => zantiro.graphics && zantiro.frames > 0);
  await tapUntil(page, "the title screen", () => zantiro.state().sprites);
  await tapKey(page, " ");
  await untilReading(page, "the list of bases", "list");
  await tapKey(page, "Enter");
  await untilReading(page, "the name", "text");
  await waitFor(page, "the field focused", () => document.activeElement.id === "touchText");
  await page.keyboard.type("Ana");
  await page.keyboard.press("Enter");
  await untilReading(page, "the instructions' question", "yesno");
  await tapKey(page, "n");
  await untilReading(page, "the credits", "keys");
  await tapGame(page);
  await inPlay(page, 1);
  await tapKey(page, "r");
  await untilReading(page, "the restore's question", "yesno");
  await tapKey(page, "s");
  for (const [what, typed] of [["the name of the saved game", "TACTIL"], ["the password", "ROJO"]]) {
    await untilReading(page, what, "text");
    await waitFor(page, "the field focused", () => document.activeElement.id === "touchText");
    await page.keyboard.type(typed);
    const n = await keyWaits(page);
    await page.keyboard.press("Enter");
    await waitFor(page, `${what} taken`, (n) => zantiro.keyWaits > n || ztKeys.reading().what !== "text", n);
  }
  // A restored game's file is erased, as it is taken back into play.
  await waitFor(page, "the saved game taken and erased", () =>
    !Module.FS.readdir("/zantiro").includes("TACTIL.CCL") && !zantiro.storing);
  await inPlay(page, 1);
  const restored = await page.evaluate(() => zantiro.state());
  if (restored.score !== saved.score || restored.level !== saved.level)
    throw new Error(`restored with ${restored.score} points in ${restored.level}, saved with ${saved.score} in ${saved.level}`);

  t.step = "the quit";
  n = await keyWaits(page);
  await tapKey(page, "Escape");
  await untilReading(page, "the quit's question", "yesno");
  await tapKey(page, "s");
  await tapUntil(page, "the program's end", () => zantiro.ended !== null);
  await waitFor(page, "the ranking stored", () => !zantiro.storing);
}, { viewport: { width: 1024, height: 768 }, hasTouch: true });
