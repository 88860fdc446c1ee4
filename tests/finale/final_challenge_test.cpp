// The final challenge played whole on the headless host: the wizard's introduction, the riddle in
// the mirror, a right answer and its victory with the hall of fame, a wrong answer or the time
// running out and the failure with the freezing and the prompt; "N" ends the program, "S" begins
// a new game at the title screen.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "finale/final_challenge.h"
#include "finale/hero.h"
#include "finale/riddles.h"
#include "formats/hall_of_fame_record.h"
#include "formats/question_records.h"
#include "formats/ranking_entry.h"
#include "finale_test_support.h"
#include "game_state.h"
#include "platform/files.h"
#include "records/ranking.h"
#include "shell/labyrinth_loop.h"
#include "ui/keys.h"

namespace zt::test {
namespace {

// The answer in digits of each riddle, as a pupil who solved it types it.
constexpr std::array<const char*, kRiddleCount + 1> kRightAnswer = {
    "", "7", "61", "8", "26", "80", "120", "11", "20", "17", "138138"};

constexpr size_t kMostWaits = 20;
constexpr char kCloseWindow = 1;  // the prompt answered by closing the window
constexpr const char* kPrompt = "DESEA VOLVER A INTENTARLO (S/N)?";

// What one run of the challenge showed and did.
struct ChallengeRun {
    int exitCode = -1;
    int riddle = 0;
    std::vector<Screen> waits;  // the screen at each wait for a key, in order
    std::vector<int> frozenImages;  // the freezing images seen before each pause
    double riddleAt = 0;            // when the riddle stood whole in the mirror, in seconds
};

class FinalChallengeTest : public FinaleTest {
protected:
    // Plays the challenge from `body`: a blank at every wait for a key but the prompt, which gets
    // `prompt` (after `ignoredFirst`, keys the prompt must not take); once the riddle stands in the
    // mirror, `answer(riddle)` and Enter are typed, unless `answer` is null (the time runs out).
    ChallengeRun Play(const std::function<std::string(int)>& answer, char prompt, const std::string& shotName,
             const std::string& ignoredFirst = "", const std::function<void()>& body = [] { FinalChallenge(); }) {
        ChallengeRun run;
        bool prompted = false;
        game.onWaitForKey = [&, this] {
            if (run.waits.size() >= kMostWaits) return;  // a run gone astray ends for want of keys
            run.waits.push_back(Framebuffer());
            Shot(shotName + "_" + std::to_string(run.waits.size()));
            if (!prompted && TextShown(PromptX(), 145, kPrompt, 0, SmallFont, 4)) {
                prompted = true;
                if (prompt == kCloseWindow) WindowClosed();
                TypeKeys(ignoredFirst);
                PushKey(static_cast<std::uint8_t>(prompt));
                return;
            }
            // Esc gives up on a hall of fame that cannot be written; Enter is any key for the
            // challenge's waits, and the one that closes a ranking's message.
            PushKey(HallOfFameMessageShown(Framebuffer()) ? 27 : 13);
        };
        game.onIdle = [&] {
            if (run.riddle != 0) return;
            for (int n = 1; n <= kRiddleCount; ++n)
                if (TypedTextShown(kRiddleTextX, kRiddleTextY, RiddleLines(n)[0].text, 1)) run.riddle = n;
            if (run.riddle == 0) return;
            run.riddleAt = game.Seconds();
            Shot(shotName + "_riddle" + std::to_string(run.riddle));
            if (!answer) return;
            TypeKeys(answer(run.riddle));
            PushKey(13);
        };
        game.onDelay = [&] {
            for (int image : {56, 57, 58})
                if (SpriteAt(image, 255, 185) && (run.frozenImages.empty() || run.frozenImages.back() != image))
                    run.frozenImages.push_back(image);
        };
        run.exitCode = RunToEnd(body);
        return run;
    }

    // Whether one of the hall of fame's two messages of a file that fails stands on `screen`.
    static bool HallOfFameMessageShown(const Screen& screen) {
        for (const char* text : {"ERROR CREANDO \"SALON DE LA FAMA\"", "ERROR LEYENDO \"SALON DE LA FAMA\""}) {
            int width = 0;
            for (char c : std::string_view(text)) width += FindGlyph(TriplexFont, 1, static_cast<std::uint8_t>(c)).advance;
            if (TextShownIn(screen, (GetMaxX() - width) / 2 + 5, 105, text, 0, TriplexFont, 1)) return true;
        }
        return false;
    }

    // Where the prompt's text begins: centred across the screen in the small font at size 4.
    static int PromptX() {
        int width = 0;
        for (char c : std::string_view(kPrompt)) width += FindGlyph(SmallFont, 4, static_cast<std::uint8_t>(c)).advance;
        return (GetMaxX() - width) / 2;
    }

    // Whether the mirror shows `lines` from its first line on, at x 109, 7 pixels a line.
    static bool MirrorLinesShown(const Screen& screen, std::span<const std::pair<int, const char*>> lines) {
        for (size_t k = 0; k < lines.size(); ++k)
            if (!TypedTextShownIn(screen, 109, 28 + 7 * static_cast<int>(k), lines[k].second, lines[k].first))
                return false;
        return true;
    }
};

TEST_F(FinalChallengeTest, TheWizardSpeaksUnderHisFaceWhileTheHeroStandsBeforeHim) {
    // Counts the words said (the mouth open at a pause) and looks at the screen at the first wait.
    const Screen closedMouth = [] {
        LoadPicture(4);
        SetBkColor(0);
        ShowPicture();
        return Framebuffer();
    }();
    int openings = 0;
    bool open = false;
    game.onDelay = [&] {
        const bool nowOpen = Pixel(159, 60) == 3 && Pixel(155, 59) == 1 && Pixel(160, 59) == 0;
        if (nowOpen && !open && ++openings == 12) Shot("wizard_speaking");
        open = nowOpen;
    };
    Screen atKey{};
    game.onWaitForKey = [&] {
        atKey = Framebuffer();
        Shot("wizard");
        game.onWaitForKey = nullptr;
        game.onDelay = nullptr;
        PushKey(' ');  // the run then ends at the mirror's wait, with no key left
    };
    EXPECT_EQ(RunToEnd([] { FinalChallenge(); }), 3);
    // The five lines in the window, black on white, each where it belongs.
    const std::array<const char*, 5> lines = {
        "HAS DEMOSTRADO UN ALTO NIVEL DE PREPARACION ", "PERO  EL  RETO ES AHORA AUN MAYOR, TE QUEDA ",
        "PROBAR TUS CONOCIMIENTOS ANTE EL ESPEJO DEL ", "SABER Y RESPONDER MI ULTIMO ACERTIJO. SI TE ",
        "  EQUIVOCAS AQUI QUEDARAS JUNTO AL RESTO.   "};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(TextShownIn(atKey, 30, 75 + 10 * i, lines[i], 0, SmallFont, 4)) << "line " << i + 1;
    // Every word of two characters or more opened the mouth once (a lone blank has no pause to
    // be seen in); it is closed again when the wizard waits.
    EXPECT_EQ(openings, 37);
    for (int y = 59; y <= 65; ++y)
        for (int x = 155; x <= 170; ++x) EXPECT_EQ(atKey[y * kScreenWidth + x], closedMouth[y * kScreenWidth + x]);
    // The hero stands at x 155 on the floor, facing the viewer, over the picture.
    for (int row = 0; row < kHeroHeight; ++row)
        for (int col = 0; col < kHeroWidth; ++col) {
            const int digit = HeroPixel(3, col, row), at = (kHeroFloorY + row) * kScreenWidth + 155 + col;
            EXPECT_EQ(atKey[at], digit == 0 ? closedMouth[at] : digit) << col << "," << row;
        }
}

constexpr std::array<std::pair<int, const char*>, 5> kMirrorOpening = {{
    {1, "DEBERAS RESPONDER ESTE"}, {1, "ACERTIJO ANTES DE  QUE"}, {1, "TODO SEA TINIEBLAS."}, {0, ""},
    {2, "         LA IGNORANCIA"},
}};

constexpr std::array<std::pair<int, const char*>, 13> kVictory = {{
    {3, "ME HAS VENCIDO, MI IM-"}, {3, "PERIO HA TERMINADO YA."}, {3, "TODOS MIS  PRISIONEROS"},
    {3, "FUERON LIBERADOS. NADA"}, {3, "TENGO QUE  BUSCAR AQUI"}, {3, "PUES TU HAS DEMOSTRADO"},
    {3, "QUE ESTE MUNDO NO ESTA"}, {3, "PERDIDO. TU VALOR QUE-"}, {3, "DARA AQUI POR  SIEMPRE"},
    {3, "EN EL SALON DE LA FAMA"}, {3, "DE ESTE, TU:"}, {3, ""}, {2, "               ZANTIRO"},
}};

constexpr std::array<std::pair<int, const char*>, 13> kDefeat = {{
    {3, "NO LOGRASTE  RESPONDER"}, {3, "BIEN. TU SABIDURIA  NO"}, {3, "LOGRO  ALCANZARME,  MI"},
    {3, "PODER SE MANTIENE  IN-"}, {3, "TACTO Y TU QUEDARAS DE"}, {3, "ESTA MANERA,  FORMANDO"},
    {3, "PARTE DE  MI COLECCION"}, {3, "DE  IGNORANTES.  RUEGA"}, {3, "POR AQUEL  QUE VENGA A"},
    {3, "SALVAR TU CUERPO.     "}, {3, ""}, {2, " LA IGNORANCIA SONRIE "}, {2, "    UNA VEZ MAS...    "},
}};

// No pixel of the riddle's colour 1 is left in the mirror's text column.
bool RiddleWiped(const Screen& screen) {
    for (int y = 28; y <= 170; ++y)
        for (int x = 100; x <= 214; ++x)
            if (screen[y * kScreenWidth + x] == 1) return false;
    return true;
}

TEST_F(FinalChallengeTest, ARightAnswerWinsTheVictoryTextAndTheHallOfFameThenTheClosingScreen) {
    State().game.playerName = "ANA";
    State().game.score = 12500;
    const ChallengeRun run = Play([](int n) { return std::string(kRightAnswer[n]); }, 0, "victory");
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_NE(run.riddle, 0);
    // The waits: the wizard, the mirror's opening words, the victory, the hall of fame.
    ASSERT_EQ(run.waits.size(), 4u);
    EXPECT_TRUE(MirrorLinesShown(run.waits[1], kMirrorOpening));
    EXPECT_TRUE(TypedTextShownIn(run.waits[1], 109, 70, "  OPRIMA UNA TECLA... ", 1));
    EXPECT_TRUE(MirrorLinesShown(run.waits[2], kVictory));
    EXPECT_TRUE(RiddleWiped(run.waits[2]));
    EXPECT_TRUE(TextShownIn(run.waits[3], 109, 30, "SALON DE LA FAMA:", 2, SmallFont, 4));
    EXPECT_TRUE(TypedTextShownIn(run.waits[3], 109, 50, "ANA --> 12500", 1));
    // Right of the list's column the mirror and its frame are the picture's again: nothing of
    // the victory's signature, whose last letter reached x 231, is left on the frame.
    LoadPicture(5);
    ShowPicture();
    const Screen picture = Framebuffer();
    for (int y = 20; y <= 180; ++y)
        for (int x = 225; x <= 243; ++x)
            EXPECT_EQ(run.waits[3][y * kScreenWidth + x], picture[y * kScreenWidth + x]) << "at " << x << "," << y;
    EXPECT_TRUE(run.frozenImages.empty());
    EXPECT_FALSE(GraphicsOpen());
    EXPECT_EQ(TextScreenRow(1).substr(0, 11), "  ZANTIRO  ");
}

TEST_F(FinalChallengeTest, AWrongAnswerFreezesTheHeroAndAsksToTryAgainNEndsTheProgram) {
    const ChallengeRun run = Play([](int) { return std::string("6"); }, 'N', "wrong");
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_NE(run.riddle, 0);
    // The hero freezes in the three images, in turn, where he stood.
    EXPECT_EQ(run.frozenImages, (std::vector<int>{56, 57, 58}));
    // Each image hisses 500 random tones of 500 to 1999 Hz, a millisecond each, then silence.
    std::vector<std::int64_t> burstUs;
    std::int64_t burstStart = -1;
    int hiss = 0;
    for (const ToneEvent& t : game.tones) {
        const bool isHiss = t.hz >= 500 && t.hz <= 1999;
        if (isHiss) {
            ++hiss;
            if (burstStart < 0) burstStart = t.timeUs;
        } else if (burstStart >= 0) {
            burstUs.push_back(t.timeUs - burstStart);
            burstStart = -1;
        }
    }
    EXPECT_GE(hiss, 1490);  // two equal tones in a row count once
    EXPECT_EQ(burstUs, (std::vector<std::int64_t>{500000, 500000, 500000}));
    // The defeat in the mirror, the riddle wiped first, and the prompt box in front: double
    // black frame on magenta, 20 pixels high, the question 10 pixels in.
    const Screen& prompt = run.waits.back();
    EXPECT_TRUE(MirrorLinesShown(prompt, std::span(kDefeat).first(10)));
    EXPECT_TRUE(TypedTextShownIn(prompt, 109, 28 + 7 * 11, " LA IGNORANCIA SONRIE ", 2));
    const int x = PromptX();
    EXPECT_TRUE(TextShownIn(prompt, x, 145, kPrompt, 0, SmallFont, 4));
    EXPECT_EQ(prompt[140 * kScreenWidth + x - 10], 0);
    EXPECT_EQ(prompt[160 * kScreenWidth + x - 10], 0);
    EXPECT_EQ(prompt[142 * kScreenWidth + x - 8], 0);
    EXPECT_EQ(prompt[141 * kScreenWidth + x - 9], 2);
    EXPECT_EQ(run.waits.size(), 3u);  // the wizard, the mirror's opening words, the prompt
    EXPECT_FALSE(GraphicsOpen());
    EXPECT_EQ(TextScreenRow(1).substr(0, 11), "  ZANTIRO  ");
}

TEST_F(FinalChallengeTest, WhenTheSixthCandleGoesOutTheFailureFollows) {
    double frozenAt = 0;
    game.onTone = [&](int hz) {
        if (hz >= 500 && hz <= 1999 && frozenAt == 0) frozenAt = game.Seconds();
    };
    const ChallengeRun run = Play(nullptr, 'N', "timeup");
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_NE(run.riddle, 0);
    // The riddle's whole time, and the chirps of the six candles, before the freezing.
    EXPECT_NEAR(frozenAt - run.riddleAt, RiddleSeconds(run.riddle), 1.0);
    EXPECT_EQ(run.frozenImages, (std::vector<int>{56, 57, 58}));
    EXPECT_TRUE(MirrorLinesShown(run.waits.back(), std::span(kDefeat).first(10)));
}

TEST_F(FinalChallengeTest, TryingAgainBeginsANewGameWithPicture3InTheBuffer) {
    GameState& s = State();
    s.game.score = 48000;
    s.game.bonusCount = 5;
    s.game.level = 16;
    // Keys other than S and N go unheeded; a small s is an S.
    const ChallengeRun run = Play([](int) { return std::string("NO SE"); }, 's', "again", "a1\x1b x\r");
    EXPECT_EQ(run.exitCode, -1);  // it returned
    EXPECT_EQ(KeysWaiting(), 0);
    EXPECT_EQ(s.game.level, 0);
    EXPECT_EQ(s.game.keepPlaying, 'S');
    EXPECT_TRUE(s.game.restartPending);
    EXPECT_TRUE(GraphicsOpen());
    EXPECT_EQ(TextHeight("A"), 8);  // back to the 8 x 8 font
    PictureBuffer three{};
    LoadPicture(3, three);
    EXPECT_EQ(ThePictureBuffer(), three);
}

TEST_F(FinalChallengeTest, AfterTryingAgainTheNextGameBeginsAtLabyrinth1WithNoPoints) {
    Grid grid;
    grid.fill(Floor);
    GridCell(grid, 2, 3) = PlayerCell;
    WriteFile("ZT.LAB", LabyrinthFile({grid}));
    GameState& s = State();
    s.game.level = 15;  // the fifteenth labyrinth is done: the next pass is the final challenge
    s.game.score = 30000;
    s.game.bonusCount = 4;
    s.game.difficulty = 3;
    bool retried = false, quitAsked = false;
    int enters = 0;
    int levelSeen = -1, scoreSeen = -1, bonusSeen = -1, difficultySeen = -1;
    // The new game's title screen offers this base.
    const QuestionRecordBytes question = EncodeQuestionRecord({"T", "Q", {"", "A", "B", "C", "D", "E"}, 1});
    WriteFile("BASE.pgs", {question.begin(), question.end()});
    game.onWaitForKey = [&] {
        if (TextShown(PromptX(), 145, kPrompt, 0, SmallFont, 4)) {
            retried = true;
            PushKey('S');
        } else if (quitAsked) {
            if (++enters <= 3) PushKey(13);  // the ranking's message, over the question
        } else if (retried && TextShown(61, 81, "REALMENTE DESEA TERMINAR (S/N)?", 0, SmallFont, 4)) {
            quitAsked = true;
            PushKey('S');
        } else if (retried && TextShown(219, 18, "Bases", 0)) {
            for (char c : std::string("\rANA\rN")) PushKey(static_cast<std::uint8_t>(c));
        } else if (!retried) {
            PushKey(' ');
        }
    };
    game.onIdle = [&] {
        if (retried && levelSeen < 0 && TextShown(304, 0, "01", 2)) {
            levelSeen = s.game.level;
            scoreSeen = s.game.score;
            bonusSeen = s.game.bonusCount;
            difficultySeen = s.game.difficulty;
            PushKey(27);
        }
    };
    EXPECT_EQ(RunToEnd([] { LabyrinthLoop(); }), 0);
    EXPECT_TRUE(retried);
    EXPECT_TRUE(quitAsked);
    EXPECT_EQ(levelSeen, 1);
    EXPECT_EQ(scoreSeen, 0);
    EXPECT_EQ(bonusSeen, 1);
    EXPECT_EQ(difficultySeen, 1);
}

TEST_F(FinalChallengeTest, AVictoryOnAFullDiskSaysSoKeepsTheHallOfFameAndStillReachesTheClosingScreen) {
    GameState& s = State();
    s.game.baseName = "BASE";
    s.game.playerName = "ANA";
    s.game.score = 12500;
    const HallOfFameRecordBytes luis = EncodeHallOfFameRecord({"LUIS", "900"});
    WriteFile("BASE.SDF", {luis.begin(), luis.end()});
    // The disk fills up 16 bytes into the new list, in the middle of its first record (nothing
    // else of the challenge writes).
    SetFileFaults({.writeFailsAt = 16});
    const ChallengeRun run = Play([](int n) { return std::string(kRightAnswer[n]); }, 0, "full_disk");
    SetFileFaults({});
    EXPECT_EQ(run.exitCode, 0);
    // The wizard, the mirror's words, the victory, the message (Esc), the hall of fame.
    ASSERT_EQ(run.waits.size(), 5u);
    EXPECT_TRUE(HallOfFameMessageShown(run.waits[3]));
    EXPECT_TRUE(TypedTextShownIn(run.waits[4], 109, 50, "LUIS --> 900", 1));
    EXPECT_TRUE(TypedTextShownIn(run.waits[4], 109, 57, "ANA --> 12500", 1));
    std::vector<std::uint8_t> bytes;
    ReadWholeFile("BASE.SDF", bytes);
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(luis.begin(), luis.end()));
    EXPECT_FALSE(GraphicsOpen());
    EXPECT_EQ(TextScreenRow(1).substr(0, 11), "  ZANTIRO  ");
}

TEST_F(FinalChallengeTest, TheGameEndingAfterTheChallengeEntersTheScoreInTheRanking) {
    enum class Ending { Victory, No, TryAgain, WindowClosed };
    struct Case {
        const char* what;
        Ending ending;
        bool entered;  // ANA with 12500 points first in the ranking afterwards
        std::size_t waits;
    };
    const Case cases[] = {
        // The wizard, the mirror's words, the victory, the hall of fame and the new record.
        {"won", Ending::Victory, true, 5},
        // The wizard, the mirror's words, the prompt and the new record.
        {"lost, not tried again", Ending::No, true, 4},
        {"lost and tried again: a new game", Ending::TryAgain, false, 3},
        {"the window closed at the prompt", Ending::WindowClosed, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh run of the program up to the challenge: the state, the screen and the sprites.
        ResetServices();
        ResetGameState();
        InitGraph(CgaDriver, CgaMode1, "");
        int noDelay = 0;
        LoadSprites(noDelay);
        std::vector<std::uint8_t> before;
        for (int i = 0; i < kRankingEntries; ++i) {
            const RankingEntryBytes bytes = EncodeRankingEntry({"PEPE", 9000 - i});
            before.insert(before.end(), bytes.begin(), bytes.end());
        }
        WriteFile("BASE.rec", before);
        GameState& s = State();
        s.game.baseName = "BASE";
        s.game.rankingFile = "BASE.rec";
        s.game.playerName = "ANA";
        s.game.score = 12500;
        const auto right = [](int n) { return std::string(kRightAnswer[n]); };
        const auto wrong = [](int) { return std::string("NO SE"); };
        const char prompt = c.ending == Ending::No ? 'N' : c.ending == Ending::TryAgain ? 'S' : kCloseWindow;
        const ChallengeRun run = Play(c.ending == Ending::Victory ? std::function<std::string(int)>(right) : wrong,
                                      prompt, "ranked");
        EXPECT_EQ(run.exitCode, c.ending == Ending::TryAgain ? -1 : 0);
        ASSERT_EQ(run.waits.size(), c.waits);
        if (c.ending == Ending::Victory || c.ending == Ending::No) {
            EXPECT_TRUE(TextShownIn(run.waits.back(), 50, 10, "NUEVO MAXIMO RECORD, FELICIDADES !", 2, SmallFont, 4));
        }
        RankingList list;
        ASSERT_TRUE(ReadRanking(list));
        if (c.entered) {
            EXPECT_EQ(list[0].name, "ANA");
            EXPECT_EQ(list[0].score, 12500);
            EXPECT_EQ(list[9].score, 9000 - 8);
        } else {
            std::vector<std::uint8_t> after;
            ReadWholeFile("BASE.rec", after);
            EXPECT_EQ(after, before);
            // The new game begun: closing the window now enters nothing of the game given up.
            EXPECT_EQ(RunToEnd(WindowClosed), 0);
            ReadWholeFile("BASE.rec", after);
            EXPECT_EQ(after, before);
        }
    }
}

}  // namespace
}  // namespace zt::test
