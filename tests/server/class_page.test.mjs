// A class plays the browser edition against a real class server on 127.0.0.1 (SQLite) in Debian's
// Chromium: the teacher signs up on the teacher's page, makes a class and adds a base from a CSV
// sheet; three pupils, each in a browser context of their own, join with the class's code (two by
// the address, one typing it into the page's field), sign in with the class's base and play at
// the same time: ANA walks labyrinth 1 and saves her game in labyrinth 2, BEA and CARLOS leave at
// once. ANA's save restores in another pupil's context, and she leaves with her points. The
// teacher's page lists the finished games, its CSV sheet holds them, and a pupil's page
// shows the class's ranking with ANA in it. A pupil who closes the page in a labyrinth has the
// game entered too. A code that names no class is told.
// Usage: node class_page.test.mjs BUILD_DIR SOURCE_DIR
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { browserTestSetup, chromiumPath, waitFor } from "../web/lib.mjs";
import { answer, inPlay, quitGame, saveOrRestore, signIn as signInAs } from "../web/game.mjs";
import { walkToExit } from "../web/walk.mjs";

const { build, site, chromium } = await browserTestSetup();

const BASE = "REPASO";
// A sheet as a teacher saves it: the credits, then one arithmetic question a row.
const SHEET = "@descripcion;Repaso de cálculo\n@autor;Equipo de pruebas\n@centro;Colegio\n@fecha;2027\n" +
  "pregunta;correcta;incorrecta1;incorrecta2;incorrecta3;incorrecta4\n" +
  Array.from({ length: 40 }, (_, i) => `¿${i + 2} + ${i + 3}?;${2 * i + 5};${2 * i + 4};${2 * i + 6};${2 * i + 7};${2 * i + 8}\n`).join("");

async function until(condition, what, ms = 20000) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await condition();
    if (v) return v;
    if (Date.now() > end) throw new Error("gave up waiting for " + what);
    await new Promise((r) => setTimeout(r, 20));
  }
}

const data = mkdtempSync(join(tmpdir(), "zt-class-page."));
const server = spawn(join(build, "zantiro-servidor"), ["--escuchar", "127.0.0.1:0", "--datos", data, "--web", site],
                     { stdio: ["ignore", "pipe", "pipe"] });
let out = "", err = "";
server.stdout.on("data", (d) => { out += d; });
server.stderr.on("data", (d) => { err += d; });
const exited = new Promise((r) => server.once("exit", r));
let browser = null;
let step = "";
const pages = [];
const errors = [];

// The class's files as the server lists them to its pupils.
const classFiles = async (origin, code) => (await (await fetch(`${origin}/api/clase/${code}/ficheros`)).json()).ficheros;

// From the page's loading to labyrinth 1 in play, signed in as `name` with the class's base,
// whose name is typed into the base picker's field.
const signIn = (page, name) => signInAs({ page }, name, BASE);

// Esc in play, "S" to the question, Enter on the ranking's message: the program ends, and the
// page has sent the game to the class. Gives what was sent.
async function leave(page) {
  await answer(page, "the ranking's message", "Enter", await quitGame(page));
  await waitFor(page, "the program's end", () => zantiro.ended !== null);
  await waitFor(page, "the game sent to the class", () => zantiro.classGames && zantiro.classGames.length === 1);
  const [sent] = await page.evaluate(() => zantiro.classGames);
  if (sent.error || !sent.answer || !("puesto" in sent.answer)) throw new Error(`the game sent: ${JSON.stringify(sent)}`);
  return sent;
}

async function newPupil() {
  const context = await browser.newContext({ viewport: { width: 1024, height: 800 } });
  const page = await context.newPage();
  page.on("pageerror", (e) => errors.push(e.message));
  pages.push(page);
  return page;
}

try {
  step = "the server's start";
  const [port, token] = await until(() => {
    const listening = /escucha en http:\/\/127\.0\.0\.1:(\d+)\//.exec(out), link = /\/profesor\?alta=([0-9a-f]+)/.exec(out);
    return listening && link ? [listening[1], link[1]] : null;
  }, "the server to listen");
  const origin = `http://127.0.0.1:${port}`;
  browser = await chromium.launch({
    executablePath: chromiumPath(), headless: true,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required",
      // Three pupils play at once; the windows behind would otherwise have their timers slowed.
      "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
      "--disable-backgrounding-occluded-windows"],
  });

  step = "the teacher signs up, makes a class and adds a base";
  const teacherContext = await browser.newContext({ acceptDownloads: true });
  const teacher = await teacherContext.newPage();
  pages.push(teacher);
  await teacher.goto(`${origin}/profesor?alta=${token}`);
  await teacher.fill("#form-alta input[name=nombre]", "marta");
  await teacher.fill("#form-alta input[name=clave]", "una clave de la profesora");
  await teacher.click("#form-alta button[type=submit]");
  await teacher.waitForSelector("#clases:not([hidden])");
  await teacher.fill("#form-clase input[name=nombre]", "5ºB");
  await teacher.click("#form-clase button[type=submit]");
  await teacher.click("#lista-clases button:text-is('5ºB')");
  await teacher.waitForSelector("#clase:not([hidden])");
  const code = (await teacher.textContent("#clase-codigo")).trim();
  if (!/^[A-Z]{6}$/.test(code)) throw new Error(`the class's code: "${code}"`);
  await teacher.setInputFiles("#form-bases input[name=ficheros]",
    { name: BASE + ".csv", mimeType: "text/csv", buffer: Buffer.from(SHEET) });
  await teacher.click("#form-bases button[type=submit]");
  await teacher.waitForFunction((b) => document.getElementById("bases").textContent.includes(b), BASE, { timeout: 20000 });

  step = "three pupils join and play at once";
  const [ana, bea, carlos] = [await newPupil(), await newPupil(), await newPupil()];
  let saved = null, retries = 0;
  const anaPlays = (async () => {
    // Prisoners and the figure are placed at random; a labyrinth they close off is tried once more.
    let walked = null;
    for (let attempt = 1; !walked; ++attempt) {
      await ana.goto(`${origin}/?clase=${code}`);
      await signIn(ana, "ANA");
      try {
        walked = await walkToExit(ana);
      } catch (e) {
        if (attempt === 3) throw e;
        ++retries;
        console.log(`labyrinth 1 closed off (${e.message}); once more`);
      }
    }
    let n = await answer(ana, "the board after the exit", "Escape", walked.keyWaits);
    n = await answer(ana, "the wager question", "Alt+KeyJ", n);  // answered right: ANA keeps points
    await answer(ana, "the wager's outcome", "Enter", n);
    await inPlay(ana, 2);
    saved = await ana.evaluate(() => zantiro.state());
    if (saved.score <= 0) throw new Error(`labyrinth 2 begins with ${saved.score} points`);
    n = await saveOrRestore(ana, "g", "ANAG", "ROJO");
    await waitFor(ana, "the program's end after the save", () => zantiro.ended !== null);
    await until(async () => (await classFiles(origin, code)).includes("ANAG.CCL"), "ANA's save on the server");
  })();
  const beaPlays = (async () => {
    await bea.goto(`${origin}/?clase=${code.toLowerCase()}`);
    await signIn(bea, "BEA");
    return leave(bea);
  })();
  const carlosPlays = (async () => {
    // The code typed into the page's field, as a pupil given it on the board would.
    await carlos.goto(origin + "/");
    await waitFor(carlos, "the program", () => zantiro.ready);
    await carlos.click("#results");
    await carlos.fill("#classCode", code.toLowerCase().split("").join(" "));
    await carlos.press("#classCode", "Enter");
    await carlos.waitForURL((u) => new URL(u).searchParams.has("clase"));
    await signIn(carlos, "CARLOS");
    return leave(carlos);
  })();
  const [, beaSent, carlosSent] = await Promise.all([anaPlays, beaPlays, carlosPlays]);
  for (const [who, sent] of [["BEA", beaSent], ["CARLOS", carlosSent]])
    if (sent.name !== who || sent.base !== BASE || sent.score !== 0 || sent.level !== 1 || sent.victory)
      throw new Error(`${who}'s game as sent: ${JSON.stringify(sent)}`);

  step = "ANA's save restored in another pupil's browser";
  await bea.goto(`${origin}/?clase=${code}`);
  await signIn(bea, "ANA");
  let n = await saveOrRestore(bea, "r", "ANAG", "ROJO");
  await inPlay(bea, 2);
  const restored = await bea.evaluate(() => zantiro.state());
  if (restored.score !== saved.score) throw new Error(`restored with ${restored.score} points, saved with ${saved.score}`);
  // A game restored is taken out of the saves, on the server too.
  await until(async () => !(await classFiles(origin, code)).includes("ANAG.CCL"), "the restored save erased on the server");
  const anaSent = await leave(bea);
  if (anaSent.name !== "ANA" || anaSent.score !== saved.score || anaSent.level !== 2 || anaSent.answer.puesto !== 1)
    throw new Error(`ANA's game as sent: ${JSON.stringify(anaSent)}`);

  step = "the class's ranking in a pupil's page";
  await carlos.reload();
  await waitFor(carlos, "the program", () => zantiro.ready && zantiro.graphics);
  // The page's own results sheet, made from the ranking the page read from the class.
  const pageSheet = await carlos.evaluate((b) => zantiro.results(b), BASE);
  if (!pageSheet.ok || !pageSheet.csv.includes(`;ANA;${saved.score}\n`))
    throw new Error(`the class's ranking as the pupil's page reads it: ${JSON.stringify(pageSheet)}`);

  step = "a game left by closing the page";
  // Closing the window enters the score of the game under way, in the class too.
  const dani = await newPupil();
  await dani.goto(`${origin}/?clase=${code}`);
  await signIn(dani, "DANI");
  dani.once("dialog", (d) => d.accept());
  await dani.close({ runBeforeUnload: true });
  await until(() => dani.isClosed(), "DANI's page closed");

  step = "the teacher's page shows the four games";
  await teacher.waitForFunction(() => {
    const text = document.getElementById("resultados").textContent;
    return ["ANA", "BEA", "CARLOS", "DANI"].every((n) => text.includes(n));
  }, null, { timeout: 20000 });
  const rows = await teacher.$$eval("#resultados table:last-of-type tr", (trs) => trs.slice(1).map((tr) =>
    Array.from(tr.children, (td) => td.textContent)));
  // A labyrinth 1 tried again from a reload left a game too, which entered the points ANA had
  // then (prisoners freed before she was closed off count).
  const shown = rows.map((r) => r.slice(0, 3).join(" ")).filter((r) => !/^ANA \d+ 1$/.test(r)).sort();
  const expected = [`ANA ${saved.score} 2`, "BEA 0 1", "CARLOS 0 1", "DANI 0 1"];
  if (shown.join() !== expected.join() || rows.length !== 4 + retries)
    throw new Error(`the finished games shown (${retries} tried again): ${JSON.stringify(rows)}`);

  step = "the teacher's CSV sheet";
  const [download] = await Promise.all([teacher.waitForEvent("download"), teacher.click("#resultados a:text-is('Descargar CSV')")]);
  const csv = readFileSync(await download.path(), "utf8");
  for (const line of [`;ANA;${saved.score};2;`, ";BEA;0;1;", ";CARLOS;0;1;", ";DANI;0;1;"])
    if (!csv.includes(`${BASE};`) || !csv.split("\n").some((l) => l.startsWith(BASE + ";") && l.includes(line)))
      throw new Error(`the sheet has no ${line}:\n${csv}`);

  step = "a code that names no class";
  await carlos.goto(`${origin}/?clase=ZZZZZZ`);
  await waitFor(carlos, "the notice", () => zantiro.notices().some((t) => t.includes("No se ha podido entrar en la clase ZZZZZZ")));
  if (errors.length) throw new Error(`the pages reported errors: ${errors.join("; ")}`);
  console.log(`class_page: ok (ANA saved with ${saved.score} points in labyrinth 2, restored elsewhere, ranked first)`);
} catch (e) {
  console.error(`FAIL: class_page, ${step}: ${e.message}`);
  for (const [i, p] of pages.entries()) await p.screenshot({ path: join(build, `class-fail-${i}.png`) }).catch(() => {});
  if (err) console.error("the server's last lines:\n" + err.trim().split("\n").slice(-20).join("\n"));
  process.exitCode = 1;
} finally {
  if (browser) await browser.close();
  if (server.exitCode === null) process.kill(server.pid, "SIGTERM");
  await exited;
  rmSync(data, { recursive: true, force: true });
}
