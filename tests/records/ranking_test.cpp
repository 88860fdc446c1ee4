// The ranking of a base: the placeholders of a new file and the title screen's lines, a score
// measured against the list with its three messages and the insertion (signed, below every equal
// score, equal scores kept in their order), a damaged file left alone, the list shown but never
// written without the lock, a rewrite that fails half-way, and the window closed in the middle
// of a game.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game_state.h"
#include "platform/files.h"
#include "records/ranking.h"
#include "support/screen_text.h"
#include "support/test_support.h"

namespace zt::test {
namespace {

using Entries = std::vector<std::pair<std::string, std::int32_t>>;
using Bytes = std::vector<std::uint8_t>;

Bytes RankingBytes(const Entries& entries) {
    Bytes bytes;
    for (const auto& [name, score] : entries) {
        const RankingEntryBytes b = EncodeRankingEntry({name, score});
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return bytes;
}

Entries Placeholders(int n = 10) { return Entries(static_cast<std::size_t>(n), {"........", 0}); }

// Ten entries of the scores given, named A to J.
Entries Scores(const std::vector<std::int32_t>& scores) {
    Entries entries;
    for (std::size_t i = 0; i < scores.size(); ++i) entries.push_back({std::string(1, static_cast<char>('A' + i)), scores[i]});
    return entries;
}

enum class Message { None, OutOfList, NewRecord, MadeList };

class RankingTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitGraph(CgaDriver, CgaMode1, "");
        SetTextStyle(DefaultFont, HorizDir, 1);
        State().game.baseName = "BASE";
        State().game.rankingFile = "BASE.rec";
        // Every wait for a key: note the message on screen, and answer it with Enter.
        host.onWaitForKey = [this] {
            ++waits;
            shown = MessageShown();
            cannotWriteShown = TextShown(52, 105, "IMPOSIBLE GUARDAR EL RANKING", 0);
            PushKey(13);
        };
    }
    static Message MessageShown() {
        if (TextShown(50, 10, "LO SENTIMOS, HAS QUEDADO  FUERA DE", 2, SmallFont, 4) &&
            TextShown(50, 20, "LOS  DIEZ  MEJORES DEL  \"ZANTIRO\"", 2, SmallFont, 4) &&
            TextShown(50, 30, " CON LOS PUNTOS LOGRADOS", 2, SmallFont, 4))
            return Message::OutOfList;
        if (TextShown(50, 10, "NUEVO MAXIMO RECORD, FELICIDADES !", 2, SmallFont, 4)) return Message::NewRecord;
        if (TextShown(45, 10, "CON LOS PUNTOS QUE LOGRO HASTA AQUI", 1, SmallFont, 4) &&
            TextShown(45, 20, "CONSIGUIO CLASIFICAR ENTRE LOS DIEZ", 1, SmallFont, 4) &&
            TextShown(45, 30, "PRIMEROS  DEL \"ZANTIRO\"", 1, SmallFont, 4) &&
            TextShown(45, 42, "            FELICIDADES", 2, SmallFont, 4))
            return Message::MadeList;
        return Message::None;
    }
    static Bytes FileBytes(const std::string& name = "BASE.rec") {
        Bytes bytes;
        ReadWholeFile(name, bytes);
        return bytes;
    }
    void Update(std::int32_t score, const std::string& name = "ANA") {
        State().game.score = score;
        State().game.playerName = name;
        EXPECT_EQ(RunToEnd(UpdateRanking), -1);
    }
    // Nothing in the folder but the ranking and the lock file the games take turns by: no
    // temporary left behind.
    bool OnlyTheRankingIsLeft() const {
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name != "BASE.rec" && name != "BASE.rec.lock") {
                ADD_FAILURE() << name << " was left in the folder";
                return false;
            }
        }
        return true;
    }
    // The message box of ShowMessage for the damaged file: 25 characters, centred at y 100.
    static bool CannotReadShown() { return TextShown(64, 105, "IMPOSIBLE LEER EL RANKING", 0); }

    int waits = 0;
    Message shown = Message::None;
    bool cannotWriteShown = false;
};

TEST_F(RankingTest, ANewBaseGetsTenPlaceholdersAndTheTitleScreenListsThem) {
    State().game.rankingFile.clear();
    EXPECT_EQ(RunToEnd(ShowRanking), -1);
    EXPECT_EQ(State().game.rankingFile, "BASE.rec");
    EXPECT_EQ(FileBytes(), RankingBytes(Placeholders()));
    EXPECT_EQ(waits, 0);
    for (int i = 1; i <= 10; ++i) {
        const std::string line = (i < 10 ? " " : "") + std::to_string(i) + ". ........ 0";
        EXPECT_TRUE(TextShown(165, 40 + 10 * i, line, 2)) << line;
    }
    EXPECT_TRUE(OnlyTheRankingIsLeft());

    // Names shorter than 8 padded, so the scores stand in one column; a negative score signed.
    WriteFile("BASE.rec", RankingBytes({{"ANA", 1200}, {"AUTORES", -5}, {"PEDRO", 0}, {"\xA5" "O\xA5O", 0},
                                        {"X", 0}, {"X", 0}, {"X", 0}, {"X", 0}, {"X", 0}, {"MAXIMILI", -99999}}));
    ClearDevice();
    EXPECT_EQ(RunToEnd(ShowRanking), -1);
    EXPECT_TRUE(TextShown(165, 50, " 1. ANA      1200", 2));
    EXPECT_TRUE(TextShown(165, 60, " 2. AUTORES  -5", 2));
    EXPECT_TRUE(TextShown(165, 80, " 4. \xA5" "O\xA5O     0", 2));
    EXPECT_TRUE(TextShown(165, 140, "10. MAXIMILI -99999", 2));
}

// The list with `player` put in at `rank` (from 1): the entries from there on move down one place
// and the tenth is dropped.
Entries WithPlayerAt(Entries list, int rank, const std::string& player, std::int32_t score) {
    list.insert(list.begin() + (rank - 1), {player, score});
    list.pop_back();
    return list;
}
Entries WithAnaAt(Entries list, int rank, std::int32_t score) { return WithPlayerAt(std::move(list), rank, "ANA", score); }

TEST_F(RankingTest, TheScoreGivesOneOfThreeMessagesAndGoesInBelowEverySameOrHigherScore) {
    struct Case {
        const char* what;
        Entries before;
        std::int32_t score;
        Message message;
        int rank;  // where PEPE goes in; 0: out of the list, the file left byte for byte
    };
    const Entries ten = Scores({900, 800, 700, 600, 500, 400, 300, 200, 100, 50});
    const Entries negative = Scores({-10, -20, -30, -40, -50, -60, -70, -80, -90, -100});
    const Entries allEqual = Scores(std::vector<std::int32_t>(10, 200));
    // Three players of the same score at the top and seven placeholders of 0 below them.
    const Entries tiedTop = {{"ANA", 100}, {"BEA", 100}, {"CARLOS", 100}, {"DANI", 0}, {"EVA", 0},
                             {"FELIX", 0}, {"GEMA", 0},  {"HUGO", 0},     {"IRENE", 0}, {"JUAN", 0}};
    const Case cases[] = {
        {"0 against a new file: 0 beats no 0", Placeholders(), 0, Message::OutOfList, 0},
        {"-1 against a new file", Placeholders(), -1, Message::OutOfList, 0},
        {"1 against a new file", Placeholders(), 1, Message::NewRecord, 1},
        // The players of equal scores keep their order below the new one, and the tenth goes.
        {"above three equal scores at the top", tiedTop, 300, Message::NewRecord, 1},
        {"equal to three at the top", tiedTop, 100, Message::MadeList, 4},
        {"between the equal top and the equal rest", tiedTop, 50, Message::MadeList, 4},
        {"equal ones above the place", Scores({900, 800, 800, 800, 500, 400, 300, 200, 100, 50}), 700,
         Message::MadeList, 5},
        {"equal to the third and fourth", Scores({900, 800, 600, 600, 500, 400, 300, 200, 100, 50}), 600,
         Message::MadeList, 5},
        {"equal ones below the place", Scores({900, 800, 500, 500, 500, 100, 100, 100, 100, 100}), 700,
         Message::MadeList, 3},
        {"equal ones at the foot, the last of them dropped", Scores({900, 800, 700, 600, 500, 400, 100, 100, 100, 100}),
         200, Message::MadeList, 7},
        // Only a score above the first is a new record; one equal to it goes in below it.
        {"equal to the first", ten, 900, Message::MadeList, 2},
        {"just above the first", ten, 901, Message::NewRecord, 1},
        {"equal to all ten", allEqual, 200, Message::OutOfList, 0},
        {"above all ten equal", allEqual, 201, Message::NewRecord, 1},
        {"below all ten equal", allEqual, 199, Message::OutOfList, 0},
        {"just above the last", ten, 51, Message::MadeList, 10},
        {"equal to the last", ten, 50, Message::OutOfList, 0},
        {"among negative scores, compared signed", negative, -15, Message::MadeList, 2},
        {"above every negative score", negative, 0, Message::NewRecord, 1},
        {"below every negative score", negative, -101, Message::OutOfList, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes before = RankingBytes(c.before);
        WriteFile("BASE.rec", before);
        waits = 0;
        Update(c.score, "PEPE");
        EXPECT_EQ(waits, 1);
        EXPECT_EQ(shown, c.message);
        EXPECT_EQ(FileBytes(), c.rank == 0 ? before : RankingBytes(WithPlayerAt(c.before, c.rank, "PEPE", c.score)));
        EXPECT_TRUE(OnlyTheRankingIsLeft());
        EXPECT_EQ(TextHeight("A"), FontHeight(SmallFont, 4));  // the small font stays selected
    }
    // AuthorsMode games go in under their name.
    WriteFile("BASE.rec", RankingBytes(Placeholders()));
    Update(300, "AUTORES");
    RankingList list;
    ASSERT_TRUE(ReadRanking(list));
    EXPECT_EQ(list[0].name, "AUTORES");
    EXPECT_EQ(list[0].score, 300);
}

TEST_F(RankingTest, OnlyEnterClosesAMessageAndTheScreenComesBack) {
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) PutPixel(x, y, (x * 5 + y) % 4);
    const Screen before = Framebuffer();
    std::vector<Message> seen;
    host.onWaitForKey = [&] {
        seen.push_back(MessageShown());
        if (seen.size() == 1) {
            Keys({{'x', 0}, {27, 0}, {0, 0x4D}, {' ', 0}});  // none of them closes it
        } else {
            PushKey(13);
        }
    };
    Update(1);
    EXPECT_EQ(seen, (std::vector<Message>{Message::NewRecord, Message::NewRecord}));
    EXPECT_EQ(Framebuffer(), before);
}

TEST_F(RankingTest, ADamagedRankingIsNotUsedAndIsLeftAsItIs) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes longName = RankingBytes(Scores({9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    longName[4 * 13] = 9;  // the fifth entry's name says 9 characters
    const Case cases[] = {
        {"nine entries", RankingBytes(Scores({9, 8, 7, 6, 5, 4, 3, 2, 1}))},
        {"a byte short of ten", [] { Bytes b = RankingBytes(Scores({9, 8, 7, 6, 5, 4, 3, 2, 1, 0})); b.pop_back(); return b; }()},
        {"empty", {}},
        {"a name longer than 8", longName},
    };
    bool cannotRead = false;  // outlives the loop: the key hook below still runs after it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("BASE.rec", c.bytes);
        ClearDevice();
        waits = 0;
        cannotRead = false;
        host.onWaitForKey = [&] {
            ++waits;
            cannotRead = CannotReadShown();
            PushKey(' ');
        };
        EXPECT_EQ(RunToEnd(ShowRanking), -1);
        EXPECT_TRUE(cannotRead);
        EXPECT_EQ(waits, 1);
        EXPECT_FALSE(TextShown(165, 50, " 1.", 2));
        // At the end of a game: not a word, and the file as it was (a teacher may want it back).
        waits = 0;
        Update(5000);
        EXPECT_EQ(waits, 0);
        EXPECT_EQ(FileBytes(), c.bytes);
    }
    // A ranking that cannot be opened at all: a folder of that name.
    std::filesystem::remove("BASE.rec");
    std::filesystem::create_directory("BASE.rec");
    waits = 0;
    EXPECT_EQ(RunToEnd(ShowRanking), -1);
    EXPECT_EQ(waits, 1);
    Update(5000);
    EXPECT_EQ(waits, 1);
}

TEST_F(RankingTest, WithoutTheLockTheListIsShownButNothingIsMadeOrWritten) {
    // A folder of the lock file's name: the lock cannot be had, as in a folder that may only be
    // read, or while another game keeps it past the wait.
    std::filesystem::create_directory("BASE.rec.lock");
    const Bytes old = RankingBytes(Scores({900, 800, 700, 600, 500, 400, 300, 200, 100, 50}));
    WriteFile("BASE.rec", old);
    EXPECT_EQ(RunToEnd(ShowRanking), -1);
    EXPECT_EQ(waits, 0);
    EXPECT_TRUE(TextShown(165, 50, " 1. A        900", 2));
    EXPECT_TRUE(TextShown(165, 140, "10. J        50", 2));
    // At the end of the game: not a word, and the list as it was.
    Update(5000);
    EXPECT_EQ(waits, 0);
    EXPECT_EQ(FileBytes(), old);

    // A new base: its placeholders are not written without the lock.
    std::filesystem::remove("BASE.rec");
    bool cannotRead = false;
    host.onWaitForKey = [&] {
        ++waits;
        cannotRead = CannotReadShown();
        PushKey(' ');
    };
    ClearDevice();
    EXPECT_EQ(RunToEnd(ShowRanking), -1);
    EXPECT_TRUE(cannotRead);
    EXPECT_FALSE(std::filesystem::exists("BASE.rec"));

    // With the lock to be had again, the same game goes in.
    std::filesystem::remove("BASE.rec.lock");
    WriteFile("BASE.rec", old);
    host.onWaitForKey = [this] {
        ++waits;
        shown = MessageShown();
        PushKey(13);
    };
    Update(5000);
    EXPECT_EQ(shown, Message::NewRecord);
    EXPECT_EQ(FileBytes(), RankingBytes(WithAnaAt(Scores({900, 800, 700, 600, 500, 400, 300, 200, 100, 50}), 1, 5000)));
}

TEST_F(RankingTest, ARewriteThatFailsHalfWayKeepsTheOldList) {
    const Bytes old = RankingBytes(Scores({900, 800, 700, 600, 500, 400, 300, 200, 100, 50}));
    WriteFile("BASE.rec", old);
    // Room for six entries and a half: the disk fills up in the middle of the seventh.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit unlimited = limit;
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = 6 * 13 + 5;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    Update(1000);
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, oldSignal);
    // No congratulation for a place that was not kept: the failure is said instead.
    EXPECT_EQ(shown, Message::None);
    EXPECT_TRUE(cannotWriteShown);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(FileBytes(), old);
    EXPECT_TRUE(OnlyTheRankingIsLeft());

    // With room on the disk the same game goes in.
    Update(1000);
    RankingList list;
    ASSERT_TRUE(ReadRanking(list));
    EXPECT_EQ(list[0].name, "ANA");
    EXPECT_EQ(list[9].score, 100);
}

TEST_F(RankingTest, ClosingTheWindowInAGameEntersTheScoreOnceWithoutAWord) {
    WriteFile("BASE.rec", RankingBytes(Placeholders()));
    GameState& s = State();
    s.game.playerName = "ANA";
    s.game.score = 300;
    ArmRankingOnClose();
    EXPECT_EQ(RunToEnd(WindowClosed), 0);
    EXPECT_EQ(waits, 0);
    Entries expected = WithAnaAt(Placeholders(), 1, 300);
    EXPECT_EQ(FileBytes(), RankingBytes(expected));

    // Out of the list, closing enters nothing.
    s.game.score = 0;
    ArmRankingOnClose();
    EXPECT_EQ(RunToEnd(WindowClosed), 0);
    EXPECT_EQ(FileBytes(), RankingBytes(expected));

    // Closed while a message of the game's end waits: the score goes in as Enter would put it.
    s.game.playerName = "BEA";
    s.game.score = 200;
    ArmRankingOnClose();
    host.onWaitForKey = [] { WindowClosed(); };
    EXPECT_EQ(RunToEnd(UpdateRanking), 0);
    expected.insert(expected.begin() + 1, {"BEA", 200});
    expected.pop_back();
    EXPECT_EQ(FileBytes(), RankingBytes(expected));

    // Once the game's end entered the score, closing the window just ends: nothing goes in twice.
    s.game.playerName = "CARLOS";
    s.game.score = 100;
    ArmRankingOnClose();
    host.onWaitForKey = [] { PushKey(13); };
    Update(100, "CARLOS");
    expected.insert(expected.begin() + 2, {"CARLOS", 100});
    expected.pop_back();
    EXPECT_EQ(FileBytes(), RankingBytes(expected));
    EXPECT_EQ(RunToEnd(WindowClosed), 0);
    EXPECT_EQ(FileBytes(), RankingBytes(expected));
}

}  // namespace
}  // namespace zt::test
