// The question dialog played on the headless host: the draw of unused questions, the shuffled
// options as the player sees them, the keys, "Usar llave", the clock, and what a right or wrong
// answer does to doors, prisoners, the figure and the wager.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "platform/fonts.h"
#include "quiz/ask_question.h"
#include "quiz/question_base.h"
#include "shell/in_play_loop.h"
#include "support/test_support.h"
#include "support/watching_host.h"
#include "ui/keys.h"
#include "world/cell_events.h"
#include "world/sectors.h"
#include "world/sprite_fixture.h"

namespace zt::test {
namespace {

// Whether the screen shows `text` with its top-left corner at play-field (x, y), in `colour`, in
// the font and size given: every pixel of its glyphs has that colour and no other pixel of its
// box does.
bool Shows(int x, int y, int font, int size, int colour, std::string_view text) {
    const int scale = font == DefaultFont ? size : 1;
    std::set<std::pair<int, int>> ink;
    int pen = 0;
    for (char ch : text) {
        const Glyph& g = FindGlyph(font, size, static_cast<std::uint8_t>(ch));
        for (int gy = 0; gy < g.height; ++gy)
            for (int gx = 0; gx < g.width; ++gx)
                if (g.Ink(gx, gy))
                    for (int s = 0; s < scale * scale; ++s)
                        ink.insert({1 + x + pen + gx * scale + s % scale, 1 + y + gy * scale + s / scale});
        pen += g.advance * scale;
    }
    for (auto [px, py] : ink)
        if (Framebuffer()[py * kScreenWidth + px] != colour) return false;
    const int h = FontHeight(font, size) * scale;
    for (int py = 1 + y; py < 1 + y + h; ++py)
        for (int px = 1 + x; px < 1 + x + pen; ++px)
            if (!ink.count({px, py}) && Framebuffer()[py * kScreenWidth + px] == colour) return false;
    return true;
}

// Texts of the dialog, in the small font the options use.
bool ShowsSmall(int x, int y, int colour, std::string_view text) { return Shows(x, y, SmallFont, 4, colour, text); }
bool ShowsOption(int i, int colour, std::string_view answer) {
    return ShowsSmall(45, 65 + 10 * i, colour, "(" + std::to_string(i) + ") " + std::string(answer));
}

const std::array<std::string, 6> kAnswers = {"", "Lima", "Quito", "Bogot\xA0", "Caracas", "La Paz"};
constexpr int kRight = 2;  // Quito
constexpr int kRow = 5, kCol = 10;

class AskQuestionTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetCurrentHost(&watch);
        OpenPlayField();
        UseCodedSprites();
        GameState& s = State();
        s.labyrinth.sector = 1;
        s.labyrinth.grid.fill(Floor);
        s.sector.occupancy[kRow][kCol] = 2;
        s.game.score = 1000;
        SetTime(0, 1, 30, 0);
    }

    // A base of `n` records: record k asks "Pregunta k" and has the five answers above, the
    // right one second, and a title when `title` is given.
    void WriteBase(int n, const std::string& title = "") {
        std::vector<std::uint8_t> bytes(240 * static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            QuestionRecord rec;
            rec.title = title;
            rec.question = "Pregunta " + std::to_string(k);
            rec.answers = kAnswers;
            rec.correct = kRight;
            const QuestionRecordBytes record = EncodeQuestionRecord(rec);
            std::copy(record.begin(), record.end(), bytes.begin() + 240 * k);
        }
        WriteFile("PRUEBA.pgs", bytes);
        ASSERT_EQ(OpenQuestionBase("PRUEBA"), 0);
    }

    // Each time the dialog waits for a key: `look` sees the screen (with the number of the
    // wait, from 0), then the next of `keys` is given (an empty event gives none: `look` may).
    void Play(std::vector<KeyEvent> keys, std::function<void(int)> look = {}) {
        waits = 0;
        watch.onWaitForKey = [this, keys, look] {
            if (look) look(waits);
            if (waits < static_cast<int>(keys.size()) && (keys[waits].ascii != 0 || keys[waits].scan != 0))
                PushKey(keys[waits].ascii, keys[waits].scan);
            ++waits;
        };
    }

    // The option that shows the right answer, 0 when none does.
    static int RightOption() {
        for (int i = 1; i <= 5; ++i)
            if (ShowsOption(i, 3, kAnswers[kRight]) || ShowsOption(i, 2, kAnswers[kRight])) return i;
        return 0;
    }
    // The one option drawn highlighted, 0 when none is, -1 when more than one.
    static int LitOption() {
        int lit = 0;
        for (int i = 1; i <= 5; ++i)
            for (int a = 1; a <= 5; ++a)
                if (ShowsOption(i, 2, kAnswers[a])) lit = lit ? -1 : i;
        if (ShowsOption(6, 2, "Usar llave")) lit = lit ? -1 : 6;
        return lit;
    }
    static KeyEvent Key(char c) { return KeyEvent{static_cast<std::uint8_t>(c), 0}; }
    static KeyEvent Scan(std::uint8_t scan) { return KeyEvent{0, scan}; }
    static KeyEvent DigitKey(int n) { return Key(static_cast<char>('0' + n)); }

    // Asks as the in-play loop does: the question of `kind`, and for a door or a prisoner its
    // verdict played at the cell.
    int Ask() {
        return RunToEnd([this] {
            if (kind == QuestionKind::Door || kind == QuestionKind::Prisoner)
                verdict = AskAtCell({kind == QuestionKind::Door ? PlayEvent::Door : PlayEvent::Prisoner, kRow, kCol});
            else
                verdict = AskQuestion(kind);
        });
    }
    bool Right() const { return verdict == Verdict::Right; }

    // From now on, the pictures the cell shows before each delay, each change once; NoteTheCell()
    // adds the picture it shows at the end.
    void WatchTheCell() {
        cellPictures.clear();
        watch.onDelay = [this] { NoteTheCell(); };
    }
    void NoteTheCell() {
        const int now = SpriteAtCell(kRow, kCol);
        if (cellPictures.empty() || cellPictures.back() != now) cellPictures.push_back(now);
    }

    WatchingHost watch;
    QuestionKind kind = QuestionKind::Door;
    Verdict verdict = Verdict::NotAsked;
    std::vector<int> cellPictures;
    int waits = 0;
};

TEST_F(AskQuestionTest, TheShownPlaceOfTheRightAnswerIsTheRightChoice) {
    WriteBase(1);
    std::set<int> places;
    for (int run = 0; run < 12; ++run) {
        SCOPED_TRACE(run);
        SetTime(0, 1, run * 7, run * 13);  // another clock, another shuffle
        SetCell(kRow, kCol, RetryDoor);
        int right = 0;
        bool allShown = false;
        const bool answerWrong = run % 3 == 2;
        bool wrongTextShown = false;
        auto look = [&](int wait) {
            if (wait == 0) {
                right = RightOption();
                std::vector<int> seen;  // every answer stands on exactly one line
                for (int a = 1; a <= 5; ++a)
                    for (int i = 1; i <= 5; ++i)
                        if (ShowsOption(i, i == 1 ? 2 : 3, kAnswers[a])) seen.push_back(i);
                std::sort(seen.begin(), seen.end());
                allShown = seen == std::vector<int>{1, 2, 3, 4, 5};
                // The answer is given by its digit, set just before it is read.
                PushKey(static_cast<std::uint8_t>('0' + (answerWrong ? right % 5 + 1 : right)));
            } else if (wait == 1 && answerWrong) {
                wrongTextShown = ShowsSmall(125, 145, 2, "Incorrecto, es la " + std::to_string(right));
            }
        };
        Play({KeyEvent{}, Key(13)}, look);
        ASSERT_EQ(Ask(), -1);
        ASSERT_NE(right, 0);
        EXPECT_TRUE(allShown);
        places.insert(right);
        EXPECT_EQ(Right(), !answerWrong);
        EXPECT_EQ(CellAt(kRow, kCol), answerWrong ? RetryDoor : Floor);
        if (answerWrong) {
            EXPECT_TRUE(wrongTextShown);
        }
    }
    EXPECT_GT(places.size(), 2u);  // the answers are really shuffled
}

TEST_F(AskQuestionTest, AThreeRecordBaseAsksEachQuestionOnceBeforeAnyComesBack) {
    WriteBase(3);
    std::vector<int> asked;
    for (int round = 0; round < 9; ++round) {
        SetTime(0, 2, round, 31 * round);
        int shown = -1;
        Play({Scan(ScanAltJ), Key(13)}, [&](int wait) {
            for (int k = 0; k < 3 && wait == 0; ++k)
                if (ShowsSmall(45, 45, 3, "Pregunta " + std::to_string(k))) shown = k;
        });
        ASSERT_EQ(Ask(), -1);
        ASSERT_NE(shown, -1);
        EXPECT_TRUE(Right());  // the hidden Alt+J took the right answer
        asked.push_back(shown);
        if (round % 3 == 2) {
            // The draw that marked the third record cleared every flag, its own among them.
            std::set<int> cycle(asked.end() - 3, asked.end());
            EXPECT_EQ(cycle.size(), 3u) << "round " << round;
            EXPECT_EQ(State().run.questionsUsed, 0);
            for (int i = 0; i <= 3; ++i) EXPECT_FALSE(State().run.questionUsed[i]);
        } else {
            EXPECT_EQ(State().run.questionsUsed, round % 3 + 1);
        }
    }
}

// After a longer game with a larger base, every record of a smaller one may be flagged while the
// count says otherwise: the flags start again instead of the draw searching for ever.
TEST_F(AskQuestionTest, FlagsLeftByALargerBaseAreClearedWhenNoRecordIsFree) {
    WriteBase(3);
    GameState& s = State();
    for (int i = 0; i < 5; ++i) s.run.questionUsed[i] = true;
    s.run.questionsUsed = 5;
    Play({Key('1'), Key(13)});
    ASSERT_EQ(Ask(), -1);
    EXPECT_EQ(waits, 2);  // a question was asked
    EXPECT_EQ(s.run.questionsUsed, 1);
    EXPECT_EQ(s.run.questionUsed[0] + s.run.questionUsed[1] + s.run.questionUsed[2], 1);
    EXPECT_FALSE(s.run.questionUsed[3]);
    EXPECT_FALSE(s.run.questionUsed[4]);
}

TEST_F(AskQuestionTest, UpAndDownWrapRoundAndEnterTakesTheHighlightedOption) {
    WriteBase(1);
    for (int keys : {0, 1}) {
        const int last = keys ? 6 : 5;  // "Usar llave" is the last option while a key is held
        SCOPED_TRACE(last);
        State().labyrinth.keys = static_cast<std::int16_t>(keys);
        SetCell(kRow, kCol, RetryDoor);
        std::vector<int> highlighted;
        bool answerShown = false, keyOptionBack = false;
        auto look = [&](int wait) {
            if (wait <= 5) highlighted.push_back(LitOption());
            if (wait == 2) keyOptionBack = !keys || ShowsOption(6, 1, "Usar llave");
            if (wait == 6) answerShown = ShowsSmall(115, 145, 3, "2");
        };
        // Up on option 1 goes to the last; Up, then Down to the last and on round to 1; Down, Enter.
        Play({Scan(ScanUp), Scan(ScanUp), Scan(ScanDown), Scan(ScanDown), Scan(ScanDown), Key(13), Key(13)}, look);
        ASSERT_EQ(Ask(), -1);
        EXPECT_EQ(highlighted, (std::vector<int>{1, last, last - 1, last, 1, 2}));
        EXPECT_TRUE(keyOptionBack);  // left again, in its own colour
        EXPECT_TRUE(answerShown);
        EXPECT_EQ(State().labyrinth.keys, keys);
    }
}

TEST_F(AskQuestionTest, ADigitTakesItsOptionAtOnceAndOtherKeysAreIgnored) {
    WriteBase(1);
    SetCell(kRow, kCol, RetryDoor);
    State().labyrinth.keys = 0;
    bool stillAsking = false, taken = false;
    auto look = [&](int wait) {
        if (wait == 5) stillAsking = LitOption() == 1 && !ShowsSmall(115, 145, 3, "6");
        if (wait == 6) taken = LitOption() == 4 && ShowsSmall(115, 145, 3, "4");
    };
    // "6" with five options, "0", a letter, Left and Right do nothing; "4" answers.
    Play({Key('6'), Key('0'), Key('x'), Scan(ScanLeft), Scan(ScanRight), Key('4'), Key(13)}, look);
    ASSERT_EQ(Ask(), -1);
    EXPECT_TRUE(stillAsking);
    EXPECT_TRUE(taken);
    EXPECT_EQ(waits, 7);
}

TEST_F(AskQuestionTest, UsarLlaveSpendsAKeyAndCountsAsRight) {
    WriteBase(1);
    SetCell(kRow, kCol, OneTryDoor);
    State().labyrinth.keys = 2;
    bool offered = false;
    Play({Key('6')}, [&](int wait) {
        if (wait == 0) offered = ShowsOption(6, 1, "Usar llave");
    });
    ASSERT_EQ(Ask(), -1);
    EXPECT_TRUE(offered);
    EXPECT_EQ(waits, 1);  // no "Correcto" to read, no key to close it
    EXPECT_EQ(State().labyrinth.keys, 1);
    EXPECT_EQ(State().game.score, 1300);
    EXPECT_TRUE(Right());
    EXPECT_EQ(CellAt(kRow, kCol), Floor);
}

TEST_F(AskQuestionTest, UsarLlaveIsOfferedOnlyAtADoorWhileAKeyIsHeld) {
    WriteBase(1);
    struct Case {
        const char* what;
        int keys;
        bool prisoner, figure, wager;
        bool offered;
    } cases[] = {
        {"door, one key", 1, false, false, false, true},
        {"door, no key", 0, false, false, false, false},
        {"prisoner", 3, true, false, false, false},
        {"figure", 3, false, true, false, false},
        {"wager", 3, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameState& s = State();
        s.labyrinth.keys = static_cast<std::int16_t>(c.keys);
        kind = c.prisoner ? QuestionKind::Prisoner
               : c.figure ? QuestionKind::Figure
               : c.wager  ? QuestionKind::Wager
                          : QuestionKind::Door;
        SetCell(kRow, kCol, c.prisoner ? Prisoner : RetryDoor);
        bool shown = true, sixthIgnored = false;
        // "6" first: it answers only where the sixth option stands, and then at once.
        Play({Key('6'), Key(13), Key(13), Key(13)}, [&](int wait) {
            if (wait == 0) shown = ShowsOption(6, 1, "Usar llave");
            if (wait == 1) sixthIgnored = LitOption() == 1 && !ShowsSmall(115, 145, 3, "6");
        });
        ASSERT_EQ(Ask(), -1);
        EXPECT_EQ(shown, c.offered);
        if (c.offered) {
            EXPECT_EQ(waits, 1);
        } else {
            EXPECT_TRUE(sixthIgnored);
        }
        EXPECT_EQ(s.labyrinth.keys, c.offered ? c.keys - 1 : c.keys);
    }
}

TEST_F(AskQuestionTest, TheClockReadsAtTheEndWhatItReadOnEntry) {
    WriteBase(1);
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        SetCell(kRow, kCol, OneTryDoor);
        SetTime(0, 1, 30, 0);
        ClockReading during;
        Play({KeyEvent{}, Key(13)}, [&](int wait) {
            if (wait != 0) return;
            Delay(120000);  // two minutes over the question
            during = GetTime();
            int r = RightOption();
            PushKey(static_cast<std::uint8_t>('0' + (right ? r : r % 5 + 1)));
        });
        ASSERT_EQ(Ask(), -1);
        EXPECT_EQ(during.hour, 0);  // the clock ran from midnight meanwhile
        EXPECT_EQ(during.minute, 2);
        ClockReading now = GetTime();
        EXPECT_EQ(now.minute, 1);
        EXPECT_EQ(now.second, 30);
        EXPECT_EQ(now.hundredths, 0);
        EXPECT_EQ(CellAt(kRow, kCol), right ? Floor : Wall);
    }
}

// The first tone of each sweep the door plays after the judging beeps.
std::vector<int> SweepStarts(const std::vector<ToneEvent>& tones) {
    std::vector<int> starts;
    int last = 0;
    for (const ToneEvent& t : tones) {
        if (t.hz != 0 && t.hz != 260 && (last == 0 || std::abs(t.hz - last) != 1)) starts.push_back(t.hz);
        if (t.hz != 0) last = t.hz;
        else last = 0;
    }
    return starts;
}

TEST_F(AskQuestionTest, WhatAnAnswerDoesToADoor) {
    WriteBase(1);
    struct Case {
        CellCode door;
        bool right;
        CellCode after;
        std::vector<int> sweeps;
        std::vector<int> pictures;  // what the cell shows, in order, the last at the end
        int afterVerdictMs;         // from the key that closes the verdict to the end
        int score;
    } cases[] = {
        // opens: a pause, then four images, each with a rising sweep and a short rest
        {OneTryDoor, true, Floor, {500, 525, 550, 575}, {28, 27, 26, 25, 24, kBlankCell}, 250 + 4 * (52 + 40), 1300},
        // walls up for good: five images, each after a short rest, with a falling sweep
        {OneTryDoor, false, Wall, {200, 175, 150, 125, 100}, {28, 19, 20, 21, 22, 23}, 5 * (50 + 52), 1000},
        {RetryDoor, true, Floor, {500, 525, 550, 575}, {33, 32, 31, 30, 29, kBlankCell}, 250 + 4 * (52 + 40), 1300},
        {RetryDoor, false, RetryDoor, {}, {33}, 0, 1000},  // stays, may be tried again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.door << (c.right ? " right" : " wrong"));
        GameState& s = State();
        s.game.score = 1000;
        s.sector.occupancy[kRow][kCol] = 2;
        SetCell(kRow, kCol, c.door);
        PutSprite(kRow, kCol, c.door == OneTryDoor ? 28 : 33);
        watch.tones.clear();
        auto before = Framebuffer();
        std::int64_t verdictClosedUs = 0;
        Play({KeyEvent{}, Key(13)}, [&](int wait) {
            if (wait == 1) {
                verdictClosedUs = watch.NowUs();
                WatchTheCell();  // the windows close now and uncover the cell
            }
            if (wait != 0) return;
            int r = RightOption();
            PushKey(static_cast<std::uint8_t>('0' + (c.right ? r : r % 5 + 1)));
        });
        ASSERT_EQ(Ask(), -1);
        NoteTheCell();
        EXPECT_EQ(CellAt(kRow, kCol), c.after);
        EXPECT_EQ(Right(), c.right);
        EXPECT_EQ(s.game.score, c.score);
        EXPECT_EQ(SweepStarts(watch.tones), c.sweeps);
        EXPECT_EQ(cellPictures, c.pictures);
        // One pacing step of the wait that got the key comes on top.
        EXPECT_NEAR((watch.NowUs() - verdictClosedUs) / 1000, c.afterVerdictMs, 1);
        if (c.right) {
            EXPECT_EQ(s.sector.occupancy[kRow][kCol], 0);  // free for the figure
        } else if (c.door == RetryDoor) {
            EXPECT_EQ(Framebuffer(), before);  // the windows left no trace
        }
    }
}

TEST_F(AskQuestionTest, AFreedPrisonerThanksThePlayerAndScores500) {
    WriteBase(1);
    GameState& s = State();
    kind = QuestionKind::Prisoner;
    s.labyrinth.keys = 1;
    SetCell(kRow, kCol, Prisoner);
    PutSprite(kRow, kCol, 58);
    bool correctShown = false, thawed = false;
    int thanks = 0;
    std::int64_t verdictUs = 0, thanksUs = 0, thanksClosedUs = 0;
    Play({KeyEvent{}, Key(13), Key('x'), Key(13)}, [&](int wait) {
        if (wait == 0) PushKey(static_cast<std::uint8_t>('0' + RightOption()));
        if (wait == 1) {
            correctShown = ShowsSmall(125, 145, 1, "Correcto");
            verdictUs = watch.NowUs();
            WatchTheCell();
        }
        if (wait == 2) {
            thanksUs = watch.NowUs();
            thawed = SpriteAtCell(kRow, kCol) == 55;
            for (std::string_view m : ThanksMessages) {
                SetTextStyle(SmallFont, HorizDir, 4);
                if (ShowsSmall((300 - TextWidth(m)) / 2, 105, 0, m)) ++thanks;
            }
        }
        if (wait == 3) thanksClosedUs = watch.NowUs();
    });
    ASSERT_EQ(Ask(), -1);
    NoteTheCell();
    EXPECT_EQ(waits, 4);  // a key after "Correcto", then only Enter closes the thanks
    EXPECT_TRUE(correctShown);
    EXPECT_TRUE(thawed);
    EXPECT_EQ(thanks, 1);
    // It thaws (57, 56, 55) while the thanks are said, then fades (56) and is gone.
    EXPECT_EQ(cellPictures, (std::vector<int>{58, 57, 56, 55, 56, kBlankCell}));
    EXPECT_NEAR((thanksUs - verdictUs) / 1000, 250 + 100 + 300 + 300, 1);  // one pacing step on top
    EXPECT_NEAR((watch.NowUs() - thanksClosedUs) / 1000, 300 + 300, 1);
    EXPECT_EQ(s.game.score, 1500);
    EXPECT_EQ(s.labyrinth.keys, 1);
    EXPECT_TRUE(Right());
    EXPECT_EQ(CellAt(kRow, kCol), Floor);
    EXPECT_EQ(SpriteAtCell(kRow, kCol), kBlankCell);
}

TEST_F(AskQuestionTest, ALostPrisonerCosts500AndCrumbles) {
    WriteBase(1);
    GameState& s = State();
    kind = QuestionKind::Prisoner;
    SetCell(kRow, kCol, Prisoner);
    PutSprite(kRow, kCol, 58);
    std::int64_t verdictUs = 0;
    Play({KeyEvent{}, Key(13)}, [&](int wait) {
        if (wait == 0) PushKey(static_cast<std::uint8_t>('0' + RightOption() % 5 + 1));
        if (wait == 1) {
            verdictUs = watch.NowUs();
            WatchTheCell();
        }
    });
    ASSERT_EQ(Ask(), -1);
    NoteTheCell();
    EXPECT_EQ(cellPictures, (std::vector<int>{58, 54, 53, 52, 51, kBlankCell}));
    EXPECT_NEAR((watch.NowUs() - verdictUs) / 1000, 100 + 4 * 300, 1);  // one pacing step on top
    EXPECT_EQ(s.game.score, 500);
    EXPECT_EQ(verdict, Verdict::Wrong);
    EXPECT_EQ(CellAt(kRow, kCol), Floor);
    EXPECT_EQ(SpriteAtCell(kRow, kCol), kBlankCell);
}

TEST_F(AskQuestionTest, TheFigureAndTheWagerOnlyGetTheVerdict) {
    WriteBase(1);
    struct Case {
        bool figure, right;
        int score;
        bool wagerWon;
    } cases[] = {
        {true, true, 1300, false},
        {true, false, 1000, false},
        {false, true, 1000, true},  // the wager's stake is settled by the exit
        {false, false, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.figure ? "figure" : "wager") << (c.right ? " right" : " wrong"));
        GameState& s = State();
        s.game.score = 1000;
        kind = c.figure ? QuestionKind::Figure : QuestionKind::Wager;
        s.sector.occupancy[kRow][kCol] = 1;
        SetCell(kRow, kCol, Figure);
        auto before = Framebuffer();
        Play({KeyEvent{}, Key(13)}, [&](int wait) {
            if (wait == 0) PushKey(static_cast<std::uint8_t>('0' + (c.right ? RightOption() : RightOption() % 5 + 1)));
        });
        ASSERT_EQ(Ask(), -1);
        EXPECT_EQ(Right(), c.right);
        EXPECT_EQ(s.game.score, c.score);
        EXPECT_EQ(!c.figure && Right(), c.wagerWon);
        EXPECT_EQ(CellAt(kRow, kCol), Figure);  // the cell is the caller's business
        EXPECT_EQ(s.sector.occupancy[kRow][kCol], 1);
        if (!c.figure) {
            EXPECT_EQ(Framebuffer(), before);
        }
    }
}

TEST_F(AskQuestionTest, TheTitleStandsInABoxAboveTheQuestion) {
    WriteBase(1, "HISTORIA");
    SetCell(kRow, kCol, RetryDoor);
    auto before = Framebuffer();
    bool title = false;
    int frame = -1;
    Play({KeyEvent{}, Key(13)}, [&](int wait) {
        if (wait != 0) return;
        title = Shows(118, 27, DefaultFont, 1, 0, "HISTORIA");  // x = (300 - 8 x 8) div 2
        frame = ScreenPixel(1 + 111, 1 + 30);
        PushKey(static_cast<std::uint8_t>('0' + RightOption() % 5 + 1));
    });
    ASSERT_EQ(Ask(), -1);
    EXPECT_TRUE(title);
    EXPECT_EQ(frame, 2);
    EXPECT_EQ(Framebuffer(), before);  // both windows closed without a trace
}

TEST_F(AskQuestionTest, NothingIsAskedWithoutAValidQuestion) {
    GameState& s = State();
    SetCell(kRow, kCol, OneTryDoor);
    auto before = Framebuffer();
    // No base at all (an empty one is never opened): nothing.
    WriteFile("VACIA.pgs", {});
    EXPECT_NE(OpenQuestionBase("VACIA"), 0);
    Play({});
    ASSERT_EQ(Ask(), -1);
    EXPECT_EQ(waits, 0);
    EXPECT_EQ(Framebuffer(), before);
    EXPECT_EQ(s.run.questionsUsed, 0);
    // A base cut to nothing while the game runs: "BASE DE DATOS NO HALLADA", as for a damaged
    // record (the old game said nothing, at every door).
    WriteBase(2);
    std::filesystem::resize_file(dir / "PRUEBA.pgs", 0);  // cut to nothing while the base is open
    Play({Key(13)});
    ASSERT_EQ(Ask(), -1);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(Framebuffer(), before);
    EXPECT_EQ(s.run.questionsUsed, 0);

    // A base whose only record is damaged: the message, then the flag taken back.
    QuestionRecord rec;
    rec.question = "Sin respuesta";
    rec.answers = kAnswers;
    rec.correct = 0;
    const QuestionRecordBytes bytes = EncodeQuestionRecord(rec);
    WriteFile("ROTA.pgs", {bytes.begin(), bytes.end()});
    ASSERT_EQ(OpenQuestionBase("ROTA"), 0);
    for (int round = 0; round < 3; ++round) {
        Play({Key(13)});
        ASSERT_EQ(Ask(), -1);
        EXPECT_EQ(waits, 1);  // "BASE DE DATOS NO HALLADA"
        EXPECT_EQ(s.run.questionsUsed, 0);
        EXPECT_FALSE(s.run.questionUsed[0]);
    }
    EXPECT_EQ(verdict, Verdict::NotAsked);
    EXPECT_EQ(s.game.score, 1000);
    EXPECT_EQ(CellAt(kRow, kCol), OneTryDoor);
    EXPECT_EQ(Framebuffer(), before);
    ClockReading now = GetTime();
    EXPECT_EQ(now.minute, 1);
    EXPECT_EQ(now.second, 30);
}

// A prisoner's or the figure's question that could not be asked leaves no flag behind: the next
// question, at a door, is a door's (the key offered, 300 points, the door opening), not a
// prisoner's.
TEST_F(AskQuestionTest, AQuestionNotAskedLeavesNoFlagForTheNextOne) {
    GameState& s = State();
    QuestionRecord rec;
    rec.question = "Sin respuesta";
    rec.answers = kAnswers;
    rec.correct = 0;
    const QuestionRecordBytes bytes = EncodeQuestionRecord(rec);
    WriteFile("ROTA.pgs", {bytes.begin(), bytes.end()});
    ASSERT_EQ(OpenQuestionBase("ROTA"), 0);
    for (bool prisoner : {true, false}) {
        kind = prisoner ? QuestionKind::Prisoner : QuestionKind::Figure;
        Play({Key(13)});  // the message of the damaged record
        verdict = Verdict::Right;
        ASSERT_EQ(Ask(), -1);
        EXPECT_EQ(verdict, Verdict::NotAsked);
    }
    kind = QuestionKind::Door;
    CloseQuestionBase();

    WriteBase(1);
    s.labyrinth.keys = 1;
    SetCell(kRow, kCol, RetryDoor);
    bool offered = false;
    Play({KeyEvent{}, Key(13)}, [&](int wait) {
        if (wait != 0) return;
        offered = ShowsOption(6, 1, "Usar llave");
        PushKey(static_cast<std::uint8_t>('0' + RightOption()));
    });
    ASSERT_EQ(Ask(), -1);
    EXPECT_TRUE(offered);
    EXPECT_EQ(s.game.score, 1300);
    EXPECT_EQ(CellAt(kRow, kCol), Floor);
}

// A base of three whose third record is damaged: after a whole round the two good questions are
// asked again, rather than the damaged one being drawn at every door from then on.
TEST_F(AskQuestionTest, ADamagedRecordDoesNotStopTheGoodOnesComingBack) {
    WriteBase(3);
    std::vector<std::uint8_t> bytes;
    ReadWholeFile("PRUEBA.pgs", bytes);
    bytes[240 * 2 + 239] = 9;  // record 2 has no right answer
    CloseQuestionBase();
    WriteFile("PRUEBA.pgs", bytes);
    ASSERT_EQ(OpenQuestionBase("PRUEBA"), 0);
    int asked = 0;
    for (int round = 0; round < 12; ++round) {
        SetTime(0, 3, round, 17 * round);
        bool question = false;
        Play({Key(13), Key(13)}, [&](int wait) {
            if (wait == 0) question = LitOption() == 1;
        });
        ASSERT_EQ(Ask(), -1);
        if (question) ++asked;
        int flags = 0;
        for (int i = 0; i < 3; ++i) flags += State().run.questionUsed[i];
        EXPECT_EQ(State().run.questionsUsed, flags) << "round " << round;  // the count says what is flagged
    }
    EXPECT_GE(asked, 6);
}

TEST_F(AskQuestionTest, AJoystickButtonTakesTheHighlightedOption) {
    WriteBase(1);
    GameState& s = State();
    // The same clock gives the same shuffle: learn where the right answer stands.
    int right = 0;
    Play({KeyEvent{}, Key(13)}, [&](int wait) {
        if (wait == 0) PushKey(static_cast<std::uint8_t>('0' + (right = RightOption())));
    });
    SetTime(0, 4, 0, 0);
    ASSERT_EQ(Ask(), -1);
    ASSERT_NE(right, 0);

    s.run.joystickEnabled = true;
    s.run.joyCentreX = s.run.joyCentreY = 100;
    watch.joystick = JoystickReading{100, 100, true, false};  // at rest, button 1 held
    s.game.score = 1000;
    Play({});
    SetTime(0, 4, 0, 0);
    ASSERT_EQ(Ask(), -1);
    EXPECT_EQ(waits, 0);  // the button answered, and closed the verdict
    EXPECT_EQ(Right(), right == 1);
    EXPECT_EQ(s.game.score, right == 1 ? 1300 : 1000);
}

}  // namespace
}  // namespace zt::test
