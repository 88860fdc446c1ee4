// The browser edition's figures, in Debian's Chromium, headless, from a static server on
// 127.0.0.1 (see web_page.sh):
//   load     from the start of the page's loading to its first picture, on a new profile each time
//            (a cold cache), the median of three loads;
//   size     what the page downloads, file by file, as served and as gzip (level 6, what a web
//            server sends when it compresses);
//   idle     the CPU the whole browser takes (every process of it, from /proc) while the game waits
//            for a key on the credits window, over 10 s, as a percentage of one core; and the same
//            standing still in labyrinth 1, where the in-play loop runs its passes; and, for
//            comparison, the browser on an empty page.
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

// The whole browser's CPU, and the page's own process's (Chromium's count), over MEASURE_MS.
async function measure(browser, page, what) {
  const cdp = await browser.context.newCDPSession(page);
  await cdp.send("Performance.enable");
  const renderer = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "ProcessTime").value;
  const before = cpuSeconds(browser.profile), r0 = await renderer(), t0 = Date.now();
  await new Promise((r) => setTimeout(r, MEASURE_MS));
  const used = cpuSeconds(browser.profile) - before, page_ = (await renderer()) - r0, wall = (Date.now() - t0) / 1000;
  console.log(`idle ${what}: ${((100 * used) / wall).toFixed(1)} % of one core for the whole browser, ` +
    `${((100 * page_) / wall).toFixed(1)} % for the page's process`);
  await cdp.detach();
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
  await pressUntil(page, "the credits", () => zantiro.keyWaits > 0, "Enter");
  // The audio clock stops after two seconds of silence: the wait is measured after that.
  await new Promise((r) => setTimeout(r, 3000));
  await measure(browser, page, "on the credits (waiting for a key)");
  await page.keyboard.press("Enter");
  await waitFor(page, "labyrinth 1", () => zantiro.state().level === 1, null, 30000);
  await new Promise((r) => setTimeout(r, 3000));
  await measure(browser, page, "in labyrinth 1 (standing still)");
  await page.goto("about:blank");
  await measure(browser, page, "on an empty page (the browser's own)");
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
