// The browser edition's figures, in Debian's Chromium, headless, from a static server on
// 127.0.0.1 (see web_page.sh):
//   load     from the start of the page's loading to its first picture, on a new profile each time
//            (a cold cache), the median of three loads;
//   size     what the page downloads, file by file, as served and as gzip (level 6, what a web
//            server sends when it compresses);
//   cpu      the CPU the whole browser takes (every process of it, from /proc), as a percentage of
//            one core over 10 s: at the credits window (the game waits for a key) and standing
//            still in labyrinth 1 (the in-play loop runs its passes), each beside a second browser
//            on an empty page with a 10 ms timer, measured over the same seconds.
import { readFileSync, readdirSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { launch, pressUntil, startServer, waitFor } from "../tests/web/lib.mjs";

const site = process.argv[2];
const MEASURE_MS = 10000;
const server = await startServer(site);

// The user and system time of every process started with `profile` in its command line, in s.
function cpuSeconds(profile) {
  const tick = 100;  // USER_HZ on Linux
  let total = 0;
  for (const pid of readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      if (!readFileSync(`/proc/${pid}/cmdline`, "latin1").includes(profile)) continue;
      const fields = readFileSync(`/proc/${pid}/stat`, "latin1").split(") ")[1].split(" ");
      total += (Number(fields[11]) + Number(fields[12])) / tick;
    } catch { /* gone meanwhile */ }
  }
  return total;
}

async function open() {
  const browser = await launch();
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  await page.goto(server.url);
  await waitFor(page, "the first picture", () => zantiro.frames > 0, null, 60000);
  return { browser, page };
}

// The reference: an empty page whose only work is a timer every 10 ms.
async function reference() {
  const browser = await launch();
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  await page.setContent("<!DOCTYPE html><title>10 ms</title><script>let n = 0; setInterval(() => ++n, 10);</script>");
  return browser;
}

// The game's browser and the reference's over the same MEASURE_MS, each as % of one core.
async function measure(game, ref, what) {
  const g0 = cpuSeconds(game.profile), r0 = cpuSeconds(ref.profile), t0 = Date.now();
  await new Promise((r) => setTimeout(r, MEASURE_MS));
  const wall = (Date.now() - t0) / 1000;
  const g = (100 * (cpuSeconds(game.profile) - g0)) / wall, r = (100 * (cpuSeconds(ref.profile) - r0)) / wall;
  console.log(`cpu ${what}: ${g.toFixed(2)} % of one core, the 10 ms timer page ${r.toFixed(2)} %, ` +
    `ratio ${(g / r).toFixed(2)}`);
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
  const ref = await reference();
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
  await measure(browser, ref, "at the credits window (waiting for a key)");
  await page.keyboard.press("Enter");
  // The play screen drawn and the in-play loop running: its passes count.
  await waitFor(page, "labyrinth 1 in play", () => zantiro.state().level === 1 && zantiro.state().passes > 1, null, 30000);
  await waitFor(page, "the sound at rest", () => zantiro.audio !== "running", null, 10000);
  await measure(browser, ref, "standing still in labyrinth 1");
  await ref.close();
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
