// The status line below the play field: "Tiempo" and the time bar, the key and shot counters, the
// score with its bonus shot every 5000 points, and the clock tick that runs the bar down and ends
// the labyrinth when it is empty, and the player's freezing then. Owns score, bonusCount, keys, shots, timeUsed, lastTickSecond,
// difficulty, suppressGain, levelDone and counterCells of the game state.
#include "world/status_line.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "game_state.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "ui/windows.h"
#include "world/figure.h"
#include "world/sprites.h"

namespace zt {
namespace {

// The two strips the status line draws in; every operation returns to the play field.
void CountersView() { SetViewPort(0, 185, 310, 199, ClipOn); }
void ScoreView() { SetViewPort(0, 186, 319, 199, ClipOn); }

// Time bar, in the counters' strip: 140 pixels from x 60 to 200, one per unit of time.
constexpr int kBarLeft = 60, kBarRight = 200, kBarTop = 3, kBarBottom = 6;

constexpr int kScoreDigits = 6;   // the score shows at most this many characters
constexpr int kCharCell = 8;      // the counters' font is the 8 x 8 one

// A counter: its icon (a sprite) and the number after it.
struct Counter {
    int sprite;
    int iconX;
    int textX;
};
//                                 sprite              iconX textX
constexpr Counter kKeyCounter  = {sprite::Key,        210,  220};
constexpr Counter kShotCounter = {sprite::ShotSupply, 238,  249};

// Blanks the used part of the time bar, from the right; the counters' strip and a fill of colour
// 0 are in force. The old bar took timeUsed as it stood, so a value past the bar's 140 units (or
// below 0, a stored 32768 or more read back) drew a dark stripe over the frame, "Tiempo" or the
// counters; the blanking now stays within the bar whatever timeUsed holds.
void BlankUsedTime() {
    const int used = std::clamp<int>(State().labyrinth.timeUsed, 0, kTimeUnits);
    Bar(kBarRight - used, kBarTop, kBarRight, kBarBottom);
}

// Draws a counter in the counters' strip, which it leaves active. Two character cells lie between
// a count and the next icon (or the score), so a count is shown as at most 99 (and at least -9):
// a count of 255 read back from a saved game would otherwise print over the shot icon.
void DrawCounter(const Counter& counter, int& cells, int value) {
    constexpr int kMostShown = 99, kLeastShown = -9;
    CountersView();
    PutImage(counter.iconX, 0, SpriteImage(counter.sprite), NormalPut);
    std::string text = std::to_string(std::clamp(value, kLeastShown, kMostShown));
    // The old counter blanked a single character cell, so a count of 10 or more ran into what
    // was left of the previous one; we blank every cell the new or the previous number takes.
    int wanted = static_cast<int>(text.size());
    int blank = std::max(wanted, cells);
    cells = wanted;
    SetFillStyle(SolidFill, 0);
    Bar(counter.textX, 2, counter.textX + blank * kCharCell - 2, 9);
    SetColor(3);
    OutTextXY(counter.textX, 2, text);
}

void DrawKeyCounter() { DrawCounter(kKeyCounter, State().labyrinth.counterCells[0], State().labyrinth.keys); }
void DrawShotCounter() { DrawCounter(kShotCounter, State().labyrinth.counterCells[1], State().labyrinth.shots); }

// The freezing frame `image` at the player's cell, with the hiss of random tones, then a pause.
void FreezeFrame(int image, int pauseMs) {
    const GameState& s = State();
    PutSprite(s.sector.playerRow, s.sector.playerCol, image);
    for (int i = 0; i < 500; ++i) {
        Sound(Random(1500) + 500);
        // The old game gave each tone no time at all, so the hiss lasted as long as the machine
        // took; a fixed millisecond per tone makes it half a second everywhere.
        Delay(1);
    }
    NoSound();
    Delay(pauseMs);
}

}  // namespace

void InitStatusLine() {
    GameState& s = State();
    s.labyrinth.counterCells = {1, 1};
    CountersView();
    SetColor(2);
    OutText("Tiempo");
    SetColor(3);
    Rectangle(57, 1, 203, 8);
    SetColor(1);
    SetFillStyle(SolidFill, 1);
    Bar(kBarLeft, kBarTop, kBarRight, kBarBottom);
    s.labyrinth.suppressGain = true;
    s.labyrinth.keys = 0;
    GainKey();  // draws the key counter and the score; gains nothing
    s.labyrinth.shots = 0;
    GainShot();  // draws the shot counter; gains nothing and clears suppressGain
    ShowScore();
}

void ShowScore() {
    GameState& s = State();
    ScoreView();
    SetFillStyle(SolidFill, 0);
    // The old blanking bar ended at x 310, inside the sixth character, so a score that lost a
    // digit kept part of the old last one; we blank all six character cells.
    Bar(270, 1, 270 + kScoreDigits * kCharCell - 1, 10);
    SetColor(1);
    OutTextXY(270, 1, std::to_string(s.game.score).substr(0, kScoreDigits));
    PlayFieldView();
    // The threshold is reckoned in 64 bits: bonusCount times 5000 runs past 32 bits for a bonus
    // count above 429,496. A bonus count below 1 (a game restored with a score of -5000 or less
    // has one) counts as 1, so that a negative score never earns a bonus.
    const std::int64_t due = std::max<std::int32_t>(s.game.bonusCount, 1);
    if (s.game.score >= due * points::BonusEvery) {
        s.game.bonusCount = static_cast<std::int32_t>(due + 1);
        for (int i = 1; i <= 6; ++i) {
            SetBkColor(i % 2 == 1 ? 7 : s.labyrinth.backgroundColour);
            Beep(kBonusBeep);
            Delay(100);
        }
        GainShot();
    }
}

void GainShot() {
    GameState& s = State();
    Beep(kSignalBeep);
    if (s.labyrinth.suppressGain)
        s.labyrinth.suppressGain = false;
    else
        s.labyrinth.shots += 1;
    DrawShotCounter();
    PlayFieldView();
}

void GainKey() {
    GameState& s = State();
    Beep(kSignalBeep);
    if (!s.labyrinth.suppressGain) {
        s.game.score += points::Key;
        s.labyrinth.keys += 1;
    }
    DrawKeyCounter();
    ShowScore();
}

void GainTime() {
    GameState& s = State();
    s.labyrinth.timeUsed = s.labyrinth.timeUsed <= 20 ? 0 : static_cast<std::int16_t>(s.labyrinth.timeUsed - 20);
    s.game.score += points::TimeSupply;
    CountersView();
    SetColor(1);
    SetFillStyle(SolidFill, 1);
    Bar(kBarLeft, kBarTop, kBarRight, kBarBottom);
    SetFillStyle(SolidFill, 0);
    BlankUsedTime();
    ShowScore();
}

bool UseKey() {
    GameState& s = State();
    SetTextStyle(DefaultFont, HorizDir, 1);
    if (s.labyrinth.keys <= 0) {
        PlayFieldView();
        return false;
    }
    s.labyrinth.keys -= 1;
    DrawKeyCounter();
    PlayFieldView();
    return true;
}

bool SpendShot() {
    GameState& s = State();
    if (s.labyrinth.shots <= 0) {
        PlayFieldView();
        return false;
    }
    s.labyrinth.shots -= 1;
    DrawShotCounter();
    // A shot costs time; with more than 120 units used it takes what is left.
    s.labyrinth.timeUsed = s.labyrinth.timeUsed > 120 ? kTimeUnits : static_cast<std::int16_t>(s.labyrinth.timeUsed + 20);
    SetFillStyle(SolidFill, 0);
    CountersView();
    BlankUsedTime();
    PlayFieldView();
    return true;
}

PlayEvent PlayTick() {
    GameState& s = State();
    if (s.labyrinth.timeUsed >= kTimeUnits) return {PlayEvent::TimeUp};
    ClockReading now = GetTime();
    const auto second = static_cast<std::uint16_t>(now.second);
    const int step = 4 / s.game.difficulty;  // seconds between two ticks of the bar
    if (s.labyrinth.lastTickSecond > second) {    // the minute turned over
        if (second + 60 - s.labyrinth.lastTickSecond >= step) {
            s.labyrinth.timeUsed += 3;
            s.labyrinth.lastTickSecond = second;
        }
    }
    if (s.labyrinth.lastTickSecond < second) {
        if (second - s.labyrinth.lastTickSecond >= step) {
            s.labyrinth.timeUsed += 3;
            s.labyrinth.lastTickSecond = second;
        }
    }
    SetFillStyle(SolidFill, 0);
    CountersView();
    BlankUsedTime();
    PlayFieldView();
    return FigureTimers(second, static_cast<std::uint16_t>(now.hundredths));
}

void FreezePlayer() {
    Randomize();
    PlayFieldView();
    FreezeFrame(sprite::PrisonerNearlyThawed, 500);
    FreezeFrame(sprite::PrisonerHalfThawed, 500);
    FreezeFrame(sprite::PrisonerFrozen, 1000);  // the player now stands frozen like the prisoners
}

}  // namespace zt
