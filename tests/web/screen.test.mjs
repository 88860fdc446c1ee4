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
  for (const [w, h, scale] of [[700, 600, 2], [1400, 1100, 4], [500, 300, null]]) {
    await page.setViewportSize({ width: w, height: h });
    const box = await waitForCanvasSize(page, scale);
    const ratio = box.width / box.height;
    if (Math.abs(ratio - 4 / 3) > 0.01) throw new Error(`at ${w} x ${h} the canvas is ${box.width} x ${box.height}, not 4:3`);
    if (scale && box.width !== 320 * scale) throw new Error(`at ${w} x ${h} the canvas is ${box.width} wide, not ${320 * scale}`);
    await untilCanvasShows(page, `the help at ${w} x ${h}`, shots.help, 5000);
  }
});

async function waitForCanvasSize(page, scale) {
  if (scale) await page.waitForFunction((s) => document.getElementById("canvas").width === 320 * s, scale, { timeout: 5000 });
  return page.evaluate(() => ({ width: canvas.width, height: canvas.height }));
}
