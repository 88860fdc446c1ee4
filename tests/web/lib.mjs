// What the browser tests share: a plain static server for the page's folder on 127.0.0.1, Debian's
// Chromium started headless on a new empty profile, and waits on the page's own state.
import { createServer } from "node:http";
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join, normalize, resolve, sep } from "node:path";
import { execFileSync } from "node:child_process";
import { inflateSync } from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
  ".css": "text/css", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".png": "image/png", ".csv": "text/csv",
};

// Serves `folder` as any static web server would; `served` counts the bytes of each answer.
export function startServer(folder) {
  const root = normalize(folder + sep);
  const log = [];
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = normalize(join(root, path === "/" ? "index.html" : path));
    let body;
    try {
      if (!file.startsWith(root) || !statSync(file).isFile()) throw new Error("no such file");
      body = readFileSync(file);
    } catch {
      res.writeHead(404).end();
      return;
    }
    log.push({ path, bytes: body.length });
    res.writeHead(200, { "Content-Type": TYPES[extname(file)] || "application/octet-stream", "Cache-Control": "no-cache" });
    res.end(body);
  });
  return new Promise((resolve) =>
    server.listen(0, "127.0.0.1", () =>
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, log, close: () => new Promise((r) => {
        server.close(r);
        server.closeAllConnections();  // the browser keeps its connections open
      }) })));
}

export function chromiumPath() {
  for (const name of [process.env.CHROMIUM, "chromium", "chromium-browser"]) {
    if (!name) continue;
    try {
      return execFileSync("sh", ["-c", `command -v "${name}"`], { encoding: "utf8" }).trim();
    } catch { /* next */ }
  }
  return null;
}

// Chromium on a new empty profile, without anything that would reach out of the machine.
export async function launch(options = {}) {
  const { chromium } = await import("playwright-core");
  const profile = mkdtempSync(join(tmpdir(), "zantiro-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required",
      // Two tabs of one test play at once; the one behind would otherwise have its timers slowed
      // to one a second, and its game with them.
      "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
      "--disable-backgrounding-occluded-windows",
      ...(options.args || [])],
    viewport: options.viewport || { width: 1024, height: 800 },
    hasTouch: options.hasTouch || false,
    isMobile: options.isMobile || false,
    acceptDownloads: true,
  });
  const close = async () => {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { context, close, profile };
}

// Waits for `predicate(zantiro)` on the page, for at most `ms`; the message names what was awaited.
export async function waitFor(page, what, predicate, arg, ms = 20000) {
  try {
    await page.waitForFunction(predicate, arg, { timeout: ms, polling: 20 });
  } catch (e) {
    const state = await page.evaluate(() => JSON.stringify({
      ready: zantiro.ready, graphics: zantiro.graphics, ended: zantiro.ended,
      waitingForKey: zantiro.waitingForKey, keyWaits: zantiro.keyWaits, frames: zantiro.frames,
    })).catch(() => "(no page state)");
    throw new Error(`waited ${ms} ms for ${what}; the page: ${state}`);
  }
}

// Waits until the game waits for a key with none in its buffer (a fresh wait after `after`).
export async function waitForKeyWait(page, what, after, ms) {
  await waitFor(page, what, (n) => zantiro.waitingForKey && zantiro.keyWaits > n, after, ms);
}

// A PNG (8 bits a channel, RGB or RGBA, not interlaced: what the game and Chromium write) as
// {width, height, rgb(x, y) -> [r, g, b]}.
export function decodePng(buffer) {
  const u32 = (o) => buffer.readUInt32BE(o);
  if (buffer.toString("latin1", 1, 4) !== "PNG") throw new Error("not a PNG");
  let width = 0, height = 0, depth = 0, colour = 0, palette = null;
  const idat = [];
  for (let at = 8; at < buffer.length;) {
    const length = u32(at), type = buffer.toString("latin1", at + 4, at + 8);
    const data = buffer.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      depth = data[8];
      colour = data[9];
      const interlace = data[12];
      // 8-bit RGB and RGBA (the page's own screenshots), and indexed images (the game's).
      const direct = depth === 8 && (colour === 2 || colour === 6);
      const indexed = colour === 3 && [1, 2, 4, 8].includes(depth);
      if ((!direct && !indexed) || interlace !== 0)
        throw new Error(`PNG of depth ${depth}, colour type ${colour}, interlace ${interlace}: not read here`);
    } else if (type === "PLTE") palette = data;
    else if (type === "IDAT") idat.push(data);
    at += 12 + length;
  }
  if (colour === 3 && !palette) throw new Error("an indexed PNG without its palette");
  const raw = inflateSync(Buffer.concat(idat));
  // The bytes of a row as stored, and the bytes of a pixel the filters look back by (at least one).
  const step = colour === 2 ? 3 : colour === 6 ? 4 : 1;
  const stride = colour === 3 ? Math.ceil((width * depth) / 8) : width * step;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride), up = y ? rows.subarray((y - 1) * stride, y * stride) : null;
    for (let i = 0; i < stride; ++i) {
      const a = i >= step ? out[i - step] : 0, b = up ? up[i] : 0, c = up && i >= step ? up[i - step] : 0;
      let p = line[i];
      if (filter === 1) p += a;
      else if (filter === 2) p += b;
      else if (filter === 3) p += (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[i] = p & 255;
    }
  }
  if (colour !== 3)
    return { width, height, rgb: (x, y) => Array.from(rows.subarray((y * width + x) * step, (y * width + x) * step + 3)) };
  const perByte = 8 / depth, mask = (1 << depth) - 1;
  return {
    width,
    height,
    rgb: (x, y) => {
      const index = (rows[y * stride + Math.floor(x / perByte)] >> (8 - depth * ((x % perByte) + 1))) & mask;
      if (index * 3 + 3 > palette.length) throw new Error(`pixel ${x},${y} outside the palette`);
      return Array.from(palette.subarray(index * 3, index * 3 + 3));
    },
  };
}

// The canvas as shown, read back at the centre of each of the game's 320 x 200 pixels, against the
// headless host's screen: the number of pixels that differ, and the first of them.
export async function compareCanvas(page, expected) {
  const shown = decodePng(await page.locator("#canvas").screenshot());
  let differ = 0, first = null;
  for (let y = 0; y < 200; ++y)
    for (let x = 0; x < 320; ++x) {
      const a = shown.rgb(Math.floor(((x + 0.5) * shown.width) / 320), Math.floor(((y + 0.5) * shown.height) / 200));
      const b = expected.rgb(x, y);
      if (a.some((v, i) => Math.abs(v - b[i]) > 2)) {
        ++differ;
        first ??= { x, y, shown: a, expected: b };
      }
    }
  return { differ, first, width: shown.width, height: shown.height };
}

// Repeats `step` (a key, say) and compares until the canvas shows `expected`, for at most `ms`.
export async function untilCanvasShows(page, what, expected, ms = 20000, step = null, every = 400) {
  const end = Date.now() + ms;
  let last = null, lastStep = 0;
  while (Date.now() < end) {
    last = await compareCanvas(page, expected);
    if (last.differ === 0) return last;
    if (step && Date.now() - lastStep >= every) {
      lastStep = Date.now();
      await step();
    }
    await page.waitForTimeout(50);
  }
  throw new Error(`the canvas never showed ${what}: ${last.differ} of 64000 pixels differ, the first ${JSON.stringify(last.first)}`);
}

// What a browser test needs, from `node NAME.test.mjs BUILD SOURCE`: the build, the page built in
// it and Playwright's Chromium driver; the test is skipped (exit code 77) when one is missing.
export async function browserTestSetup() {
  const [build, source] = process.argv.slice(2).map((p) => resolve(p));
  const site = join(build, "web");
  const skip = (why) => {
    console.log(`SKIP: ${why}`);
    process.exit(77);
  };
  if (!existsSync(join(site, "index.html"))) skip(`no page in ${site} (make web builds it)`);
  if (!chromiumPath()) skip("no Chromium (scripts/deps installs it)");
  let chromium;
  try {
    ({ chromium } = await import("playwright-core"));
  } catch {
    skip("no Playwright (npm ci --prefix tests/web, which make test runs)");
  }
  return { build, source, site, chromium };
}

// One browser test: `node NAME.test.mjs BUILD SOURCE`. Skipped (exit code 77) when the page is not
// built or there is no Chromium or Playwright; `body` gets the page on a fresh profile, and a
// failure names the step, with a screenshot of the page beside the build (web-fail-NAME.png).
// `options` are launch's (the viewport, a touch screen).
export async function browserTest(name, body, options = {}) {
  const { build, source, site } = await browserTestSetup();
  const server = await startServer(site);
  const browser = await launch(options);
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  const t = { build, source, site, server, browser, page, errors, step: "" };
  try {
    await body(t);
    if (errors.length) throw new Error(`the page reported errors: ${errors.join("; ")}`);
    console.log(`${name}: ok`);
  } catch (e) {
    console.error(`FAIL: ${name}${t.step ? ", " + t.step : ""}: ${e.message}`);
    await page.screenshot({ path: join(build, `web-fail-${name}.png`) }).catch(() => {});
    process.exitCode = 1;
  } finally {
    await browser.close();
    await server.close();
  }
}

// Presses `key` until `predicate(zantiro)` holds, looking after each press for up to `every` ms:
// for screens that read the keyboard between the notes of a tune, where a key pressed before
// they look is not seen.
export async function pressUntil(page, what, predicate, key, ms = 30000, every = 500) {
  const end = Date.now() + ms;
  while (!(await page.evaluate(predicate))) {
    if (Date.now() > end) throw new Error(`${key} pressed for ${ms} ms, and still not ${what}`);
    await page.keyboard.press(key);
    await page.waitForFunction(predicate, null, { timeout: every, polling: 20 }).catch(() => {});
  }
}
