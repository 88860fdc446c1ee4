// The in-play command loop, the heartbeat of a labyrinth: each pass polls one key event from the
// keyboard and the joystick without waiting, lets the player blink now and then, dispatches the
// event (step, fire, map, help, pause, background colour, save, restore, restart, quit, joystick
// calibration) and lets the clock-driven part of play run. What a step or the clock reports (a
// door, a prisoner, the figure met, the exit, time up) is answered here: the question of its
// kind, whose verdict goes back to the cell or the figure, the exit sequence or the time-up
// ending. Owns idleCount, backgroundColour's changes and firePending's setting.
#include "shell/in_play_loop.h"

#include <array>
#include <cstdint>

#include "game_state.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "presentation/help_viewer.h"
#include "quiz/ask_question.h"
#include "quiz/exit_sequence.h"
#include "quiz/question_base.h"
#include "records/ranking.h"
#include "records/saved_games.h"
#include "ui/keys.h"
#include "ui/stops.h"
#include "ui/windows.h"
#include "world/cell_events.h"
#include "world/events.h"
#include "world/figure.h"
#include "world/firing.h"
#include "world/map_view.h"
#include "world/movement.h"
#include "world/sprites.h"
#include "world/status_line.h"

namespace zt {
namespace {

// The old loop ran as fast as the machine let it, so its blink interval of 301 passes depended on
// the machine. Ours waits 10 ms at the end of every pass: the player blinks about every 3 s
// (301 passes of 10 ms, plus the time any pass spends on work), and an idle player costs next to
// no processor time. The clock-driven play (time bar, figure) reads the clock and does not
// depend on it.
constexpr int kPlayPassMs = 10;
constexpr int kBlinkPasses = 300;  // the blink comes on the pass after this many idle ones
constexpr int kBlinkMs = 150;

// The joystick's buttons in play: button 1 fires, button 2 opens the map.
constexpr std::uint8_t kFireCode = 32;
constexpr std::uint8_t kMapCode = 77;

// The movement keys and what each asks of StepPlayer: column step, row step, the standing and
// the two walking images, and the new facing.
struct StepKey {
    std::uint8_t scan;
    int dx, dy;
    int standImage, walkImage1, walkImage2;
    std::uint8_t facing;
};
//                                        scan      dx  dy  stand                walk1                     walk2                     facing
constexpr std::array<StepKey, 8> kStepKeys = {{
    {ScanRight,  1,  0, sprite::PlayerRight, sprite::PlayerRightWalk1, sprite::PlayerRightWalk2, Right},
    {ScanLeft,  -1,  0, sprite::PlayerLeft,  sprite::PlayerLeftWalk1,  sprite::PlayerLeftWalk2,  Left},
    {ScanUp,     0, -1, sprite::PlayerUp,    sprite::PlayerUpWalk1,    sprite::PlayerUpWalk2,    Up},
    {ScanDown,   0,  1, sprite::PlayerDown,  sprite::PlayerDownWalk1,  sprite::PlayerDownWalk2,  Down},
    {ScanPgUp,   1, -1, sprite::PlayerUp,    sprite::PlayerUpWalk1,    sprite::PlayerUpWalk2,    UpRight},
    {ScanPgDn,   1,  1, sprite::PlayerDown,  sprite::PlayerDownWalk1,  sprite::PlayerDownWalk2,  DownRight},
    {ScanHome,  -1, -1, sprite::PlayerUp,    sprite::PlayerUpWalk1,    sprite::PlayerUpWalk2,    UpLeft},
    {ScanEnd,   -1,  1, sprite::PlayerDown,  sprite::PlayerDownWalk1,  sprite::PlayerDownWalk2,  DownLeft},
}};

// A shot paid for flies in a straight facing only: the row and column step for each.
struct ShotDirection {
    std::uint8_t facing;
    int dRow, dCol;
};
//                                              facing  dRow dCol
constexpr std::array<ShotDirection, 4> kShotDirections = {{
    {Down, 1, 0},
    {Up, -1, 0},
    {Right, 0, 1},
    {Left, 0, -1},
}};

// The time-up message, in the small font.
struct MessageLine {
    int y;
    int colour;
    const char* text;
};
constexpr std::array<MessageLine, 6> kTimeUpMessage = {{
    {65, 3, "TU TIEMPO SE HA CONSUMIDO  ANTES"},
    {75, 3, "DE  LLEGAR A LA SALIDA. TU MENTE"},
    {85, 3, "TAMBIEN ES DEBIL POR LO CUAL HAS"},
    {95, 3, "QUEDADO CONGELADO JUNTO A  OTROS"},
    {105, 3, "  HASTA QUE ALGUIEN TE RESCATE"},
    {115, 2, " OTRA VEZ LA  IGNORANCIA SONRIE"},
}};

void FullScreenView() { SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn); }

// The player closes its eyes for a moment, once every 301 passes with no key piling up.
void Blink() {
    GameState& s = State();
    if (KeyPressed()) {
        s.labyrinth.idleCount = 0;
        return;
    }
    s.labyrinth.idleCount = static_cast<std::int16_t>(s.labyrinth.idleCount + 1);
    if (s.labyrinth.idleCount <= kBlinkPasses) return;
    PutSprite(s.sector.playerRow, s.sector.playerCol, BlinkSprite[s.game.facing & 7]);
    Delay(kBlinkMs);
    PutSprite(s.sector.playerRow, s.sector.playerCol, FacingSprite[s.game.facing & 7]);
    s.labyrinth.idleCount = 0;
}

void CalibrateAndTell() {
    CalibrateJoystick();
    if (State().run.joystickEnabled)
        ShowMessage(80, 0, 1, 0, "Joystick inicializado");
    else
        ShowMessage(80, 0, 2, 0, "Joystick no instalado");
}

// One turn of a shot already paid for, when the player faces straight; a diagonal holds it.
void AdvanceShot() {
    const GameState& s = State();
    for (const ShotDirection& d : kShotDirections)
        if (s.game.facing == d.facing)
            ShotStep(s.sector.playerCol, s.sector.playerRow, d.dRow, d.dCol, FacingSprite[d.facing]);
}

// The map, then the screen it covered back as it was.
void MapAndRestore() {
    ShowMap();
    if (State().labyrinth.mapCount <= 3) {
        FullScreenView();
        PutImage(0, 0, MapSavedScreen(), NormalPut);
        MapSavedScreen() = Image{};
    }
    PlayFieldView();
}

// "PAUSA" blinks twice a second until a key is waiting; that key is left for the next pass. The
// clock is set back afterwards, so the pause takes nothing off the time bar.
void Pause() {
    FullScreenView();
    const ClockReading clock = GetTime();
    Image under;
    GetImage(135, 90, 175, 100, under);
    do {
        SetColor(2);
        OutTextXY(135, 90, "PAUSA");
        Delay(250);
        // Only a key ends the pause. The two delays do the waiting, so this step takes no time of
        // its own and "PAUSA" keeps its exact half-second beat.
        IdleForKey(0);
        PutImage(135, 90, under, NormalPut);
        Delay(250);
    } while (!KeyPressed());
    PlayFieldView();
    SetTime(clock);
}

void ChangeBackground(int change) {
    GameState& s = State();
    int colour = s.labyrinth.backgroundColour + change;
    if (colour < 0) colour = 15;
    if (colour > 15) colour = 0;
    s.labyrinth.backgroundColour = static_cast<std::int16_t>(colour);
    SetBkColor(colour);
}

void Step(std::uint8_t scan) {
    for (const StepKey& k : kStepKeys)
        if (scan == k.scan) Answer(StepPlayer(k.dx, k.dy, k.standImage, k.walkImage1, k.walkImage2, k.facing));
}

// Every test looks at the same event; with the joystick a button and a direction may come
// together, and then each does its part in this order.
void Dispatch(std::uint8_t ascii, std::uint8_t scan) {
    GameState& s = State();
    if (ascii == KeyEsc) QuitConfirm();
    SetColor(2);
    if (ascii == 'J') CalibrateAndTell();
    if (ascii == 'I') RestartPrompt();
    if (scan == ScanF1) HelpViewer();
    if (ascii == kFireCode && SpendShot()) s.labyrinth.firePending = true;
    if (s.labyrinth.firePending) AdvanceShot();
    if (ascii == 'M') MapAndRestore();
    if (ascii == 'P') Pause();
    if (ascii == '+') ChangeBackground(+1);
    if (ascii == '-') ChangeBackground(-1);
    if (ascii == 'G') SaveGame();
    if (ascii == 'R' && RestoreGame()) Answer(PlayTick());
    Step(scan);
}

// A yes/no question in the small font in a box over the play field; the box stays open.
char AskInBox(int x1, int x2, const char* question, SavedWindow& window) {
    OpenWindow(x1, 76, x2, 92, 3, 2, window, SingleFrame);
    SetColor(0);
    SetTextStyle(SmallFont, HorizDir, 4);
    OutTextXY(x1 + 5, 80, question);
    SetTextStyle(DefaultFont, HorizDir, 1);
    return ReadYesNo();
}

}  // namespace

void InPlayLoop() {
    GameState& s = State();
    while (!s.labyrinth.levelDone) {
        // The buttons' codes are capitals already, so the upper-casing leaves them alone.
        const KeyEvent e = PollKeyOrStick(kFireCode, kMapCode);
        Blink();
        Dispatch(UpCase(e.ascii), e.scan);
        if (!s.labyrinth.levelDone) Answer(PlayTick());
        Idle(kPlayPassMs);
    }
}

Verdict AskAtCell(const PlayEvent& cell) {
    const QuestionKind kind = cell.kind == PlayEvent::Prisoner ? QuestionKind::Prisoner : QuestionKind::Door;
    const Verdict verdict = AskQuestion(kind);
    if (verdict == Verdict::NotAsked) return verdict;
    CellAnswered(cell, verdict);
    // The cell's own animation takes nothing off the time bar either.
    SetTime(State().labyrinth.entryClock);
    return verdict;
}

void Answer(const PlayEvent& event) {
    switch (event.kind) {
        case PlayEvent::Nothing: break;
        case PlayEvent::Door:
        case PlayEvent::Prisoner: AskAtCell(event); break;
        case PlayEvent::FigureMet: FigureAnswered(AskQuestion(QuestionKind::Figure)); break;
        case PlayEvent::ExitReached: ExitSequence(); break;
        case PlayEvent::TimeUp: TimeUpEnding(); break;
    }
}

void TimeUpEnding() {
    GameState& s = State();
    FreezePlayer();
    s.labyrinth.levelDone = true;

    SavedWindow window;
    OpenWindow(45, 60, 255, 150, 3, 0, window, DoubleFrame);
    SetTextStyle(SmallFont, HorizDir, 4);
    for (const MessageLine& line : kTimeUpMessage) {
        SetColor(line.colour);
        OutTextXY(55, line.y, line.text);
    }

    UpdateRanking();
    SetColor(1);
    OutTextXY(55, 135, "DESEA VOLVER A INTENTARLO (S/N)?");
    SetTextStyle(DefaultFont, HorizDir, 1);
    CloseQuestionBase();

    s.game.keepPlaying = ReadYesNo();
    if (s.game.keepPlaying == 'N') ShowExitScreen();
    // A new game: the window stays on screen until the labyrinth loop clears it, and its saved
    // pixels are dropped with it.
    s.game.restartPending = true;
    PlayFieldView();
}

void QuitConfirm() {
    SavedWindow window;
    if (AskInBox(55, 245, "REALMENTE DESEA TERMINAR (S/N)?", window) == 'N') {
        CloseWindow(window);
        return;
    }
    UpdateRanking();
    ShowExitScreen();
}

void RestartPrompt() {
    GameState& s = State();
    SavedWindow window;
    if (AskInBox(45, 255, "REALMENTE DESEA RECOMENZAR (S/N)?", window) == 'N') {
        CloseWindow(window);
        return;
    }
    s.game.keepPlaying = 'S';
    s.game.restartPending = true;
    DisarmRankingOnClose();  // a game given up enters no score, not even when the window closes
    s.labyrinth.levelDone = true;
    CloseQuestionBase();
    // The box stays on screen until the labyrinth loop clears it for the new game; its saved
    // pixels are dropped with the window.
}

}  // namespace zt
