// A game in the page, played with the keyboard as a player would: the opening, the sign-in on the
// title screen, labyrinth 1 walked to its exit, the board and the wager question answered,
// labyrinth 2 begun and saved under a name and a password (the program ends); then the page
// reloaded, where the saved game is still kept in the browser's storage, restored into labyrinth 2
// with the score it had, and left with Esc: after one more reload the base's ranking holds it, and
// the class results downloaded from the page list it.
import { readFileSync } from "node:fs";
import { browserTest, waitFor } from "./lib.mjs";
import { answer, inPlay, keyWaits, saveOrRestore, signIn } from "./game.mjs";
import { walkToExit } from "./walk.mjs";

await browserTest("play", async (t) => {
  const { page } = t;
  // Prisoners and the figure are placed at random; a labyrinth they close off is tried once more.
  let walked = null;
  for (let attempt = 1; !walked; ++attempt) {
    await page.goto(t.server.url);
    await signIn(t, "ANA");
    t.step = "the walk through labyrinth 1";
    try {
      walked = await walkToExit(page);
    } catch (e) {
      if (attempt === 3) throw e;
      console.log(`labyrinth 1 closed off (${e.message}); once more`);
    }
  }

  t.step = "the exit: the board, the wager question";
  let n = await answer(page, "the board after the exit", "Escape", walked.keyWaits);
  n = await answer(page, "the wager question", "1", n);
  await answer(page, "the wager's outcome", "Enter", n);
  await inPlay(page, 2);
  const saved = await page.evaluate(() => zantiro.state());
  if (saved.score === 0) throw new Error("labyrinth 2 begins with no score");

  t.step = "saving the game";
  n = await saveOrRestore(page, "g", "CLASE1", "ROJO");
  await waitFor(page, "the program's end after the save", () => zantiro.ended !== null);
  await waitFor(page, "the files stored in the browser", () => !zantiro.storing && zantiro.stores > 0);
  if ((await page.evaluate(() => zantiro.ended)) !== 0) throw new Error("the program did not end with code 0");

  t.step = "the page reloaded";
  await page.reload();
  await waitFor(page, "the program", () => zantiro.ready);
  const files = await page.evaluate(() => Module.FS.readdir("/zantiro"));
  if (!files.includes("CLASE1.CCL")) throw new Error(`the saved game is not kept: ${files.join(" ")}`);
  await signIn(t, "ANA");

  t.step = "restoring the game";
  n = await saveOrRestore(page, "r", "CLASE1", "ROJO");
  await inPlay(page, 2);
  const restored = await page.evaluate(() => zantiro.state());
  if (restored.score !== saved.score) throw new Error(`restored with ${restored.score} points, saved with ${saved.score}`);
  await waitFor(page, "the saved game's file erased and stored", () =>
    !Module.FS.readdir("/zantiro").includes("CLASE1.CCL") && !zantiro.storing);

  t.step = "leaving with the score in the ranking";
  n = await keyWaits(page);
  await page.keyboard.press("Escape");
  n = await answer(page, "the quit's question", "s", n);
  await answer(page, "the ranking's message", "Enter", n);
  await waitFor(page, "the program's end", () => zantiro.ended !== null);
  await waitFor(page, "the ranking stored in the browser", () => !zantiro.storing);

  t.step = "the ranking after a reload";
  await page.reload();
  await waitFor(page, "the program", () => zantiro.ready);
  // The download button gives the teacher's tool's sheet of the base's results.
  await page.click("#results");
  await page.selectOption("#resultsBase", "CIENCIAS");
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#download")]);
  const csv = readFileSync(await download.path(), "utf8");
  if (download.suggestedFilename() !== "CIENCIAS-resultados.csv" || !csv.includes(`;ANA;${saved.score}\n`))
    throw new Error(`the results of CIENCIAS after the reload (${download.suggestedFilename()}): ${csv}`);
  console.log(`labyrinth 1 in ${walked.steps} steps; saved and restored in labyrinth 2 with ${saved.score} points, ` +
    "which the ranking kept through a reload and the results sheet lists");
});
