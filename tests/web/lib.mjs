// What the browser tests share: a plain static server for the page's folder on 127.0.0.1, Debian's
// Chromium started headless on a new empty profile, and waits on the page's own state.
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join, normalize, sep } from "node:path";
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";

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
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, log, close: () => new Promise((r) => server.close(r)) })));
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
  const profile = mkdtempSync(join(tmpdir(), "zantiro-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required",
      ...(options.args || [])],
    viewport: options.viewport || { width: 1024, height: 800 },
    acceptDownloads: true,
  });
  const close = async () => {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { context, close };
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
