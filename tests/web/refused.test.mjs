// When the browser does not keep what the game writes, the page says so and reports nothing as
// done: a base over the size the game can use is refused with its size; with the site's storage
// made small, a base that does not fit is not added and a reload does not find it; with the
// site's data cleared during a game, saving it fails as a save on a failing disk fails (the game
// goes on), and the bar above the game says why.
import { browserTest, waitFor } from "./lib.mjs";
import { saveOrRestore, signIn } from "./game.mjs";

const credits = ["@descripcion;Repaso", "@autor;Ana", "@centro;Colegio", "@fecha;2026",
  "Título;Pregunta;Correcta;Incorrecta 1;Incorrecta 2;Incorrecta 3;Incorrecta 4"];
// A sheet of `count` questions, each of `pad` letters' length.
const sheet = (count, pad = 1) => credits.concat(Array.from({ length: count },
  (_, i) => `T${i};¿${"x".repeat(pad)} ${i}?;1;2;3;4;5`)).join("\n") + "\n";
const add = (page, name, text) => page.evaluate(([name, text]) => zantiro.addFiles([new File([text], name)]), [name, text]);

await browserTest("refused", async (t) => {
  const { page } = t;
  await page.goto(t.server.url);
  await waitFor(page, "the program", () => zantiro.ready && zantiro.graphics);
  const origin = new URL(t.server.url).origin;
  const cdp = await t.browser.context.newCDPSession(page);

  t.step = "a base larger than the game can use";
  const huge = await add(page, "ENORME.csv", sheet(20000, 150));
  if (huge.ok || huge.added.length || !huge.messages.some((m) => /^ENORME\.csv: ocupa \d+,\d MB/.test(m)))
    throw new Error(`a sheet of 3 MB and more: ${JSON.stringify(huge).slice(0, 600)}`);

  t.step = "a base that does not fit in the storage";
  await cdp.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: 200 * 1024 });
  const big = await add(page, "GRANDE.csv", sheet(1500, 20));
  if (big.ok || big.added.length || !big.messages.some((m) => m.startsWith("GRANDE: no se ha podido guardar")))
    throw new Error(`a base over the quota: ${JSON.stringify(big).slice(0, 600)}`);
  if ((await page.evaluate(() => zantiro.bases().bases)).includes("GRANDE")) throw new Error("the base refused is listed");
  await waitFor(page, "the notice above the game", () => zantiro.notices().some((n) => n.includes("la base GRANDE") && n.includes("lleno")));
  // With room again, the next base is added and kept, and the refused one stays out.
  await cdp.send("Storage.overrideQuotaForOrigin", { origin });
  const small = await add(page, "PEQUE.csv", sheet(2));
  if (!small.ok || small.added.join() !== "PEQUE") throw new Error(`a small base after the refused one: ${JSON.stringify(small)}`);
  await page.reload();
  await waitFor(page, "the program", () => zantiro.ready);
  const kept = (await page.evaluate(() => zantiro.bases())).bases;
  if (kept.includes("GRANDE") || !kept.includes("PEQUE")) throw new Error(`after a reload the bases are ${kept.join(", ")}`);

  t.step = "the site's data cleared during a game";
  await signIn(t, "ANA");
  await cdp.send("Storage.clearDataForOrigin", { origin, storageTypes: "indexeddb" });
  await waitFor(page, "the notice of the data cleared", () => zantiro.notices().some((n) => n.includes("Se han borrado los datos")));
  let n = await saveOrRestore(page, "g", "PERDIDA", "ROJO");
  // The save's failure is the game's message, which waits for a key; the program goes on.
  await waitFor(page, "the save's failure", (n) => zantiro.keyWaits > n, n);
  if ((await page.evaluate(() => zantiro.ended)) !== null) throw new Error("the program ended as after a save that was kept");
  await cdp.detach();
  console.log("a base too large, a base over the quota and a save after the data was cleared: each refused and said");
});
