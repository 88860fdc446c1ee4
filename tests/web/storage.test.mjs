// The player's files in the browser with two tabs of the game open at once, in one browser: bases
// added in each are both kept; a game saved in one is still there when the other starts a game,
// and restored there it leaves the saves of both; two games ended at the same moment both enter
// the ranking. Then leaving the page in a labyrinth: the browser asks first, and the score is in
// the ranking afterwards.
import { browserTest, waitFor } from "./lib.mjs";
import { inPlay, quitGame, saveOrRestore, signIn, toLabyrinthTwo } from "./game.mjs";

const sheet = (title) => ["@descripcion;Repaso", "@autor;Ana", "@centro;Colegio", "@fecha;2026", "Título;Pregunta;Correcta;Incorrecta 1;Incorrecta 2;Incorrecta 3;Incorrecta 4",
  `${title};¿Cuánto es 2 más 2?;4;3;5;6;7`].join("\n") + "\n";

async function addBase(page, name) {
  return page.evaluate(async ([name, text]) => zantiro.addFiles([new File([text], name + ".csv")]),
    [name, sheet(name)]);
}
// Esc in play, "S" to the quit's question: the score goes into the ranking before the message.
async function quit(page) {
  await waitFor(page, "the ranking's message", (n) => zantiro.keyWaits > n, await quitGame(page));
}
const ranked = (page) => page.evaluate(() => zantiro.results("CIENCIAS").csv || "");

await browserTest("storage", async (t) => {
  const one = t.page, two = await t.browser.context.newPage();
  two.on("pageerror", (e) => t.errors.push("second tab: " + e.message));
  const tab2 = { page: two, step: "" };
  t.step = "two tabs open";
  await one.goto(t.server.url);
  await two.goto(t.server.url);
  for (const p of [one, two]) await waitFor(p, "the program", () => zantiro.ready && zantiro.graphics);

  t.step = "a base added in each tab";
  const first = await addBase(one, "UNO");
  if (first.added.join() !== "UNO") throw new Error(`the first tab did not add UNO: ${first.messages.join(" | ")}`);
  if ((await addBase(two, "DOS")).added.join() !== "DOS") throw new Error("the second tab did not add DOS");
  // The other tab sees each base without a reload, and a reload finds both kept.
  await waitFor(one, "DOS seen in the first tab", () => zantiro.bases().bases.includes("DOS"));
  await one.reload();
  await waitFor(one, "the program", () => zantiro.ready);
  const bases = (await one.evaluate(() => zantiro.bases())).bases;
  if (!bases.includes("UNO") || !bases.includes("DOS")) throw new Error(`after a reload the bases are ${bases.join(", ")}`);

  t.step = "a game saved in one tab while the other starts one";
  await signIn(t, "ANA");
  let n = await saveOrRestore(one, "g", "TABUNO", "AZUL");
  await waitFor(one, "the program's end after the save", () => zantiro.ended === 0);
  await two.reload();
  await signIn(tab2, "EVA");
  const files = await two.evaluate(() => Module.FS.readdir("/zantiro"));
  if (!files.includes("TABUNO.CCL")) throw new Error(`the second tab's game does not see the save: ${files.join(" ")}`);

  t.step = "the save restored in the other tab";
  n = await saveOrRestore(two, "r", "TABUNO", "AZUL");
  // A game restored leaves the saves, for the tab that saved it too; the game goes on in play.
  await waitFor(two, "the restored save erased", () => !Module.FS.readdir("/zantiro").includes("TABUNO.CCL"));
  await waitFor(one, "the restored save erased in the first tab", () => !Module.FS.readdir("/zantiro").includes("TABUNO.CCL"));
  await inPlay(two, 1);

  t.step = "two games ended at the same moment";
  // A score of points enters a ranking of the placeholders' noughts: each tab plays to labyrinth 2.
  await one.reload();
  await two.reload();
  await Promise.all([toLabyrinthTwo(t, "LUIS"), toLabyrinthTwo(tab2, "EVA")]);
  t.step = "two games ended at the same moment";
  await Promise.all([quit(one), quit(two)]);
  for (const p of [one, two]) await p.evaluate(() => zantiro.settled());
  await one.reload();
  await waitFor(one, "the program", () => zantiro.ready);
  const csv = await ranked(one);
  const missed = await Promise.all([one, two].map((p) => p.evaluate(() => Module.ztFolder.locksMissed())));
  for (const name of ["LUIS", "EVA"])
    if (!csv.includes(`;${name};`)) throw new Error(`${name} is not in the ranking (locks missed: ${missed}):\n${csv}`);
  const kept = await one.evaluate(() => Module.FS.readdir("/zantiro"));
  if (kept.includes("TABUNO.CCL") || !kept.includes("UNO.pgs") || !kept.includes("DOS.AUT"))
    throw new Error(`after the two games the folder holds ${kept.join(" ")}`);

  t.step = "leaving the page in a labyrinth";
  await two.reload();
  await toLabyrinthTwo(tab2, "MAR");
  t.step = "leaving the page in a labyrinth";
  let asked = null;
  two.once("dialog", (d) => {
    asked = d.type();
    d.accept();
  });
  await two.close({ runBeforeUnload: true });
  await new Promise((r) => { const poll = () => (two.isClosed() ? r() : setTimeout(poll, 20)); poll(); });
  if (asked !== "beforeunload") throw new Error(`leaving a labyrinth did not ask first (${asked})`);
  await one.reload();
  await waitFor(one, "the program", () => zantiro.ready);
  const after = await ranked(one);
  if (!after.includes(";MAR;")) throw new Error(`the score of the game left is not in the ranking:\n${after}`);
  console.log("two tabs kept each other's bases, save and scores; a labyrinth left entered its score");
});
