// The end of a labyrinth through its exit: the player's little dance, the time left counted into
// the score, the progress board with the next box blinking, and the wager question whose stake
// grows with the labyrinth. Owns no state of its own; it sets levelDone and settles the stake in
// the score.
#include "quiz/exit_sequence.h"

#include <algorithm>
#include <string>

#include "game_state.h"
#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "quiz/ask_question.h"
#include "ui/keys.h"
#include "ui/windows.h"
#include "world/pictures.h"
#include "world/sprites.h"
#include "world/status_line.h"

namespace zt {
namespace {

constexpr int kBoxCount = 15;

// The dance: walking left, down, right and down again, three times over, then standing facing down.
constexpr std::array<int, 12> kDanceSteps = {
    sprite::PlayerLeft,  sprite::PlayerLeftWalk1,  sprite::PlayerLeftWalk2,
    sprite::PlayerDown,  sprite::PlayerDownWalk1,  sprite::PlayerDownWalk2,
    sprite::PlayerRight, sprite::PlayerRightWalk1, sprite::PlayerRightWalk2,
    sprite::PlayerDown,  sprite::PlayerDownWalk1,  sprite::PlayerDownWalk2,
};
constexpr int kDanceRounds = 3;
constexpr int kDanceStepMs = 120;

// The time bonus: one tick per unit left on the bar.
constexpr int kTickHz = 300, kTickMs = 20;

// The blink of the next box.
constexpr int kBlinkHz = 200, kBlinkBeepMs = 150, kBlinkPauseMs = 400;
constexpr int kFrameColour = 2, kBlinkColour = 3;


void Dance() {
    const GameState& s = State();
    for (int round = 0; round < kDanceRounds; ++round)
        for (int image : kDanceSteps) {
            PutSprite(s.sector.playerRow, s.sector.playerCol, image);
            Delay(kDanceStepMs);
        }
    PutSprite(s.sector.playerRow, s.sector.playerCol, sprite::PlayerDown);
}

// Every unit left on the time bar is blanked from the right with a tick and is worth 10 points.
void TimeBonus() {
    GameState& s = State();
    if (s.labyrinth.timeUsed > kTimeUnits) return;
    for (int i = s.labyrinth.timeUsed; i <= kTimeUnits; ++i) {
        SetViewPort(0, 185, 310, 199, ClipOn);
        SetFillStyle(SolidFill, 0);
        Bar(200 - i, 3, 200, 6);
        s.game.score += points::TimeLeftUnit;
        Beep(kTickHz, kTickMs);
        Delay(kTickMs);
        ShowScore();
    }
}

void DrawFrame(int box) {
    const ProgressBox b = ProgressBoxes[box];
    Rectangle(b.x - 4, b.y - 4, b.x + 44, b.y + 34);
}

void DrawArrow(int box) {
    const ProgressBox b = ProgressBoxes[box];
    for (int a = 1; a <= static_cast<int>(ProgressArrow.size()); ++a)
        for (int c = 1; c <= static_cast<int>(ProgressArrow[a - 1].size()); ++c)
            PutPixel(b.x - 20 + c, b.y + 9 + a, ProgressArrow[a - 1][c - 1] - '0');
}

// One read of the keyboard, and of the joystick whose buttons count as Esc: true for Esc.
bool EscRead() { return PollKeyOrStick(KeyEsc, KeyEsc).ascii == KeyEsc; }

// One half of the blink: the frame in `colour`, a beep, a read, a pause. True when Esc came.
bool BlinkHalf(int box, int colour) {
    SetColor(colour);
    DrawFrame(box);
    Beep(kBlinkHz, kBlinkBeepMs);
    if (EscRead()) return true;
    Delay(kBlinkPauseMs);
    return false;
}

void BlinkUntilEsc(int box) {
    for (;;) {
        if (State().run.joystickEnabled) {
            std::uint8_t scan = 0, key = 0;
            JoystickToKey(scan, key, KeyEsc, KeyEsc);
            if (key == KeyEsc) return;
        }
        if (BlinkHalf(box, kBlinkColour)) return;
        if (BlinkHalf(box, kFrameColour)) return;
        if (EscRead()) return;
        // One pacing step a pass; with the joystick on, a button can end the board as well as a key.
        if (State().run.joystickEnabled) Idle();
        else IdleForKey();
    }
}

std::int16_t WagerStake() {
    // The labyrinth's number, counted over the game's fifteen for each step of difficulty.
    const GameState& s = State();
    return static_cast<std::int16_t>(((s.game.difficulty - 1) * kBoxCount + s.game.level) * points::WagerPerLabyrinth);
}

}  // namespace

void ProgressScreen(int labyrinth) {
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn);
    ClearDevice();
    SetBkColor(1);
    ShowPicture();
    SetFillStyle(SolidFill, 0);
    Bar(0, 0, 10, 3);
    SetColor(kFrameColour);
    for (int i = 1; i <= kBoxCount; ++i)
        if (i <= labyrinth) DrawFrame(i);
    if (labyrinth < kBoxCount) {
        // A labyrinth number below 0 (never passed) points at box 1, where the old board would
        // have drawn off its fifteen places.
        const int next = std::max(labyrinth + 1, 1);
        DrawArrow(next);
        BlinkUntilEsc(next);
    } else {
        // After the last labyrinth there is no next box: no arrow is drawn, and the last box,
        // framed like the others, blinks instead while the board waits for Esc.
        BlinkUntilEsc(kBoxCount);
    }
}

void ExitSequence() {
    GameState& s = State();
    SetBkColor(s.labyrinth.backgroundColour);
    Dance();
    TimeBonus();
    ProgressScreen(s.game.level);
    SetTextStyle(DefaultFont, HorizDir, 1);
    s.labyrinth.levelDone = true;

    ClearDevice();
    SetBkColor(1);
    SetColor(2);
    const std::int16_t stake = WagerStake();
    CentreText(0, "PREGUNTA PARA GANAR O PERDER ");
    SetColor(1);
    CentreText(10, std::to_string(stake) + " PUNTOS");

    // A wager that could not be asked is lost. The score is drawn again by the next labyrinth's
    // status line; it may go below zero.
    if (AskQuestion(QuestionKind::Wager) == Verdict::Right) s.game.score += stake;
    else s.game.score -= stake;
}

}  // namespace zt
