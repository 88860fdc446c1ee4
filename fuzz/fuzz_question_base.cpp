// A question base (NAME.pgs) as the fuzzer makes it: bound as the title screen binds it, then
// questions asked on the play screen as a door, a prisoner, the figure and the wager ask them,
// answered by number, by the highlight and wrongly, with Esc for a base that cannot be read.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "game_state.h"
#include "quiz/ask_question.h"
#include "quiz/question_base.h"
#include "shell/in_play_loop.h"

namespace {

// Each question: a key to answer it, a key for the verdict, and an Esc for a message box.
constexpr const char* kKeys =
    "key 1\nkey Enter\nkey Esc\n"
    "key Down\nkey Down\nkey Enter\nkey Enter\nkey Esc\n"
    "key 6\nkey 3\nkey Enter\nkey Esc\n"
    "key Up\nkey Enter\nkey Enter\nkey Esc\n"
    "key 5\nkey Enter\nkey Esc\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::fuzz::Run("FUZZ.pgs", data, size, kKeys, [] {
        zt::GameState& s = zt::State();
        zt::fuzz::GiveBuiltSprites();
        zt::fuzz::ShowBuiltLabyrinth();
        s.game.baseName = "FUZZ";
        if (zt::OpenQuestionBase(s.game.baseName) != 0) return;
        s.labyrinth.keys = 1;
        zt::Answer({zt::PlayEvent::Door, 5, 5});
        zt::Answer({zt::PlayEvent::Door, 5, 6});
        zt::Answer({zt::PlayEvent::Prisoner, 6, 5});
        zt::AskQuestion(zt::QuestionKind::Figure);
        zt::AskQuestion(zt::QuestionKind::Wager);
    });
    return 0;
}
