// A teacher's bases in the page: a sheet dropped on the page becomes a base (and a base ready
// made, .pgs with its .AUT, chosen with the button), kept in the browser's storage through a
// reload and listed beside the shipped ones, where the title screen chooses it; a sheet with a mistake gets the teacher's tool's
// message naming its line, and nothing is added; a base no one played has no results to download.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { browserTest, pressUntil, waitFor } from "./lib.mjs";

const SHEET = [
  "@descripcion;Repaso de la clase", "@autor;Ana Núñez", "@centro;Colegio Ártico", "@fecha;marzo de 2026",
  "Título;Pregunta;Correcta;Incorrecta 1;Incorrecta 2;Incorrecta 3;Incorrecta 4",
  "RÍOS;¿Cuál es el río más largo de España?;El Tajo;El Ebro;El Duero;El Guadalquivir;El Miño",
  "SUMAS;¿Cuánto es 7 más 8?;15;14;16;13;17",
].join("\n") + "\n";

// Drops `files` ({name, text or bytes}) on the page as a file manager would.
async function drop(page, files) {
  const data = await page.evaluateHandle((files) => {
    const dt = new DataTransfer();
    for (const f of files) dt.items.add(new File([f.text ?? new Uint8Array(f.bytes)], f.name));
    return dt;
  }, files.map((f) => ({ name: f.name, text: f.text, bytes: f.bytes && Array.from(f.bytes) })));
  await page.dispatchEvent("#screen", "dragover", { dataTransfer: data });
  await page.dispatchEvent("#screen", "drop", { dataTransfer: data });
}
const messages = (page) => page.$$eval("#addMessages li", (lis) => lis.map((li) => li.textContent));

await browserTest("bases", async (t) => {
  const { page } = t;
  await page.goto(t.server.url);
  await waitFor(page, "the program", () => zantiro.ready && zantiro.graphics);

  t.step = "a sheet with a mistake";
  const bad = SHEET.replace(";15;14;", ";15;;");
  await drop(page, [{ name: "REPASO.csv", text: bad }]);
  await waitFor(page, "the dialog's messages", () => document.querySelectorAll("#addMessages li").length > 0);
  const refused = await messages(page);
  if (!(await page.$eval("#addDialog", (d) => d.open))) throw new Error("a drop on the page does not open the dialog");
  if (!refused.some((m) => m.startsWith("REPASO.csv:7")))
    throw new Error(`the bad sheet's message does not name its line 7: ${refused.join(" | ")}`);
  if ((await page.evaluate(() => zantiro.bases().bases)).includes("REPASO")) throw new Error("the bad sheet became a base");
  await page.locator("#addDialog").screenshot({ path: join(t.build, "web-add-base-error.png") });

  t.step = "the sheet mended";
  await drop(page, [{ name: "REPASO.csv", text: SHEET }]);
  await waitFor(page, "the base added", () => zantiro.bases().bases.includes("REPASO"));
  const added = await messages(page);
  if (!added.some((m) => m.includes("REPASO.pgs: 2 preguntas"))) throw new Error(`no count of questions: ${added.join(" | ")}`);

  t.step = "the template offered for download";
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#template")]);
  const template = readFileSync(await download.path(), "utf8");
  if (download.suggestedFilename() !== "plantilla.csv" || !/Pregunta/.test(template))
    throw new Error(`the dialog's template is not the sheet: ${download.suggestedFilename()} ${template.slice(0, 80)}`);

  t.step = "a base ready made, with the button";
  await page.click("#addDialog button[value=close]");
  const pgs = readFileSync(join(t.build, "web-data", "HISTORIA.pgs"));
  const aut = readFileSync(join(t.build, "web-data", "HISTORIA.AUT"));
  await page.click("#add");
  await page.setInputFiles("#files", [
    { name: "HIST2.pgs", mimeType: "application/octet-stream", buffer: pgs },
    { name: "hist2.aut", mimeType: "application/octet-stream", buffer: aut },
  ]);
  await waitFor(page, "the ready-made base added", () => zantiro.bases().bases.includes("HIST2"));
  await page.locator("#addDialog").screenshot({ path: join(t.build, "web-add-base.png") });
  t.step = "a shipped base's name";
  await page.setInputFiles("#files", [{ name: "Ciencias.csv", mimeType: "text/csv", buffer: Buffer.from(SHEET) }]);
  await waitFor(page, "the refusal", () => [...document.querySelectorAll("#addMessages li")].some((li) => li.textContent.includes("ya trae")));
  await page.click("#addDialog button[value=close]");

  t.step = "the bases after a reload";
  await waitFor(page, "the files stored in the browser", () => !zantiro.storing && zantiro.stores > 0);
  await page.reload();
  await waitFor(page, "the program", () => zantiro.ready);
  const { bases } = await page.evaluate(() => zantiro.bases());
  for (const name of ["CIENCIAS", "GEOGRAFI", "HIST2", "HISTORIA", "REPASO"])
    if (!bases.includes(name)) throw new Error(`after the reload the bases are ${bases.join(", ")}: no ${name}`);
  // The game finds them as it finds the shipped ones: by the wildcard, in its own folder.
  const found = await page.evaluate(() => Module.FS.readdir("/zantiro").filter((n) => /\.(pgs|aut)$/i.test(n)).sort());
  if (!found.includes("REPASO.pgs") || !found.includes("REPASO.AUT") || !found.includes("HIST2.AUT"))
    throw new Error(`the game's folder holds ${found.join(" ")}`);

  t.step = "the added base in the title screen's list";
  await pressUntil(page, "the title screen", () => zantiro.state().sprites, "Enter");
  let n = await page.evaluate(() => zantiro.keyWaits);
  await page.keyboard.press("Space");
  await waitFor(page, "the list of bases", (n) => zantiro.keyWaits > n, n);
  await page.screenshot({ path: join(t.build, "web-bases-listed.png") });
  n = await page.evaluate(() => zantiro.keyWaits);
  for (let i = 0; i < 8; ++i) await page.keyboard.press("Backspace");
  await page.keyboard.type("REPASO");
  await page.keyboard.press("Enter");
  await waitFor(page, "REPASO chosen", () => zantiro.state().base === "REPASO");

  t.step = "the class results of a base no one played";
  await page.click("#results");
  await page.selectOption("#resultsBase", "GEOGRAFI");
  await page.click("#download");
  await waitFor(page, "the message of a base without results", () => document.getElementById("resultsMessage").textContent.length > 0);
  const none = await page.textContent("#resultsMessage");
  if (!none.includes("no hay clasificación")) throw new Error(`a base no one played: ${none}`);
  console.log(`a bad sheet refused at its line, REPASO and HIST2 added, kept and listed`);
});
