// The browser shows what the desktop game shows: the same keys on the headless host and in the
// page give the same screens, pixel for pixel at the centre of each of the canvas's scaled pixels
// (the two opening pictures, the credits of the first base, the first page of the help over
// labyrinth 1), and the canvas keeps the desktop window's 4:3 at a whole scale as the page grows.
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
    const script = ["wait 500", "shot picture1.png", "key Enter", "wait 500", "shot picture2.png", "key Enter", "wait 4000",
      "shot credits.png", "key Enter", "wait 1500", "key F1", "wait 500", "shot help.png"].join("\n");
    execFileSync("sh", ["-c", `printf '%s\\n' "$1" > script.txt && "$2" --headless --script script.txt || [ $? = 3 ]`,
      "sh", script, join(t.build, "zantiro")], { cwd: run, stdio: "pipe" });
    shots = Object.fromEntries(["picture1", "picture2", "credits", "help"].map((n) => [n, decodePng(readFileSync(join(run, n + ".png")))]));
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
  t.step = "the credits";
  // The title screen builds the sprites first.
  await untilCanvasShows(page, "the credits of the first base", shots.credits);
  t.step = "the help over labyrinth 1";
  await page.keyboard.press("Enter");
  await waitFor(page, "labyrinth 1", () => zantiro.state().level === 1);
  // F1 is read once the play screen is drawn and the in-play loop looks at the keys.
  await untilCanvasShows(page, "the first page of the help", shots.help, 20000, () => page.keyboard.press("F1"), 700);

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
