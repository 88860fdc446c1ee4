// Temporary weak definitions of the operations whose modules are being written, so the game and
// the tests link meanwhile. Every real definition overrides these. This file goes once they exist.
#include <array>

#include "platform/graphics.h"
#include "quiz/ask_question.h"
#include "quiz/exit_sequence.h"
#include "quiz/question_base.h"
#include "shell/in_play_loop.h"
#include "world/movement.h"
#include "world/sprites.h"
#include "world/status_line.h"

#define ZT_WEAK __attribute__((weak))

namespace zt {

ZT_WEAK std::array<int, 8> FacingSprite = {0, 0, 14, 4, 4, 4, 8, 0};
ZT_WEAK std::array<int, 8> BlinkSprite = {0, 0, 13, 3, 3, 3, 7, 0};
ZT_WEAK SpriteSet& Sprites() {
    static SpriteSet set;
    return set;
}
ZT_WEAK bool SpritesLoaded() { return false; }
ZT_WEAK void LoadSprites(int&) {}
ZT_WEAK void FreeSprites() {}
ZT_WEAK void DrawSector() {}
ZT_WEAK void PlaceFigure() {}
ZT_WEAK void PutSprite(int, int, int) {}

ZT_WEAK void StepPlayer(int, int, int, int, int, std::uint8_t) {}
ZT_WEAK bool AdvanceOrCross(int, int) { return false; }

ZT_WEAK void InitStatusLine() {}
ZT_WEAK void ShowScore() {}
ZT_WEAK void GainShot() {}
ZT_WEAK void GainKey() {}
ZT_WEAK void GainTime() {}
ZT_WEAK bool UseKey() { return false; }
ZT_WEAK bool SpendShot() { return false; }
ZT_WEAK void PlayTick() {}
ZT_WEAK void TimeUpEnding() {}

ZT_WEAK void DecodeQuestionRecord(const std::uint8_t*, QuestionRecord&) {}
ZT_WEAK void EncodeQuestionRecord(const QuestionRecord&, std::uint8_t*) {}
ZT_WEAK void DecodeBaseCredits(const std::uint8_t*, BaseCredits&) {}
ZT_WEAK void EncodeBaseCredits(const BaseCredits&, std::uint8_t*) {}
ZT_WEAK bool QuestionRecordValid(const std::uint8_t*) { return false; }
ZT_WEAK int OpenQuestionBase(const std::string&) { return 2; }
ZT_WEAK std::int32_t QuestionCount() { return 0; }
ZT_WEAK bool ReadQuestion(int, QuestionRecord&) { return false; }
ZT_WEAK void CloseQuestionBase() {}
ZT_WEAK bool ReadBaseCredits(const std::string&, BaseCredits&) { return false; }

ZT_WEAK void AskQuestion(int, int) {}
ZT_WEAK void HighlightOption(int, int) {}
ZT_WEAK void ExitSequence() {}
ZT_WEAK void ProgressScreen(int) {}

ZT_WEAK void InPlayLoop() {}
ZT_WEAK void QuitConfirm() {}
ZT_WEAK void RestartPrompt() {}

}  // namespace zt
