// The game's outer loop: one pass per labyrinth. A pass begins a new game when one is due, begins
// the labyrinth, runs the title screen and shows the base's credits when a game begins, loads the
// labyrinth, scatters the prisoners, finds the start cell and its sector, draws the play screen
// and hands over to the in-play loop; at labyrinth 16 the final challenge takes over. The game's
// and the labyrinth's state begin here; owns level, levelText, authorsModeActive's clearing,
// startRow, startCol and startSector.
#include "shell/labyrinth_loop.h"

#include <array>
#include <string>

#include "finale/final_challenge.h"
#include "game_state.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "presentation/title_screen.h"
#include "quiz/question_base.h"
#include "records/ranking.h"
#include "shell/in_play_loop.h"
#include "ui/keys.h"
#include "ui/stops.h"
#include "ui/windows.h"
#include "world/labyrinth_file.h"
#include "world/sectors.h"
#include "world/sprites.h"
#include "world/status_line.h"

namespace zt {
namespace {

constexpr int kFinalChallengeLevel = 16;
constexpr int kMaxPrisoners = 8;
constexpr int kPreparationMs = 500;  // "Inicializando Laberinto # NN..." stays this long
// Random draws for one prisoner before the search takes the first free cell instead: with a
// single free cell among the 3,240 a draw finds it once in 3,240 tries on average, so the bound
// only guards the search against ever running on.
constexpr int kMaxPrisonerDraws = 1000000;

// The credits window: one label and its value ten pixels lower, for each of the four fields.
struct CreditsLine {
    int y;
    const char* label;
    std::string BaseCredits::*value;
};
//                                           y   label              value
constexpr std::array<CreditsLine, 4> kCreditsLines = {{
    {75, "DESCRIPCION: ", &BaseCredits::description},
    {95, "AUTOR: ", &BaseCredits::author},
    {115, "CENTRO: ", &BaseCredits::centre},
    {135, "FECHA: ", &BaseCredits::date},
}};

// A new game asked for (the first at start-up, a restart, a time-up or a lost challenge answered
// "S"): everything of the old one goes, its sprites and its open base with it, and the labyrinth
// counter starts again before labyrinth 1.
void BeginNewGame() { State().game = {}; }

// What lasts one labyrinth starts afresh, the clock at 00:00:00.00, and the labyrinth counter
// moves on.
void ResetForLabyrinth() {
    GameState& s = State();
    s.labyrinth = {};
    s.game.level = static_cast<std::int16_t>(s.game.level + 1);
    SetTime(0, 0, 0, 0);
}

}  // namespace

void ShowBaseCredits() {
    BaseCredits credits;
    if (!ReadBaseCredits(State().game.baseName, credits)) return;
    SavedWindow window;
    OpenWindow(15, 50, 305, 160, 2, 1, window, SingleFrame);
    SetColor(0);
    OutTextXY(50, 55, "CREDITOS DE LA BASE ACTIVA");
    for (const CreditsLine& line : kCreditsLines) {
        SetColor(2);
        OutTextXY(20, line.y, line.label);
        SetColor(0);
        OutTextXY(20, line.y + 10, credits.*line.value);
    }
    WaitKey();
    CloseWindow(window);
}

namespace {

std::string LevelText(int level) {
    std::string text = std::to_string(level);
    if (text.size() == 1) text = "0" + text;
    return text;
}

bool PrisonerMayStand(const Grid& grid, int row, int col) {
    return !IsSeamCol(col) && !IsSeamRow(row) && GridCell(grid, row, col) == Floor;
}

// The first cell in row order on which a prisoner may stand; false when there is none.
bool FirstFreeCell(const Grid& grid, int& row, int& col) {
    for (row = 1; row <= kGridRows; ++row)
        for (col = 1; col <= kGridCols; ++col)
            if (PrisonerMayStand(grid, row, col)) return true;
    return false;
}

// One to eight prisoners, each on a random Floor cell off the seam lines.
void PlacePrisoners() {
    Grid& grid = State().labyrinth.grid;
    Randomize();
    int wanted = Random(kMaxPrisoners) + 1;
    // The old game drew cells until it found a free one for every prisoner, and so hung for ever
    // in a labyrinth with fewer free cells than prisoners; we place as many as there is room for.
    int room = 0;
    for (int row = 1; row <= kGridRows; ++row)
        for (int col = 1; col <= kGridCols; ++col)
            if (PrisonerMayStand(grid, row, col)) ++room;
    if (wanted > room) wanted = room;

    for (int placed = 0; placed < wanted; ++placed) {
        int row = 0, col = 0, draws = 0;
        do {
            col = Random(kGridCols) + 1;
            row = Random(kGridRows) + 1;
        } while (!PrisonerMayStand(grid, row, col) && ++draws < kMaxPrisonerDraws);
        if (!PrisonerMayStand(grid, row, col) && !FirstFreeCell(grid, row, col)) return;
        GridCell(grid, row, col) = Prisoner;
    }
}

// The first PlayerCell, row by row; false when the labyrinth has none.
bool FindStartCell() {
    GameState& s = State();
    for (int row = 1; row <= kGridRows; ++row)
        for (int col = 1; col <= kGridCols; ++col)
            if (GridCell(s.labyrinth.grid, row, col) == PlayerCell) {
                s.labyrinth.startRow = static_cast<std::int16_t>(row);
                s.labyrinth.startCol = static_cast<std::int16_t>(col);
                s.labyrinth.startSector = static_cast<std::uint8_t>(SectorOf(row, col));
                s.labyrinth.sector = s.labyrinth.startSector;
                return true;
            }
    return false;
}

// The frame, the labyrinth number, the base's name down the right edge, the sector and the
// status line; the play field is the viewport afterwards.
void DrawPlayScreen() {
    GameState& s = State();
    ClearDevice();
    SetBkColor(s.labyrinth.backgroundColour);
    SetColor(3);
    Rectangle(0, 0, 301, 181);
    SetColor(2);
    OutTextXY(304, 0, s.labyrinth.levelText);
    SetTextStyle(DefaultFont, HorizDir, 1);
    SetColor(3);
    VerticalText(309, 20, s.game.baseName);
    PlayFieldView();
    DrawSector();
    InitStatusLine();
}

}  // namespace

void PlayLabyrinth() {
    GameState& s = State();
    // The old game lost the score when the window was closed during play; from the preparation
    // text to the end of the labyrinth closing it enters the score in the ranking first.
    ArmRankingOnClose();
    s.game.authorsModeActive = false;
    s.labyrinth.levelText = LevelText(s.game.level);

    SetBkColor(s.labyrinth.backgroundColour);
    SetColor(3);
    OutTextXY(20, 90, "Inicializando Laberinto # " + s.labyrinth.levelText + "...");
    LoadLabyrinth(s.game.level, s.labyrinth.grid);
    PlacePrisoners();
    // The old game went on with the start cell of the previous labyrinth (or none at all) when a
    // labyrinth had no start cell; such a labyrinth is a damaged file, so we stop as for one.
    if (!FindStartCell()) FatalFileError("ZT.LAB");
    // The old game's loading kept the text on screen for a moment; ours loads at once, so the
    // text is held for as long, or nobody would see it.
    Delay(kPreparationMs);

    DrawPlayScreen();
    InPlayLoop();
    DisarmRankingOnClose();
}

namespace {

void RunPass() {
    GameState& s = State();
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn);
    Randomize();
    ClearDevice();
    if (s.game.restartPending) BeginNewGame();
    ResetForLabyrinth();
    if (s.game.level == 1 || s.game.authorsModeActive) {
        TitleScreen();
        if (s.game.level < kFinalChallengeLevel) ShowBaseCredits();
    }
    if (s.game.level < kFinalChallengeLevel) PlayLabyrinth();
    if (s.game.level == kFinalChallengeLevel) FinalChallenge();
}

}  // namespace

void LabyrinthLoop() {
    GameState& s = State();
    while (s.game.keepPlaying == 'S' && s.game.level < kFinalChallengeLevel) RunPass();
}

}  // namespace zt
