// The page around the game: loading that names what failed (opened from the disk, a file missing
// on the server); the buttons reached with Tab once Ctrl+F6 takes the keys from the game, with
// names and roles, and the dialogs modal; the game standing still under a dialog; a gamepad that
// appears after the page has loaded; and the page loaded again with the server gone.
import { cpSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { browserTest, startServer, waitFor } from "./lib.mjs";
import { signIn } from "./game.mjs";

// A pad of the standard mapping that the machine lacks, shown to the page as the browser shows a
// real one: only from its first press, through getGamepads() and a gamepadconnected event.
const PAD = () => {
  const pad = { index: 0, id: "mando", connected: true, mapping: "standard", timestamp: 0,
    axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
  window.testPad = { pad, reads: 0, shown: false };
  navigator.getGamepads = () => {
    window.testPad.reads++;
    return window.testPad.shown ? [pad] : [null];
  };
};

await browserTest("page", async (t) => {
  const { page } = t;
  t.step = "opened from the disk";
  await page.goto("file://" + join(t.site, "index.html"));
  await waitFor(page, "the loading's failure", () => zantiro.failed !== null);
  const fromDisk = await page.evaluate(() => zantiro.failed);
  if (!fromDisk.includes("Abra la página desde un servidor web") || !fromDisk.includes("python3 -m http.server"))
    throw new Error(`from the disk: ${fromDisk}`);

  for (const missing of ["zantiro.data", "zantiro.wasm"]) {
    t.step = `${missing} missing on the server`;
    const copy = mkdtempSync(join(tmpdir(), "zantiro-site-"));
    const server = await startServer(copy);
    try {
      cpSync(t.site, copy, { recursive: true });
      rmSync(join(copy, missing));
      await page.goto(server.url);
      await waitFor(page, "the loading's failure", () => zantiro.failed !== null);
      const said = await page.evaluate(() => zantiro.failed);
      if (!said.includes(missing) || !/no se ha podido/i.test(said)) throw new Error(`${missing} missing: ${said}`);
      if (!(await page.isVisible("#status"))) throw new Error("the failure is not on the page");
    } finally {
      await server.close();
      rmSync(copy, { recursive: true, force: true });
    }
  }

  t.step = "the page loaded";
  await page.addInitScript(PAD);
  await page.goto(t.server.url);
  await waitFor(page, "the first picture", () => zantiro.graphics && zantiro.frames > 0);
  if ((await page.evaluate(() => document.activeElement.id)) !== "canvas") throw new Error("the game does not have the keys at the start");

  t.step = "Tab through the page's controls";
  await page.keyboard.press("Control+F6");
  const reached = [await page.evaluate(() => document.activeElement.id)];
  for (let i = 0; i < 4; ++i) {
    await page.keyboard.press("Tab");
    reached.push(await page.evaluate(() => document.activeElement.id));
  }
  if (reached.join() !== "full,whole,add,results,canvas") throw new Error(`Tab goes ${reached.join(" > ")}`);
  const tree = await page.locator("body").ariaSnapshot();
  for (const item of ['button "Pantalla completa"', 'checkbox "Píxeles enteros"', 'button "Añadir una base"',
    'button "Resultados de la clase"', 'application "Pantalla del juego'])
    if (!tree.includes(item)) throw new Error(`no ${item} in the page's accessibility tree:\n${tree}`);

  t.step = "the add dialog by keyboard";
  await page.keyboard.press("Control+F6");
  await page.keyboard.press("Tab");
  await page.keyboard.press("Tab");
  await page.keyboard.press("Enter");
  await waitFor(page, "the dialog open", () => document.getElementById("addDialog").open);
  const inside = [];
  for (let i = 0; i < 4; ++i) {
    await page.keyboard.press("Tab");
    inside.push(await page.evaluate(() => (document.activeElement.closest("dialog") ? document.activeElement.id || document.activeElement.textContent : "outside")));
  }
  if (inside.includes("outside") || !inside.includes("files")) throw new Error(`Tab in the dialog reaches ${inside.join(" > ")}`);
  const dialogTree = await page.locator("#addDialog").ariaSnapshot();
  if (!dialogTree.includes('dialog "Añadir una base de preguntas"')) throw new Error(`the dialog's tree:\n${dialogTree}`);
  await page.keyboard.press("Escape");
  await waitFor(page, "the dialog closed by Esc, the keys back to the game", () =>
    !document.getElementById("addDialog").open && document.activeElement.id === "canvas");

  t.step = "the game standing still under a dialog";
  await signIn(t, "ANA");
  await waitFor(page, "the time bar running", () => zantiro.state().time > 0);
  await page.click("#results");
  await waitFor(page, "the game held", () => zantiro.held);
  const before = await page.evaluate(() => ({ ...zantiro.state(), sleeps: zantiro.sleeps, at: performance.now() }));
  // Two seconds of the real clock, in which the time bar would fall twice.
  await page.waitForFunction((at) => performance.now() > at + 2000, before.at, { polling: 100 });
  const under = await page.evaluate(() => ({ ...zantiro.state(), sleeps: zantiro.sleeps }));
  if (under.time !== before.time || under.sleeps !== before.sleeps)
    throw new Error(`under the dialog the time went from ${before.time} to ${under.time}, the game slept ${under.sleeps - before.sleeps} times`);
  await page.keyboard.press("Escape");
  await waitFor(page, "play going on", (p) => zantiro.state().passes !== p, under.passes);
  const after = await page.evaluate(() => zantiro.state().time);
  if (after > before.time + 1) throw new Error(`after the dialog the time used is ${after}, ${before.time} before it`);

  t.step = "a gamepad appearing after the load";
  if ((await page.evaluate(() => window.testPad.reads)) !== 0) throw new Error("the page read the gamepads before one appeared");
  if ((await page.evaluate(() => zantiro.state().stick))) throw new Error("the joystick is on with no pad");
  await page.evaluate(() => {
    window.testPad.shown = true;
    window.dispatchEvent(Object.assign(new Event("gamepadconnected"), { gamepad: window.testPad.pad }));
  });
  await waitFor(page, "the joystick taken into use", () => zantiro.state().stick);
  const from = await page.evaluate(() => zantiro.state());
  // The stick pushed towards a free cell beside the player, until the player stands there.
  const free = new Set(["0", "2", "5", "6", "7"]);
  const ORIGIN = [null, [0, 0], [0, 30], [0, 60], [12, 0], [12, 30], [12, 60], [24, 0], [24, 30], [24, 60]];
  const [r0, c0] = ORIGIN[from.sector];
  const cell = (dr, dc) => from.grid[(r0 + from.row + dr - 1) * 90 + (c0 + from.col + dc - 1)];
  const way = [[0, 1, 0, 1], [0, -1, 0, -1], [1, 0, 1, 1], [-1, 0, 1, -1]].find(([dr, dc]) => free.has(cell(dr, dc)));
  if (!way) throw new Error("no free cell beside the player");
  await page.evaluate(([axis, value]) => (window.testPad.pad.axes[axis] = value), [way[2], way[3]]);
  await waitFor(page, "the player moved by the stick", ([r, c]) => {
    const s = zantiro.state();
    return s.row === r && s.col === c;
  }, [from.row + way[0], from.col + way[1]]);
  await page.evaluate(() => (window.testPad.pad.axes = [0, 0, 0, 0]));

  t.step = "the page loaded again with the server gone";
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor(page, "the offline copy made", async () => {
    const c = await caches.open("zantiro");
    return (await c.keys()).length >= 12;
  });
  await t.server.close();
  await page.reload();
  await waitFor(page, "the first picture without the server", () => zantiro.graphics && zantiro.frames > 0);
  console.log("loading failures named; Tab, names and dialogs by keyboard; the game held under a dialog; a late pad; offline");
});
