// Walks the player to the exit of the labyrinth on screen with the arrows and the diagonal keys, as a player would:
// each step along a shortest way over the grid the game holds (round walls, doors, prisoners and
// the wandering figure), looked for again after every step, so nothing placed at random stands in
// the way. A question on the way (the figure met) is answered with the game's hidden Alt+J.
import { execFileSync } from "node:child_process";
import { join, resolve } from "node:path";
import { waitFor } from "./lib.mjs";

// The grid's cell codes by name, as the game has them: the build's dump tool prints them.
let cells = null;
export function cellCodes() {
  if (!cells) {
    const out = execFileSync(join(resolve(process.argv[2]), "zdump"), ["cells"], { encoding: "utf8" });
    const code = Object.fromEntries(out.trim().split("\n").map((line) => line.split(" ")));
    const passable = new Set([code.Floor, code.ShotItem, code.Exit, code.PlayerCell, code.KeyItem, code.TimeItem]);
    // A prisoner asks a question, and so does the figure.
    cells = { code, passable, withPrisoners: new Set([...passable, code.Prisoner, code.Figure]) };
  }
  return cells;
}
// The eight steps; a diagonal one looks at its target cell only, as the game does.
export const STEPS = [[-1, 0, "ArrowUp"], [1, 0, "ArrowDown"], [0, -1, "ArrowLeft"], [0, 1, "ArrowRight"],
  [-1, -1, "Home"], [-1, 1, "PageUp"], [1, -1, "End"], [1, 1, "PageDown"]];
export const ORIGIN = [null, [0, 0], [0, 30], [0, 60], [12, 0], [12, 30], [12, 60], [24, 0], [24, 30], [24, 60]];

export function where(s) {
  const [r0, c0] = ORIGIN[s.sector];
  return [r0 + s.row, c0 + s.col];
}

// The first step of a shortest way from `from` to the exit (or to a cell of `goals`) over the cells
// `passable` lets through, or null when there is none.
export function firstStep(grid, from, passable, goals = null) {
  const { code: CELL } = cellCodes();
  const cell = (r, c) => (r >= 1 && r <= 36 && c >= 1 && c <= 90 ? grid[(r - 1) * 90 + (c - 1)] : CELL.Wall);
  const first = new Map([[from.join(), null]]);  // each cell reached: the first key of the way to it
  const queue = [from];
  while (queue.length) {
    const [r, c] = queue.shift();
    for (const [dr, dc, key] of STEPS) {
      const next = [r + dr, c + dc], k = next.join(), code = cell(...next);
      if (first.has(k) || !passable.has(code)) continue;
      const firstKey = first.get([r, c].join()) || key;
      if (goals ? goals.has(code) : code === CELL.Exit) return firstKey;
      first.set(k, firstKey);
      queue.push(next);
    }
  }
  return null;
}

// Walks until the step into the exit; gives the number of steps and the page's count of waits for
// a key before that step (the board after the exit is the next wait). A prisoner that blocks every
// way is walked into, and its question answered.
export async function walkToExit(page, ms = 120000) {
  const end = Date.now() + ms;
  const { code: CELL, passable, withPrisoners } = cellCodes();
  const throughFigure = new Set([...passable, CELL.Figure]);
  let steps = 0, stuck = 0, questions = 0;
  for (;;) {
    if (Date.now() > end) throw new Error(`the exit was not reached in ${steps} steps`);
    const s = await page.evaluate(() => zantiro.state());
    const here = where(s);
    // The figure is walked through rather than around: it wanders after the player, and a way
    // around it changes as it moves, so that the player went back and forth for minutes.
    const key = firstStep(s.grid, here, throughFigure) || firstStep(s.grid, here, withPrisoners);
    if (!key) {
      const around = [-2, -1, 0, 1, 2].map((dr) => s.grid.substr((here[0] + dr - 1) * 90 + here[1] - 4, 7)).join("/");
      throw new Error(`no way to the exit from row ${here[0]} column ${here[1]} (sector ${s.sector}, around: ${around})`);
    }
    const waits = await page.evaluate(() => zantiro.keyWaits);
    await page.keyboard.press(key);
    ++steps;
    const [dr, dc] = STEPS.find((x) => x[2] === key);
    const target = [here[0] + dr, here[1] + dc];
    if (s.grid[(target[0] - 1) * 90 + (target[1] - 1)] === CELL.Exit) return { steps, keyWaits: waits };
    // The step is done when the player stands on its cell; a question on the way waits for a key
    // and is answered; a message after it takes the next key.
    const outcome = await page.waitForFunction(([t, n, origin]) => {
      if (zantiro.keyWaits > n) return "question";
      const s = zantiro.state();
      return origin[s.sector][0] + s.row === t[0] && origin[s.sector][1] + s.col === t[1] ? "step" : false;
    }, [target, waits, ORIGIN], { timeout: 3000, polling: 20 }).then((h) => h.jsonValue(), () => "nothing");
    if (process.env.WALK_LOG) console.log(steps, key, here.join(), target.join(), outcome, s.grid[(target[0] - 1) * 90 + target[1] - 1]);
    stuck = outcome === "nothing" ? stuck + 1 : 0;
    if (outcome === "question") ++questions;
    if (stuck > 10 || questions > 20)
      throw new Error(`the player does not get from row ${here[0]} column ${here[1]} to row ${target[0]} ` +
        `column ${target[1]} (${outcome}, after ${questions} questions)`);
    // The game's hidden Alt+J takes the right answer (a prisoner is freed, the figure leaves).
    if (outcome === "question") await page.keyboard.press("Alt+KeyJ");
  }
}
