// The page's storage of a class (web/class_storage.js) against a real class server on 127.0.0.1
// over SQLite: what the game reads and writes as files lands where it belongs on the server.
// Usage: node class_storage.test.mjs BUILD_DIR SOURCE_DIR
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import assert from "node:assert/strict";
import vm from "node:vm";

const [build, source] = process.argv.slice(2).map((p) => path.resolve(p));
const data = mkdtempSync(path.join(tmpdir(), "zt-class-storage."));
const server = spawn(path.join(build, "zantiro-servidor"), ["--escuchar", "127.0.0.1:0", "--datos", data],
                     { stdio: ["ignore", "pipe", "ignore"] });
let out = "";
server.stdout.on("data", (d) => { out += d; });
const failures = [];
let passed = 0;

async function waitFor(condition, what) {
  const end = Date.now() + 20000;
  for (;;) {
    const v = condition();
    if (v) return v;
    if (Date.now() > end) throw new Error("gave up waiting for " + what);
    await new Promise((r) => setTimeout(r, 20));
  }
}

try {
  const [, port, token] = await waitFor(() => /escucha en http:\/\/127\.0\.0\.1:(\d+)\/[\s\S]*alta=([0-9a-f]+)/.exec(out), "the server");
  const origin = `http://127.0.0.1:${port}`;
  // The teacher's side, straight through the API: a class with one base.
  const alta = await fetch(origin + "/api/alta", { method: "POST", headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ token, nombre: "ana", clave: "una clave larga" }) });
  const cookie = alta.headers.get("set-cookie").split(";")[0];
  const { csrf } = await alta.json();
  const teacher = (method, p, body) => fetch(origin + p, { method, body: JSON.stringify(body),
    headers: { Cookie: cookie, "X-CSRF-Token": csrf, "Content-Type": "application/json" } }).then((r) => r.json());
  const cls = await teacher("POST", "/api/clases", { nombre: "4ºA" });
  const csv = "@descripcion;D\n@autor;A\n@centro;C\n@fecha;F\npregunta;correcta;incorrecta1;incorrecta2;incorrecta3;incorrecta4\n¿2+2?;4;3;5;6;7\n";
  await teacher("POST", `/api/clases/${cls.id}/bases`, { ficheros: [{ nombre: "REPASO.csv", datos: Buffer.from(csv).toString("base64") }] });

  // The module as the page loads it: a plain script that puts its functions on the window.
  const window = { fetch, URLSearchParams, location: { search: "" } };
  vm.runInNewContext(readFileSync(path.join(source, "web/class_storage.js"), "utf8"),
                     { window, fetch, URLSearchParams, Uint8Array, Map, Promise, Error, String, JSON });
  const tab = () => window.ztClassStorage(cls.codigo.toLowerCase(), { origin });

  const cases = {
    async "the code comes from the page's address"() {
      assert.equal(window.ztClassCode("?clase=abc%20def"), "ABCDEF");
      assert.equal(window.ztClassCode("?clase=ABCDE1"), null);
      assert.equal(window.ztClassCode("?clase=OOOOOO"), null);  // no look-alike letters in codes
      assert.equal(window.ztClassCode(""), null);
      await assert.rejects(window.ztClassStorage("ZZZZZZ", { origin }).join());
    },
    async "start gives the class's bases and its ranking"() {
      const files = await tab().start();
      assert.deepEqual([...files.keys()].sort(), ["REPASO.AUT", "REPASO.pgs", "REPASO.rec"]);
      assert.equal(files.get("REPASO.pgs").length, 240);
      assert.equal(files.get("REPASO.rec").length, 130);  // the new ranking's ten placeholders
    },
    async "a save made in one browser restores in another"() {
      const a = tab(), b = tab();
      const game = new Uint8Array(3265).map((_, i) => i % 251);
      // The game writes a temporary and renames it into place.
      await a.write("GUARDA.1234.part", game);
      await a.rename("GUARDA.1234.part", "Guarda.CCL");
      assert.deepEqual(await b.read("GUARDA.ccl"), game);
      assert.ok((await b.list()).includes("Guarda.CCL"));
      assert.equal(await b.read("GUARDA.1234.part"), null);   // the temporary stayed in the first page
      await b.erase("GUARDA.CCL");
      assert.equal(await a.read("Guarda.CCL"), null);
      await b.erase("GUARDA.CCL");                           // gone already: no error
      await assert.rejects(a.write("X.CCL", new Uint8Array(10)));  // not a saved game's size
    },
    async "the game's own ranking write waits for the server's entry"() {
      const page = tab(), other = tab();
      const before = await page.read("REPASO.rec");
      const written = before.slice();
      written[9] = 77;
      await page.write("REPASO.tmp", written);
      await page.rename("REPASO.tmp", "REPASO.rec");
      assert.deepEqual(await page.read("REPASO.rec"), written);     // what the game wrote, for its own listing
      assert.deepEqual(await other.read("REPASO.rec"), before);     // the server's is not changed by it
      assert.deepEqual(await page.finishGame({ base: "REPASO", name: "LUIS", score: 900, level: 4 }), { puesto: 1 });
      const now = await page.read("REPASO.rec");
      assert.deepEqual(now, await other.read("REPASO.rec"));
      assert.notDeepEqual(now, before);
      await page.write("REPASO.SDF", new Uint8Array(24));
      assert.deepEqual(await page.finishGame({ base: "REPASO", name: "LUIS", score: 9000, level: 16, victory: true }), { salon: 1 });
      assert.equal((await other.read("REPASO.SDF")).length, 24);
      await assert.rejects(page.finishGame({ base: "REPASO", name: "LUIS", score: 1e9, level: 2 }), /no se pueden lograr/);
    },
    async "a game's end is sent when its ranking's lock is let go"() {
      // The page's reading of the game as the game stands when it takes a lock: null at the title
      // screen, where no score is at stake.
      let game = null;
      const told = [];
      const page = tab();
      page.watchGames(() => game, (g, answer, error) => told.push({ g, answer, error }));
      const last = () => JSON.parse(JSON.stringify(page.sent.at(-1)));  // made in the page's own realm
      const endOn = async (...names) => {
        const before = told.length;
        for (const name of names) (await page.lock(name, 1000))();
        await waitFor(() => told.length > before, "the game sent");
      };
      // A missing ranking made at the title screen is no game's end.
      (await page.lock("REPASO.rec", 1000))();
      game = { base: "REPASO", player: "PEPA", score: 300, level: 3 };
      await endOn("REPASO.rec");
      assert.deepEqual(last(), { base: "REPASO", name: "PEPA", score: 300, level: 3, victory: false, answer: { puesto: 2 } });
      // A winner enters the hall of fame, then the ranking.
      game = { base: "REPASO", player: "PEPA", score: 5000, level: 16 };
      await endOn("REPASO.SDF", "REPASO.rec");
      assert.deepEqual(last(), { base: "REPASO", name: "PEPA", score: 5000, level: 16, victory: true, answer: { salon: 2 } });
      // The challenge lost: the game has set its labyrinth below the first before the entry.
      game = { base: "REPASO", player: "PEPA", score: 100, level: 0 };
      await endOn("REPASO.rec");
      assert.equal(page.sent.at(-1).level, 16);
      assert.equal(page.sent.at(-1).victory, false);
      // A game the server refuses is told, with why.
      game = { base: "REPASO", player: "PEPA", score: 1e8, level: 1 };
      await endOn("REPASO.rec");
      assert.match(told.at(-1).error.message, /no se pueden lograr/);
      assert.equal(page.sent.length, 4);
    },
    async "a class's bases are not written from a page"() {
      await assert.rejects(tab().write("NUEVA.pgs", new Uint8Array(240)), /profesor/);
    },
    async "locks of one file are taken in turn"() {
      const page = tab(), order = [];
      const first = await page.lock("REPASO.rec.lock", 1000);
      const second = page.lock("REPASO.rec.lock", 1000).then((release) => { order.push("second"); release(); });
      order.push("first");
      first();
      await second;
      assert.deepEqual(order, ["first", "second"]);
    },
  };
  for (const [name, fn] of Object.entries(cases)) {
    try {
      await fn();
      passed++;
      console.log("ok   " + name);
    } catch (e) {
      failures.push(name);
      console.log("FAIL " + name + "\n" + (e.stack || e));
    }
  }
} finally {
  server.kill("SIGTERM");
  await new Promise((r) => server.once("exit", r));
  rmSync(data, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
