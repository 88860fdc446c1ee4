// The steps of a game in the page that several browser tests take: answering the game's waits
// for a key, the sign-in from the page's loading to labyrinth 1, the in-play loop running.
import { pressUntil, waitFor } from "./lib.mjs";

export const keyWaits = (page) => page.evaluate(() => zantiro.keyWaits);
// Presses `key` once the game waits for a key anew, then waits until it waits for the next one.
export async function answer(page, what, key, n) {
  await waitFor(page, what, (n) => zantiro.keyWaits > n, n);
  const now = await keyWaits(page);
  if (key.length > 1 && !key.startsWith("Arrow") && !key.includes("+") && !["Enter", "Escape"].includes(key)) await page.keyboard.type(key);
  else await page.keyboard.press(key);
  return now;
}

// "g" (save) or "r" (restore) in play, "S" to its question, then the saved game's name and its
// password, each ended with Enter; gives the count of key waits at the password's.
export async function saveOrRestore(page, key, name, password) {
  let n = await keyWaits(page);
  await page.keyboard.press(key);
  n = await answer(page, key === "g" ? "the save's question" : "the restore's question", "s", n);
  n = await answer(page, "the name of the saved game", name, n);
  await page.keyboard.press("Enter");
  n = await answer(page, "the password", password, n);
  await page.keyboard.press("Enter");
  return n;
}

// Esc in play and "S" to the quit's question; gives the count of key waits before the next wait
// (the ranking's message). A figure that reached the player while the test waited may be asking
// its question (the game's hidden Alt+J answers it right) or showing the message after it (a key
// passes it); Esc is pressed once the game is back in play.
export async function quitGame(page, ms = 60000) {
  const end = Date.now() + ms;
  for (;;) {
    const now = await page.evaluate(() => ({ what: ztKeys.reading().what, waiting: zantiro.waitingForKey, n: zantiro.keyWaits }));
    if (now.what === "yesno") {
      await page.keyboard.type("s");
      return now.n;
    }
    if (Date.now() > end) throw new Error(`the quit's question was not asked (the game reads ${now.what})`);
    await page.keyboard.press(now.what === "choice" ? "Alt+KeyJ" : now.waiting ? "Enter" : "Escape");
    await page.waitForFunction(([n, what]) => zantiro.keyWaits > n || ztKeys.reading().what !== what,
      [now.n, now.what], { timeout: 3000, polling: 20 }).catch(() => {});
  }
}

// Until the in-play loop of labyrinth `level` runs: its count of passes moves.
export async function inPlay(page, level) {
  await waitFor(page, `labyrinth ${level}`, (l) => zantiro.state().level === l, level);
  const passes = await page.evaluate(() => zantiro.state().passes);
  await waitFor(page, `labyrinth ${level} in play`, ([l, p]) => zantiro.state().level === l && zantiro.state().passes !== p,
    [level, passes]);
}

// From loading the page to the first pass of the in-play loop in labyrinth 1, signed in as `name`
// with the first base, or with `base` typed into the base picker's field. `t` holds the page and
// the step a failure names.
export async function signIn(t, name, base = null) {
  const { page } = t;
  t.step = "the opening";
  await waitFor(page, "the first picture", () => zantiro.graphics && zantiro.frames > 0);
  // Enter ends each opening picture; the title screen then builds the sprites.
  await pressUntil(page, "the title screen", () => zantiro.state().sprites, "Enter");
  t.step = "the title screen";
  let n = await keyWaits(page);
  await page.keyboard.press("Space");  // no pauses
  if (base) {
    // The picker's field holds the highlighted name, which Backspace takes away.
    await waitFor(page, "the list of bases", (n) => zantiro.keyWaits > n, n);
    for (let i = 0; i < 10; ++i) await page.keyboard.press("Backspace");
    await page.keyboard.type(base);
    await page.keyboard.press("Enter");
    await waitFor(page, "the base chosen", (b) => zantiro.state().base === b, base);
    n = await keyWaits(page);
  } else {
    n = await answer(page, "the list of bases", "Enter", n);
  }
  n = await answer(page, "the name", name, n);
  await page.keyboard.press("Enter");
  n = await answer(page, "the instructions' question", "n", n);
  await answer(page, "the credits", "Enter", n);
  await inPlay(page, 1);
  const s = await page.evaluate(() => zantiro.state());
  if (s.player !== name || s.base !== (base || "CIENCIAS")) throw new Error(`signed in as "${s.player}" with ${s.base}`);
}


// From the sign-in to labyrinth 2 with points: labyrinth 1 walked to its exit, the board and the
// wager question answered. A labyrinth that the figure or the prisoners close off is tried again
// from a reload, up to three times.
export async function toLabyrinthTwo(t, name) {
  const { walkToExit } = await import("./walk.mjs");
  for (let attempt = 1; ; ++attempt) {
    await signIn(t, name);
    let walked;
    try {
      walked = await walkToExit(t.page);
    } catch (e) {
      if (attempt === 3) throw e;
      await t.page.reload();
      continue;
    }
    let n = await answer(t.page, "the board after the exit", "Escape", walked.keyWaits);
    // The wager answered right (the game's hidden Alt+J): a wager lost may leave no points, and a
    // score of none enters no ranking.
    n = await answer(t.page, "the wager question", "Alt+KeyJ", n);
    await answer(t.page, "the wager's outcome", "Enter", n);
    await inPlay(t.page, 2);
    return;
  }
}
