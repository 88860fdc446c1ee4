// The browser shows what the desktop game shows: the same keys on the headless host and in the
// page give the same screens, pixel for pixel at the centre of each of the canvas's scaled pixels
// (the two opening pictures, the title screen's list of bases, the credits of the first base, the
// first page of the help over labyrinth 1), and the canvas keeps the desktop window's 4:3 at a whole scale as the page grows.
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { browserTest, decodePng, untilCanvasShows, waitFor } from "./lib.mjs";

await browserTest("screen", async (t) => {
  const { page } = t;
  t.step = "the headless host's screens";
  const run = mkdtempSync(join(tmpdir(), "zantiro-screen-"));
  let shots;
  try {
    cpSync(join(t.build, "web-data"), run, { recursive: true });
    const script = ["wait 500", "shot picture1.png", "key Enter", "wait 500", "shot picture2.png", "key Enter",
      "wait 200", "key Space", "wait 3000", "shot bases.png", "key Enter", "wait 4000", "type ANA", "key Enter",
      "key N", "wait 500", "shot credits.png", "key Enter", "wait 1500", "key F1", "wait 500", "shot help.png"].join("\n");
    execFileSync("sh", ["-c", `printf '%s\\n' "$1" > script.txt && "$2" --headless --script script.txt || [ $? = 3 ]`,
      "sh", script, join(t.build, "zantiro")], { cwd: run, stdio: "pipe" });
    shots = Object.fromEntries(["picture1", "picture2", "bases", "credits", "help"].map((n) => [n, decodePng(readFileSync(join(run, n + ".png")))]));
  } finally {
    rmSync(run, { recursive: true, force: true });
  }

  t.step = "loading the page";
  await page.goto(t.server.url);
  await waitFor(page, "the first frame", () => zantiro.graphics && zantiro.frames > 0);
  t.step = "the first opening picture";
  await untilCanvasShows(page, "the first opening picture", shots.picture1);
  await page.keyboard.press("Enter");
  t.step = "the second opening picture";
  await untilCanvasShows(page, "the second opening picture", shots.picture2);
  await page.keyboard.press("Enter");
  t.step = "the title screen's list of bases";
  await waitFor(page, "the sprites built", () => zantiro.state().sprites);
  await page.keyboard.press("Space");
  await untilCanvasShows(page, "the list of bases", shots.bases);
  t.step = "the credits";
  let n = await page.evaluate(() => zantiro.keyWaits);
  await page.keyboard.press("Enter");
  await waitFor(page, "the name field", (n) => zantiro.keyWaits > n, n);
  await page.keyboard.type("ANA");
  await page.keyboard.press("Enter");
  await page.keyboard.press("n");
  await untilCanvasShows(page, "the credits of the first base", shots.credits);
  t.step = "the help over labyrinth 1";
  await page.keyboard.press("Enter");
  await waitFor(page, "labyrinth 1", () => zantiro.state().level === 1);
  // F1 is read once the play screen is drawn and the in-play loop looks at the keys.
  await untilCanvasShows(page, "the first page of the help", shots.help, 20000, () => page.keyboard.press("F1"), 700);

  t.step = "the page's title, icon, sound and full screen";
  if ((await page.title()) !== "ZANTIRO") throw new Error(`the page's title is "${await page.title()}"`);
  const icon = await page.evaluate(async () => {
    const r = await fetch(document.querySelector("link[rel=icon]").href);
    return `${r.status} ${r.headers.get("content-type")}`;
  });
  if (icon !== "200 image/png") throw new Error(`the icon: ${icon}`);
  // The first key started the sound; the tunes since then were scheduled on the audio clock.
  const audio = await page.evaluate(() => ({ state: zantiro.audio, tones: zantiro.tones }));
  if (audio.state === "off" || audio.tones === 0) throw new Error(`the sound: ${JSON.stringify(audio)}`);
  await page.keyboard.press("F11");
  await page.waitForFunction(() => document.fullscreenElement?.id === "screen", null, { timeout: 5000 });
  await untilCanvasShows(page, "the help in full screen", shots.help, 5000);
  await page.keyboard.press("F11");
  await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 });

  t.step = "the canvas at other page sizes";
  // The largest 4:3 area of the space below the bar, every pixel of the game the same share of
  // it as in the desktop window (so each pixel's middle shows its own colour); with whole pixels
  // asked for, blocks of a x b pixels as near 4:3 as whole numbers go.
  for (const [w, h, whole] of [[1366, 657, false], [1280, 720, false], [1920, 969, false], [700, 600, true], [1366, 657, true]]) {
    await page.setViewportSize({ width: w, height: h });
    if ((await page.isChecked("#whole")) !== whole) await page.click("#whole");
    const box = await waitForFit(page, whole);
    if (box.width !== box.expected.w || box.height !== box.expected.h)
      throw new Error(`at ${w} x ${h}${whole ? ", whole pixels" : ""} the canvas is ${box.width} x ${box.height} in ${box.free}, ` +
        `not ${box.expected.w} x ${box.expected.h}`);
    await untilCanvasShows(page, `the help at ${w} x ${h}`, shots.help, 5000);
  }
  await page.click("#whole");
});

// Waits until the canvas has the size the free space asks for, and gives both.
async function waitForFit(page, whole) {
  const fit = (whole) => {
    const s = document.getElementById("screen"), c = document.getElementById("canvas");
    const W = s.clientWidth, H = s.clientHeight;
    let w, h;
    if (whole) {
      let a = Math.floor(W / 320);
      while (a > 1 && 200 * Math.floor((6 * a + 2) / 5) > H) --a;
      w = 320 * a;
      h = 200 * Math.floor((6 * a + 2) / 5);
    } else if (W * 3 <= H * 4) {
      w = W;
      h = Math.floor((W * 3) / 4);
    } else {
      h = H;
      w = Math.floor((H * 4) / 3);
    }
    return { width: c.width, height: c.height, styleWidth: c.getBoundingClientRect().width, expected: { w, h }, free: `${W} x ${H}` };
  };
  await page.waitForFunction(([f, whole]) => {
    const r = eval(f)(whole);
    return r.width === r.expected.w && r.height === r.expected.h && r.styleWidth === r.width;
  }, [fit.toString(), whole], { timeout: 5000 }).catch(() => {});
  return page.evaluate(([f, whole]) => eval(f)(whole), [fit.toString(), whole]);
}
