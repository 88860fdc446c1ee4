// labcheck: checks the labyrinth maps of assets/labyrinths/ before they go into ZT.LAB, prints the
// figures of each one, and can write the shortest way through one of them as a key script.
//
//   labcheck [--script N OUT] FILE...
//
// A map is read exactly as the data builder reads it (36 lines of 90 cell codes '0' to '9' after
// optional comment lines that start with '#', one start, at least one exit), and a map the builder
// refuses is reported with the builder's own words. Each map that passes gets one line of figures
// on standard output; every broken rule is reported on standard error as "FILE: rule: detail", and
// the exit code is then 1 (2 for a wrong command line).
// With --script N OUT the way through the N-th FILE given (counted from 1, so with lab*.txt it is
// the labyrinth number) is written to OUT as a key script for the game's --script option.
//
// How the player moves, as the game does it (and as the search below copies it):
// - A step goes to one of the eight neighbours, and only the target cell is looked at. A diagonal
//   step therefore slips between two walls that touch only at their corners: a wall keeps the
//   player out only if its cells join side by side.
// - Walking into a door asks a question and the player stays put; only after a right answer (the
//   door is floor then) does the next press walk in. Walking into the exit ends the labyrinth, the
//   player never stands on it. Items are taken by walking onto them.
// - A step over the left or top edge of the sector on screen (also a diagonal one through a corner
//   at that side) finds nothing when it looks at its target: only a wall stops it there, and
//   anything else in the entry cell (a door, an item, the exit) is walked over and overwritten by
//   the player. Steps over the right or bottom edge look at the entry cell as usual. So a door, an
//   item or the exit in the last row or column of a sector that can be entered that way is a hole
//   in the labyrinth, and the checker refuses it.
// - The outer edge of the labyrinth stops every step.

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <queue>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "formats/grid.h"
#include "world/sectors.h"
#include "zbuild/labyrinths.h"
#include "zbuild/text_lines.h"
#include "zbuild/wording.h"

namespace {

using zt::CellCode;
using zt::Grid;
using zt::kGridCols;
using zt::kGridRows;
using zt::kSectorCols;
using zt::kSectorRows;

// Time. The time bar holds 140 units and loses 3 of them every 4 seconds of play, so a labyrinth is
// over at the 47th loss, after 188 s. A time supply gives 20 units back (we count it whole: it is
// taken after the first 20 units have gone), a shot costs 20.
constexpr int kTimeUnits = 140;
constexpr int kUnitsPerLoss = 3;
constexpr int kSecondsPerLoss = 4;
constexpr int kUnitsPerTimeItem = 20;
constexpr int kUnitsPerShot = 20;

// Walking speed. A step's own animation takes 70 ms (a 10 ms click and two walking images of 30 ms
// each), which would allow 14 steps a second; a player who knows the way still looks at every new
// sector and changes keys at every turn, so we reckon with 3 steps a second. Each door on the way
// gets 10 s for the question (the game stops the clock while it asks, so this is pure margin), and
// the whole way must take at most two thirds of the labyrinth's time, leaving the rest for
// searching, wrong turns and the wandering figure.
constexpr double kStepsPerSecond = 3.0;
constexpr int kSecondsPerDoor = 10;
constexpr int kMarginNumerator = 2;
constexpr int kMarginDenominator = 3;

// Key script timing (ms). A step needs 70 ms, and the idle player's blink (150 ms) may come first
// in the pass that read the key; the step then throws away a key that came meanwhile, so the next
// key waits 250 ms after the last was read. Taking a key or a shot adds a 180 ms tone.
// Every step but the one into the exit is followed by three Alt+J, 10 ms apart, which the game
// ignores in play, and three more come before the first step. A question answers to them: at a
// door (asked at once), the first Alt+J is the right answer and the second the key after
// "Correcto"; the door then opens before the third is read. The wandering figure asks when it
// meets the player, either when the player walks into it (the step is made then) or when it walks
// into the player, and then only after forty beeps of 10 ms, which a key that came meanwhile does
// not outlast; the two Alt+J after it answer and go on. Only a figure that walks into the player
// in the 30 ms in which the three are read leaves the question too few of them: it takes the next
// step's key, and that walk goes astray (so a walk is best tried again at another pace).
constexpr int kStepWaitMs = 250;
constexpr int kItemWaitMs = kStepWaitMs + 180;
constexpr int kGuardKeys = 3;
constexpr int kGuardWaitMs = 10;

// Steps 0..7 in the order of the game's directions: up, up-right, right, down-right, down,
// down-left, left, up-left; with the key that takes each.
struct Move {
    int dr;
    int dc;
    const char* key;
};
constexpr std::array<Move, 8> kMoves = {{
    {-1, 0, "Up"},
    {-1, 1, "PgUp"},
    {0, 1, "Right"},
    {1, 1, "PgDn"},
    {1, 0, "Down"},
    {1, -1, "End"},
    {0, -1, "Left"},
    {-1, -1, "Home"},
}};

// A place in the grid; here rows and columns count from 0.
struct Cell {
    int r = 0;
    int c = 0;
};

constexpr int kCells = kGridRows * kGridCols;

bool InGrid(int r, int c) { return r >= 0 && r < kGridRows && c >= 0 && c < kGridCols; }

CellCode Code(const Grid& g, int r, int c) { return zt::GridCell(g, r + 1, c + 1); }

// A step over the left or top edge of the sector the player is in, whose target the game does not
// look at (see the top of the file).
bool UnseenStep(const Cell& from, const Move& m) {
    return (from.r % kSectorRows == 0 && m.dr < 0) || (from.c % kSectorCols == 0 && m.dc < 0);
}

bool IsDoor(CellCode code) { return code == zt::OneTryDoor || code == zt::RetryDoor; }
bool IsItem(CellCode code) { return code == zt::ShotItem || code == zt::KeyItem || code == zt::TimeItem; }

// Cells the player can end a step on (a door once it is open).
bool Standable(CellCode code) {
    return code == zt::Floor || code == zt::PlayerCell || IsItem(code) || IsDoor(code);
}

const char* CodeName(CellCode code) {
    switch (code) {
        case zt::Floor: return "floor";
        case zt::Wall: return "wall";
        case zt::ShotItem: return "shot supply";
        case zt::Exit: return "exit";
        case zt::OneTryDoor: return "one-try door";
        case zt::PlayerCell: return "start";
        case zt::KeyItem: return "key";
        case zt::TimeItem: return "time supply";
        case zt::RetryDoor: return "retry door";
        case zt::QuietWall: return "quiet wall";
        default: return "?";
    }
}

// "1 wall", "2 walls".
std::string Counted(int n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string Where(const Cell& cell) {
    return "row " + std::to_string(cell.r + 1) + " column " + std::to_string(cell.c + 1);
}

// What the search may pass.
enum class Doors {
    Open,        // every door opens (right answers)
    OneTryShut,  // every one-try door has turned to wall (wrong answers); retry doors open in the end
    None,        // no door and no item: floor only (the way a key script can walk blindly)
};

struct Rules {
    Doors doors = Doors::Open;
    bool blast = false;  // walls may be shot away (each costs one shot)
};

enum class StepKind { Blocked, Walk, Door, Goal, Blast };

StepKind Classify(const Grid& g, const Cell& from, const Move& m, const Rules& rules) {
    const int r = from.r + m.dr;
    const int c = from.c + m.dc;
    if (!InGrid(r, c)) return StepKind::Blocked;
    const CellCode code = Code(g, r, c);
    const bool unseen = UnseenStep(from, m);
    if (code == zt::QuietWall) return StepKind::Blocked;
    if (code == zt::Wall || (code == zt::OneTryDoor && rules.doors == Doors::OneTryShut)) {
        // A shot flies straight only, and one fired over the left or top edge of the sector ends
        // at the edge without touching anything.
        const bool straight = m.dr == 0 || m.dc == 0;
        return rules.blast && straight && !unseen ? StepKind::Blast : StepKind::Blocked;
    }
    if (unseen) {
        if (rules.doors == Doors::None && code != zt::Floor) return StepKind::Blocked;
        return StepKind::Walk;  // walked over, whatever it holds
    }
    if (code == zt::Exit) return StepKind::Goal;
    if (IsDoor(code)) return rules.doors == Doors::None ? StepKind::Blocked : StepKind::Door;
    if (IsItem(code) && rules.doors == Doors::None) return StepKind::Blocked;
    return StepKind::Walk;
}

// Result of a search from the start: the cheapest way to an exit (fewest shots, then fewest steps)
// and every cell reached without a shot.
struct Route {
    bool found = false;
    int steps = 0;   // key presses that move, the last one into the exit (a door's extra press not counted)
    int blasts = 0;  // walls shot away on the way
    std::vector<Cell> path;  // start ... exit
    std::vector<bool> reached;  // kCells, reached without any shot
};

Route Search(const Grid& g, const Cell& start, const Rules& rules) {
    using Cost = std::pair<int, int>;  // (shots, steps)
    constexpr Cost kUnreached{INT_MAX, INT_MAX};
    std::vector<Cost> cost(kCells, kUnreached);
    std::vector<int> prev(kCells, -1);
    using Entry = std::tuple<int, int, int>;  // shots, steps, cell index
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    const int startIndex = start.r * kGridCols + start.c;
    cost[startIndex] = {0, 0};
    open.emplace(0, 0, startIndex);
    Route route;
    route.reached.assign(kCells, false);
    int goal = -1;
    while (!open.empty()) {
        const auto [shots, steps, index] = open.top();
        open.pop();
        if (cost[index] != Cost{shots, steps}) continue;
        const Cell here{index / kGridCols, index % kGridCols};
        if (shots == 0) route.reached[index] = true;
        if (Code(g, here.r, here.c) == zt::Exit && index != startIndex) {
            if (goal < 0) goal = index;  // the first exit taken off the queue is the cheapest
            continue;                    // nobody stands on the exit
        }
        for (const Move& m : kMoves) {
            const StepKind kind = Classify(g, here, m, rules);
            if (kind == StepKind::Blocked) continue;
            const int next = (here.r + m.dr) * kGridCols + here.c + m.dc;
            const Cost c{shots + (kind == StepKind::Blast ? 1 : 0), steps + 1};
            if (kind == StepKind::Walk && Code(g, here.r + m.dr, here.c + m.dc) == zt::Exit) {
                // An exit walked over from the neighbouring sector is gone: it is floor from then on.
                // Such exits are refused anyway (see UnseenEntries); here it is simply not a goal.
                continue;
            }
            if (c < cost[next]) {
                cost[next] = c;
                prev[next] = index;
                open.emplace(c.first, c.second, next);
            }
        }
    }
    if (goal < 0) return route;
    route.found = true;
    route.blasts = cost[goal].first;
    route.steps = cost[goal].second;
    for (int i = goal; i >= 0; i = prev[i]) route.path.push_back({i / kGridCols, i % kGridCols});
    std::reverse(route.path.begin(), route.path.end());
    return route;
}

int MoveIndex(const Cell& from, const Cell& to) {
    for (int i = 0; i < 8; ++i) {
        if (from.r + kMoves[i].dr == to.r && from.c + kMoves[i].dc == to.c) return i;
    }
    return -1;
}

struct PathCounts {
    int oneTryDoors = 0;
    int retryDoors = 0;
    int items = 0;
};

PathCounts CountOnPath(const Grid& g, const Route& route) {
    PathCounts counts;
    for (size_t i = 1; i < route.path.size(); ++i) {
        const Cell& from = route.path[i - 1];
        const Cell& to = route.path[i];
        if (UnseenStep(from, kMoves[MoveIndex(from, to)])) continue;
        const CellCode code = Code(g, to.r, to.c);
        if (code == zt::OneTryDoor) ++counts.oneTryDoors;
        if (code == zt::RetryDoor) ++counts.retryDoors;
        if (IsItem(code)) ++counts.items;
    }
    return counts;
}

// Seconds of play the labyrinth gives with `timeItems` time supplies taken.
int TimeBarSeconds(int timeItems) {
    const int units = kTimeUnits + kUnitsPerTimeItem * timeItems;
    const int losses = (units + kUnitsPerLoss - 1) / kUnitsPerLoss;
    return losses * kSecondsPerLoss;
}

int WalkSeconds(int steps, int doors) {
    return static_cast<int>(std::ceil(steps / kStepsPerSecond)) + kSecondsPerDoor * doors;
}

struct Labyrinth {
    std::string file;
    Grid grid;
    Cell start;
};

std::vector<Cell> Find(const Grid& g, CellCode code) {
    std::vector<Cell> cells;
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridCols; ++c)
            if (Code(g, r, c) == code) cells.push_back({r, c});
    return cells;
}

int Count(const Grid& g, CellCode code) { return static_cast<int>(Find(g, code).size()); }

int CountReached(const Grid& g, const Route& route, CellCode code) {
    int n = 0;
    for (const Cell& cell : Find(g, code))
        if (route.reached[cell.r * kGridCols + cell.c]) ++n;
    return n;
}

// No prisoner is put on the seam rows and columns.
bool OnSeamLine(int r, int c) { return zt::IsSeamRow(r + 1) || zt::IsSeamCol(c + 1); }

// Doors, items and exits that a step from the neighbouring sector walks over unseen.
std::vector<std::string> UnseenEntries(const Grid& g) {
    std::vector<std::string> found;
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridCols; ++c) {
            const CellCode code = Code(g, r, c);
            if (!IsDoor(code) && !IsItem(code) && code != zt::Exit) continue;
            for (const Move& m : kMoves) {
                const Cell from{r - m.dr, c - m.dc};
                if (!InGrid(from.r, from.c) || !Standable(Code(g, from.r, from.c))) continue;
                if (!UnseenStep(from, m)) continue;
                found.push_back(std::string("the ") + CodeName(code) + " at " + Where({r, c}) +
                                " is walked over unseen from " + Where(from) +
                                " in the neighbouring sector (the game does not look at a cell "
                                "entered over a sector's left or top edge)");
                break;
            }
        }
    }
    return found;
}

// The broken rules of one map, reported as they are found.
struct Failures {
    std::string file;
    bool ok = true;
    void Add(const std::string& rule, const std::string& detail) {
        std::cerr << file << ": " << rule << ": " << detail << "\n";
        ok = false;
    }
};

// Reads a map as the data builder does; false, after naming every problem in the builder's words,
// when the builder would refuse it.
bool ReadLabyrinth(const std::string& file, Labyrinth& lab) {
    lab.file = file;
    std::vector<std::string> lines;
    zt::zbuild::Problems problems;
    std::optional<Grid> grid;
    if (!zt::zbuild::ReadAssetLines(file, lines)) problems.Add(file, zt::zbuild::ProblemKind::CannotBeRead);
    else grid = zt::zbuild::ParseLabyrinth(file, lines, problems);
    for (const zt::zbuild::Problem& p : problems.found) std::cerr << zt::zbuild::ProblemMessage(p) << "\n";
    if (!grid) return false;
    lab.grid = *grid;
    lab.start = Find(lab.grid, zt::PlayerCell).front();  // the builder has checked there is exactly one
    return true;
}

// Room for what the game places by itself: no door, item or exit walked over unseen at a sector
// edge, a floor cell for each prisoner, and a free cell for the wandering figure in every sector.
void CheckRoom(const Grid& g, Failures& fail) {
    for (const std::string& hole : UnseenEntries(g)) fail.Add("sector edge", hole);

    int floorOffSeams = 0;
    for (const Cell& cell : Find(g, zt::Floor)) floorOffSeams += OnSeamLine(cell.r, cell.c) ? 0 : 1;
    if (floorOffSeams < 8)
        fail.Add("prisoners", "only " + std::to_string(floorOffSeams) +
                                  " floor cells off the seam lines; up to 8 prisoners need one each");

    for (int s = 1; s <= 9; ++s) {
        const zt::SectorRect& rect = zt::SectorTable[s];
        bool free = false;
        for (int r = rect.rowMin; r < rect.rowMax && !free; ++r)  // rows 1 to 11 of the sector
            for (int c = rect.colMin; c <= rect.colMax && !free; ++c) {
                const CellCode code = zt::GridCell(g, r, c);
                free = code == zt::Floor || code == zt::PlayerCell;
            }
        if (!free)
            fail.Add("wandering figure",
                     "sector " + std::to_string(s) + " has no floor in its rows 1 to 11 for the figure");
    }
}

// Wrong answers: every one-try door turns to wall. Either there is another way round, or the
// player can shoot through. The shooting model is kept simple: the walls to shoot are those of
// the way that needs fewest shots (a shot blows up the wall next to the player, straight ahead;
// quiet walls do not break), and the shots to do it are the shot supplies that can be reached
// from the start before anything is shot. Gives the fallback for the figures line.
std::string CheckWrongAnswers(const Labyrinth& lab, Failures& fail) {
    const Grid& g = lab.grid;
    const Route shut = Search(g, lab.start, {Doors::OneTryShut, false});
    if (shut.found) return "way round " + std::to_string(shut.steps) + " steps";
    const Route blasting = Search(g, lab.start, {Doors::OneTryShut, true});
    const int shotsAtHand = CountReached(g, shut, zt::ShotItem);
    if (!blasting.found) {
        fail.Add("wrong answers",
                 "with every one-try door turned to wall the exit cannot be reached, not even by "
                 "shooting (quiet walls are in the way)");
        return {};
    }
    if (blasting.blasts > shotsAtHand) {
        fail.Add("wrong answers", "with every one-try door turned to wall the exit needs " +
                                      Counted(blasting.blasts, "wall", "walls") + " shot, but only " +
                                      Counted(shotsAtHand, "shot supply", "shot supplies") +
                                      " can be reached from the start");
    }
    return "shoot " + Counted(blasting.blasts, "wall", "walls") + " (" + Counted(shotsAtHand, "shot", "shots") +
           " at hand), " + std::to_string(blasting.steps) + " steps, time -" +
           std::to_string(blasting.blasts * kUnitsPerShot) + " units";
}

// The way through at walking speed, against the time bar with the time supplies on reach.
struct Timing {
    int walk = 0;        // seconds for the shortest way, doors included
    int barSeconds = 0;  // seconds the time bar gives
    int doors = 0;       // doors on the way
};

Timing CheckTime(const Grid& g, const Route& open, const PathCounts& onPath, Failures& fail) {
    Timing t;
    t.barSeconds = TimeBarSeconds(CountReached(g, open, zt::TimeItem));
    t.doors = onPath.oneTryDoors + onPath.retryDoors;
    t.walk = WalkSeconds(open.steps, t.doors);
    if (t.walk * kMarginDenominator > t.barSeconds * kMarginNumerator) {
        fail.Add("time", "the shortest way takes about " + std::to_string(t.walk) + " s (" +
                             std::to_string(open.steps) + " steps at " +
                             std::to_string(static_cast<int>(kStepsPerSecond)) + " a second, " +
                             Counted(t.doors, "door", "doors") + " at " + std::to_string(kSecondsPerDoor) +
                             " s), more than two thirds of the " + std::to_string(t.barSeconds) +
                             " s of the time bar");
    }
    return t;
}

int SectorsUsed(const Route& open) {
    std::array<bool, 10> used{};
    for (int i = 0; i < kCells; ++i)
        if (open.reached[i]) used[zt::SectorOf(i / kGridCols + 1, i % kGridCols + 1)] = true;
    return static_cast<int>(std::count(used.begin(), used.end(), true));
}

std::string FiguresLine(const Labyrinth& lab, const Route& open, const PathCounts& onPath, const Timing& t,
                        const std::string& fallback) {
    const Grid& g = lab.grid;
    const Route plain = Search(g, lab.start, {Doors::None, false});
    std::ostringstream line;
    line << lab.file << ": path " << open.steps << " steps (" << WalkSeconds(open.steps, 0) << " s walking) + "
         << onPath.oneTryDoors << " one-try + " << onPath.retryDoors << " retry doors = " << t.walk << " s of "
         << t.barSeconds << " s; doors " << Count(g, zt::OneTryDoor) << " one-try, " << Count(g, zt::RetryDoor)
         << " retry; keys " << Count(g, zt::KeyItem) << ", shots " << Count(g, zt::ShotItem) << ", time "
         << Count(g, zt::TimeItem) << "; floor " << Count(g, zt::Floor) << "; sectors " << SectorsUsed(open)
         << "; wrong answers: " << fallback << "; door-free way: "
         << (plain.found ? std::to_string(plain.steps) + " steps" : std::string("none"));
    return line.str();
}

// Checks one map; fills `lab` and returns the figures line, or an empty text after failures.
std::string Check(const std::string& file, Labyrinth& lab, bool& ok) {
    ok = false;
    if (!ReadLabyrinth(file, lab)) return {};
    Failures fail{file};
    CheckRoom(lab.grid, fail);
    const Route open = Search(lab.grid, lab.start, {Doors::Open, false});
    if (!open.found) {
        fail.Add("exit reachable", "no exit can be reached from the start, even with every door opened");
        return {};
    }
    const PathCounts onPath = CountOnPath(lab.grid, open);
    const std::string fallback = CheckWrongAnswers(lab, fail);
    const Timing timing = CheckTime(lab.grid, open, onPath, fail);
    ok = fail.ok;
    return ok ? FiguresLine(lab, open, onPath, timing, fallback) : std::string();
}

bool WriteScript(const Labyrinth& lab, const std::string& out) {
    const Grid& g = lab.grid;
    Route route = Search(g, lab.start, {Doors::None, false});
    const bool plain = route.found;
    if (!plain) route = Search(g, lab.start, {Doors::Open, false});
    if (!route.found) return false;
    std::ofstream file(out, std::ios::binary);
    if (!file) return false;
    const Cell& exit = route.path.back();
    file << "# " << lab.file << ": " << (plain ? "door-free " : "") << "shortest way, " << route.steps
         << " steps from the start at " << Where(lab.start) << " to the exit at " << Where(exit)
         << (plain ? "" : "; it takes items and answers doors with Alt+J")
         << "; each step is followed by three Alt+J, for the wandering figure's question\n";
    // A step and the three Alt+J after it, which only a question takes.
    auto guard = [&file] {
        for (int k = 0; k < kGuardKeys; ++k) file << "key Alt+J\nwait " << kGuardWaitMs << "\n";
    };
    auto step = [&file, &guard](const char* key, int waitMs) {
        file << "key " << key << "\nwait " << waitMs << "\n";
        guard();
    };
    // The figure may come to the player before the first step, while the script still waits.
    guard();
    for (size_t i = 1; i < route.path.size(); ++i) {
        const Cell& from = route.path[i - 1];
        const Cell& to = route.path[i];
        const Move& m = kMoves[MoveIndex(from, to)];
        const CellCode code = Code(g, to.r, to.c);
        const bool seen = !UnseenStep(from, m);
        if (seen && IsDoor(code)) {
            file << "# the " << CodeName(code) << " at " << Where(to) << ": ask, answer right, walk in\n";
            step(m.key, kStepWaitMs);
        }
        if (i + 1 == route.path.size()) {
            file << "# into the exit\nkey " << m.key << "\n";
            break;
        }
        step(m.key, seen && (code == zt::KeyItem || code == zt::ShotItem) ? kItemWaitMs : kStepWaitMs);
    }
    return static_cast<bool>(file);
}

int Usage() {
    std::cerr << "usage: labcheck [--script N OUT] FILE...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    int scriptMap = 0;
    std::string scriptOut;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--script") {
            if (i + 2 >= argc) return Usage();
            char* end = nullptr;
            const long n = std::strtol(argv[i + 1], &end, 10);
            if (*end != '\0' || n < 1) return Usage();
            scriptMap = static_cast<int>(n);
            scriptOut = argv[i + 2];
            i += 2;
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage();
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty() || scriptMap > static_cast<int>(files.size())) return Usage();

    std::cout << "labcheck: walking " << kStepsPerSecond << " steps a second, " << kSecondsPerDoor
              << " s per door on the way; the way may take " << kMarginNumerator << "/"
              << kMarginDenominator << " of the time bar (188 s, +26.7 s per time supply)\n";
    bool allOk = true;
    for (size_t i = 0; i < files.size(); ++i) {
        Labyrinth lab;
        bool ok = false;
        const std::string figures = Check(files[i], lab, ok);
        if (ok) std::cout << figures << "\n";
        allOk = allOk && ok;
        if (static_cast<int>(i) + 1 == scriptMap) {
            if (!ok) {
                std::cerr << files[i] << ": script: not written, the map fails its checks\n";
            } else if (!WriteScript(lab, scriptOut)) {
                std::cerr << files[i] << ": script: cannot write " << scriptOut << "\n";
                allOk = false;
            }
        }
    }
    return allOk ? 0 : 1;
}
