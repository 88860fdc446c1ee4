// The browser edition's figures, in Debian's Chromium, headless, from a static server on
// 127.0.0.1 (see web_page.sh):
//   load     from the start of the page's loading to its first picture, on a new profile each time
//            (a cold cache), the median of three loads;
//   size     what the page downloads, file by file, as served and as gzip (level 6, what a web
//            server sends when it compresses);
//   cpu      the CPU the whole browser takes (every process of it, from /proc), as a percentage of
//            one core over 10 s: at the credits window (the game waits for a key) and standing
//            still in labyrinth 1 (the in-play loop runs its passes), each beside two more browsers
//            measured over the same seconds: an empty page with a 10 ms timer, and the same page
//            listening for a gamepad (which keeps the browser's gamepad polling running); the
//            game's figure by part of the browser, with its wakes and frames a second.
import { readFileSync, readdirSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { launch, pressUntil, startServer, waitFor } from "../tests/web/lib.mjs";

const site = process.argv[2];
const MEASURE_MS = 10000;
const server = await startServer(site);

// The CPU time of every process started with `profile` in its command line, in s, in all and by
// part of the browser: the page's own process, the compositor (the GPU process), the audio
// service, the browser's main process, and what the browser's gamepad polling thread takes of it
// (it runs while a page listens for gamepads, with no pad connected too). Read per thread from
// the scheduler's nanosecond count: the 10 ms ticks of /proc/PID/stat are too coarse for pages
// that take a few of them a second.
function cpuSeconds(profile) {
  const parts = { total: 0, page: 0, compositor: 0, audio: 0, browser: 0, gamepad: 0, other: 0 };
  for (const pid of readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      const cmd = readFileSync(`/proc/${pid}/cmdline`, "latin1");
      if (!cmd.includes(profile)) continue;
      const type = (cmd.match(/--type=([a-z-]+)/) || [])[1];
      const part = !type ? "browser" : type === "renderer" ? "page" : type === "gpu-process" ? "compositor"
        : cmd.includes("AudioService") ? "audio" : "other";
      for (const tid of readdirSync(`/proc/${pid}/task`)) {
        try {
          const t = Number(readFileSync(`/proc/${pid}/task/${tid}/schedstat`, "latin1").split(" ")[0]) / 1e9;
          parts.total += t;
          parts[part] += t;
          if (part === "browser" && readFileSync(`/proc/${pid}/task/${tid}/comm`, "latin1").startsWith("Gamepad polling"))
            parts.gamepad += t;
        } catch { /* the thread ended meanwhile */ }
      }
    } catch { /* gone meanwhile */ }
  }
  return parts;
}

async function open() {
  const browser = await launch();
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  await page.goto(server.url);
  await waitFor(page, "the first picture", () => zantiro.frames > 0, null, 60000);
  return { browser, page };
}

// The reference: an empty page whose only work is a timer every 10 ms; with `pad`, the page also
// listens for a gamepad to appear, as the game's page does.
async function reference(pad = false) {
  const browser = await launch();
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  await page.setContent("<!DOCTYPE html><title>10 ms</title><script>let n = 0; setInterval(() => ++n, 10);" +
    (pad ? "addEventListener('gamepadconnected', () => {});" : "") + "</script>");
  return browser;
}

// The game's browser and the references' over the same MEASURE_MS, each as % of one core, the
// game's by part, with its wakes and frames a second.
async function measure(game, page, refs, what) {
  const counts = () => page.evaluate(() => [zantiro.sleeps, zantiro.frames]);
  const g0 = cpuSeconds(game.profile), r0 = refs.map((r) => cpuSeconds(r.profile).total), c0 = await counts();
  const t0 = Date.now();
  await new Promise((r) => setTimeout(r, MEASURE_MS));
  const wall = (Date.now() - t0) / 1000;
  const g1 = cpuSeconds(game.profile), c1 = await counts();
  const pct = (a, b) => (100 * (a - b)) / wall;
  const [r, rPad] = refs.map((ref, i) => pct(cpuSeconds(ref.profile).total, r0[i]));
  const g = pct(g1.total, g0.total);
  console.log(`cpu ${what}: ${g.toFixed(2)} % of one core, the 10 ms timer page ${r.toFixed(2)} %, ` +
    `ratio ${(g / r).toFixed(2)}; the timer page listening for a gamepad ${rPad.toFixed(2)} %, ratio ${(g / rPad).toFixed(2)}`);
  const parts = ["page", "compositor", "audio", "browser", "other"].map((k) => `${k} ${pct(g1[k], g0[k]).toFixed(2)}`);
  console.log(`    the game's: ${parts.join(", ")} (of it the gamepad polling ${pct(g1.gamepad, g0.gamepad).toFixed(2)}); ` +
    `${((c1[0] - c0[0]) / wall).toFixed(1)} wakes and ${((c1[1] - c0[1]) / wall).toFixed(1)} frames a second`);
}

// Presses `key` once the game waits for a key anew (after wait number `n`); gives the count before.
async function answer(page, key, n) {
  await waitFor(page, `a wait for ${key}`, (n) => zantiro.keyWaits > n, n, 30000);
  const now = await page.evaluate(() => zantiro.keyWaits);
  if (key.length > 1 && !["Enter", "Space"].includes(key)) await page.keyboard.type(key);
  else await page.keyboard.press(key);
  return now;
}

const loads = [];
let served = [];
for (let i = 0; i < 3; ++i) {
  server.log.length = 0;
  const { browser, page } = await open();
  loads.push(await page.evaluate(() => zantiro.firstFrameMs));
  served = server.log.slice();
  if (i < 2) {
    await browser.close();
    continue;
  }
  const refs = [await reference(), await reference(true)];
  // The opening pictures, the title screen: the list of bases, the name, no instructions.
  await pressUntil(page, "the title screen", () => zantiro.state().sprites, "Enter");
  let n = await page.evaluate(() => zantiro.keyWaits);
  await page.keyboard.press("Space");
  n = await answer(page, "Enter", n);
  n = await answer(page, "ALUMNO", n);
  await page.keyboard.press("Enter");
  n = await answer(page, "n", n);
  await waitFor(page, "the credits window", (n) => zantiro.keyWaits > n && zantiro.waitingForKey, n, 30000);
  // The audio clock stops after two seconds of silence: the wait is measured after that.
  await waitFor(page, "the sound at rest", () => zantiro.audio !== "running", null, 10000);
  await measure(browser, page, refs, "at the credits window (waiting for a key)");
  await page.keyboard.press("Enter");
  // The play screen drawn and the in-play loop running: its passes count.
  await waitFor(page, "labyrinth 1 in play", () => zantiro.state().level === 1 && zantiro.state().passes > 1, null, 30000);
  await waitFor(page, "the sound at rest", () => zantiro.audio !== "running", null, 10000);
  await measure(browser, page, refs, "standing still in labyrinth 1");
  for (const ref of refs) await ref.close();
  await browser.close();
}
loads.sort((a, b) => a - b);
console.log(`load to the first picture: ${loads[1].toFixed(0)} ms (median of ${loads.map((l) => l.toFixed(0)).join(", ")})`);
let raw = 0, gz = 0;
for (const { path } of served) {
  const body = readFileSync(site + (path === "/" ? "/index.html" : path));
  const zipped = gzipSync(body, { level: 6 }).length;
  raw += body.length;
  gz += zipped;
  console.log(`  ${path.padEnd(16)} ${String(body.length).padStart(9)} bytes, ${String(zipped).padStart(8)} gzip`);
}
console.log(`downloaded: ${raw} bytes, ${gz} with gzip (${(gz / 1048576).toFixed(2)} MB)`);
await server.close();
