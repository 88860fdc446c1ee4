// The title screen on the headless host: where each part stands, the credits with and without
// their pauses, Esc before a base is chosen, the picker opened again for an empty name and after
// "ERROR DE LECTURA", the AuthorsMode names, and the instructions with the screen put back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "formats/question_records.h"
#include "game_state.h"
#include "presentation/title_screen.h"
#include "shell/shell_test_support.h"
#include "support/test_support.h"
#include "support/watching_host.h"
#include "ui/keys.h"

namespace zt::test {
namespace {

constexpr std::uint8_t kBackspace = 8, kEnter = 13, kEsc = 27;
constexpr int kCreditLetters = 67;  // the letters of our nine credit lines

std::vector<std::uint8_t> OneQuestionBase() {
    const QuestionRecordBytes record = EncodeQuestionRecord({"T", "Q", {"", "A", "B", "C", "D", "E"}, 1});
    return {record.begin(), record.end()};
}

class TitleScreenTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetCurrentHost(&watch);
        InitGraph(CgaDriver, CgaMode1, "");
        SetTextStyle(DefaultFont, HorizDir, 1);
        WriteFile("Zt.Fig", SignedFigFile());
        State().game.level = 1;
    }
    void Base(const std::string& name) { WriteFile(name + ".pgs", OneQuestionBase()); }
    // Acts at each wait for a key, one step after another.
    void AtEachWait(std::vector<std::function<void()>> steps) {
        watch.onWaitForKey = [steps, n = std::size_t{0}]() mutable {
            ASSERT_LT(n, steps.size()) << "the title screen waited once more than expected";
            steps[n++]();
        };
    }
    int Beeps() const {
        int n = 0;
        for (const ToneEvent& t : watch.tones) n += t.hz == 300;
        return n;
    }
    static bool PickerShows(const std::string& field) { return TextShown(199, 40, field, 1); }
    static bool NoClosingScreen() { return TextScreenForTerminal(false).empty() && !GraphicsOpen(); }

    WatchingHost watch;
};

TEST_F(TitleScreenTest, TheHeadingAndTheCreditLinesFitTheirPlaces) {
    EXPECT_EQ(TitleHeading().size(), 28u);
    int letters = 0;
    for (int i = 1; i <= kCreditLineCount; ++i) {
        EXPECT_LE(CreditLine(i).size(), 12u) << i;
        letters += static_cast<int>(CreditLine(i).size());
    }
    EXPECT_EQ(letters, kCreditLetters);
    EXPECT_EQ(CreditLine(0), "");
    EXPECT_EQ(CreditLine(10), "");
}

TEST_F(TitleScreenTest, EachPartStandsInItsPlaceAndTheScreenIsClearedAtTheEnd) {
    Base("HISTORIA");
    State().game.facing = Up;
    AtEachWait({
        [this] {
            // The frame, the strip's line, the heading, the credits, the middle line, "Bases".
            EXPECT_EQ(ScreenPixel(1, 10), 3);
            EXPECT_EQ(ScreenPixel(319, 199), 3);
            EXPECT_EQ(ScreenPixel(50, 120), 3);
            EXPECT_EQ(ScreenPixel(159, 120), 3);
            EXPECT_EQ(GetBkColor(), 1);
            EXPECT_TRUE(TextShown(45, 0, TitleHeading(), 2));
            for (int i = 1; i <= kCreditLineCount; ++i) EXPECT_TRUE(TextShown(58, 20 * i + 3, CreditLine(i), 1)) << i;
            EXPECT_EQ(ScreenPixel(178, 16), 2);
            EXPECT_TRUE(TextShown(219, 18, "Bases", 0));
            EXPECT_TRUE(PickerShows("HISTORIA"));
            Keys({{kEnter, 0}, {'a', 0}, {'n', 0}, {'a', 0}, {kEnter, 0}});
        },
        [] {
            // The header over the label, the placeholders of the new ranking, the name typed.
            EXPECT_TRUE(TextShown(217, 19, "Ranking", 2));
            EXPECT_EQ(ScreenPixel(170, 16), 1);
            EXPECT_TRUE(TextShown(165, 50, " 1. ........ 0", 2));
            EXPECT_TRUE(TextShown(165, 140, "10. ........ 0", 2));
            EXPECT_TRUE(TextShown(165, 160, "Su Nombre:", 1));
            EXPECT_TRUE(TextShown(245, 160, "ANA", 3));
            EXPECT_TRUE(TextShown(180, 180, "Instrucciones (S/N)", 3, SmallFont, 4));
            PushKey('N');
        },
    });
    EXPECT_EQ(RunToEnd(TitleScreen), -1);
    const GameState& s = State();
    EXPECT_EQ(s.game.baseName, "HISTORIA");
    EXPECT_TRUE(s.game.baseFile->IsOpen());
    EXPECT_EQ(s.game.rankingFile, "HISTORIA.rec");
    EXPECT_EQ(s.game.playerName, "ANA");
    EXPECT_FALSE(s.game.authorsModeActive);
    EXPECT_EQ(s.game.level, 1);
    EXPECT_EQ(s.game.facing, Right);
    EXPECT_TRUE(SpritesLoaded());
    for (std::uint8_t p : Framebuffer()) ASSERT_EQ(p, 0);
    EXPECT_EQ(Beeps(), kCreditLetters);
}

TEST_F(TitleScreenTest, AKeyDuringTheSpritesTakesThePausesButNotTheBeeps) {
    Base("HISTORIA");
    struct Case {
        bool key;
        std::int64_t betweenBeepsUs;  // from one credit letter's beep to the next
    };
    for (const Case& c : {Case{false, 120000}, Case{true, 20000}}) {
        SCOPED_TRACE(c.key ? "a key" : "no key");
        watch.tones.clear();
        if (c.key) PushKey(' ');
        AtEachWait({[] { PushKey(kEsc); }});
        EXPECT_EQ(RunToEnd(TitleScreen), 0);
        std::vector<std::int64_t> beeps;
        for (const ToneEvent& t : watch.tones)
            if (t.hz == 300) beeps.push_back(t.timeUs);
        ASSERT_EQ(static_cast<int>(beeps.size()), kCreditLetters);
        EXPECT_EQ(beeps[1] - beeps[0], c.betweenBeepsUs);
        EXPECT_EQ(beeps.back() - beeps[beeps.size() - 2], c.betweenBeepsUs);
        InitGraph(CgaDriver, CgaMode1, "");
    }
}

TEST_F(TitleScreenTest, EscBeforeABaseIsChosenEndsWithoutTheClosingScreen) {
    Base("HISTORIA");
    // During the credits: the third letter's beep, then Esc.
    watch.onTone = [this](int hz) {
        if (hz == 300 && Beeps() == 3) PushKey(kEsc);
    };
    EXPECT_EQ(RunToEnd(TitleScreen), 0);
    EXPECT_TRUE(NoClosingScreen());
    EXPECT_EQ(Beeps(), 3);
    watch.onTone = nullptr;

    // In the picker, the first time and after "ERROR DE LECTURA".
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        InitGraph(CgaDriver, CgaMode1, "");
        State().game.baseName.clear();
        WriteFile("ALFA.pgs", {});  // no whole question: it cannot be opened
        std::vector<std::function<void()>> steps;
        if (round == 2) steps = {[] { PushKey(kEnter); }, [] { PushKey(' '); }};
        steps.push_back([] { PushKey(kEsc); });
        AtEachWait(steps);
        EXPECT_EQ(RunToEnd(TitleScreen), 0);
        EXPECT_TRUE(NoClosingScreen());
        EXPECT_FALSE(State().game.baseFile->IsOpen());
        EXPECT_FALSE(std::filesystem::exists("HISTORIA.rec"));
    }
}

TEST_F(TitleScreenTest, AnEmptiedNameOpensThePickerAgain) {
    Base("ALFA");
    Base("BETA");
    AtEachWait({
        [this] {
            EXPECT_TRUE(PickerShows("ALFA"));
            Keys({{kBackspace, 0}, {kBackspace, 0}, {kBackspace, 0}, {kBackspace, 0}, {kEnter, 0}});
        },
        [this] {
            EXPECT_TRUE(PickerShows("ALFA"));  // open again, from the first name
            Keys({{0, ScanDown}, {kEnter, 0}});
        },
    });
    EXPECT_EQ(RunToEnd(ChooseBase), -1);
    EXPECT_EQ(State().game.baseName, "BETA");
    EXPECT_TRUE(State().game.baseFile->IsOpen());
}

TEST_F(TitleScreenTest, ABaseThatCannotBeOpenedSaysSoAndTheChoiceBeginsAgain) {
    // The game's folder is a subfolder: a base typed with a path must not be taken from beside it.
    WriteFile("FUERA.pgs", OneQuestionBase());
    std::filesystem::create_directory(dir / "juego");
    std::filesystem::current_path(dir / "juego");
    WriteFile("juego/ALFA.pgs", {});
    WriteFile("juego/BETA.pgs", OneQuestionBase());
    auto errorShown = [] {
        return ScreenPixel(172, 15) == 3 && ScreenPixel(173, 16) == 2 && TextShown(175, 19, "ERROR DE LECTURA", 0);
    };
    AtEachWait({
        [] { PushKey(kEnter); },  // ALFA, empty
        [&] {
            EXPECT_TRUE(errorShown());
            PushKey(' ');
        },
        [&, this] {
            EXPECT_FALSE(errorShown());
            EXPECT_TRUE(TextShown(219, 18, "Bases", 0));  // a new label, the picker again
            EXPECT_TRUE(PickerShows("ALFA"));
            for (int i = 0; i < 4; ++i) PushKey(kBackspace);
            TypeKeys("../fuera\r");
        },
        [&] {
            EXPECT_TRUE(errorShown());
            PushKey(' ');
        },
        [this] { Keys({{0, ScanDown}, {kEnter, 0}}); },
    });
    EXPECT_EQ(RunToEnd(ChooseBase), -1);
    EXPECT_EQ(State().game.baseName, "BETA");
    EXPECT_TRUE(State().game.baseFile->IsOpen());
}

TEST_F(TitleScreenTest, TheAuthorsModePrefixTurnsTheNameIntoAUTORESAndChoosesTheLabyrinth) {
    struct Case {
        const char* typed;
        const char* name;
        bool authors;
        int level;
    };
    const Case cases[] = {
        {"kx#7", "AUTORES", true, 7},   {"KX#", "AUTORES", true, 1},    {"KX#A", "AUTORES", true, 1},
        {"KX7", "KX7", false, 1},       {"KX#0", "AUTORES", true, 1},   {"KX#-3", "AUTORES", true, 1},
        {"KX#16", "AUTORES", true, 16}, {"KX#17", "AUTORES", true, 17}, {"KX# 12", "AUTORES", true, 12},
        {"KX#12 ", "AUTORES", true, 1}, {"ana", "ANA", false, 1},        {"", "", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        GameState& s = State();
        s.game.level = 1;
        s.game.authorsModeActive = true;
        s.game.playerName = "ANTES";
        TypeKeys(std::string(c.typed) + "\r");
        EXPECT_EQ(RunToEnd(SignIn), -1);
        EXPECT_EQ(s.game.playerName, c.name);
        EXPECT_EQ(s.game.authorsModeActive, c.authors);
        EXPECT_EQ(s.game.level, c.level);
    }
}

TEST_F(TitleScreenTest, TheInstructionsTakeOnlySOrNAndTheHelpGivesTheScreenBack) {
    CopyGameFile("ZT.HLP");
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) PutPixel(x, y, (x + 3 * y) % 4);
    Screen asked{};
    bool helpShown = false;
    AtEachWait({
        [&, this] {
            asked = Framebuffer();
            Keys({{'x', 0}, {'1', 0}, {kEsc, 0}, {0, ScanF1}, {kEnter, 0}, {'s', 0}});
        },
        [&] {
            helpShown = TextShown(146, 1, "AYUDA", 3, SmallFont, 4);
            PushKey(kEsc);
        },
    });
    EXPECT_EQ(RunToEnd(OfferInstructions), -1);
    EXPECT_TRUE(helpShown);
    EXPECT_EQ(Framebuffer(), asked);
    EXPECT_EQ(KeysWaiting(), 0);

    // "N" after other keys: no help.
    AtEachWait({[this] { TypeKeys("qn"); }});
    EXPECT_EQ(RunToEnd(OfferInstructions), -1);
    EXPECT_EQ(Framebuffer(), asked);
}

}  // namespace
}  // namespace zt::test
