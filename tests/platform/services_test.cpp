// Keyboard buffer, clock, delays, random numbers, text screen, scripts and file services.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/script.h"
#include "platform/services.h"
#include "support/test_support.h"

namespace zt::test {
namespace {

class ServicesTest : public GameTest {
protected:
    std::string scriptError;
};

TEST_F(ServicesTest, ClockRunsOnFromWhatWasSet) {
    SetTime(0, 0, 0, 0);
    Delay(61250);
    ClockReading r = GetTime();
    EXPECT_EQ(r.minute, 1);
    EXPECT_EQ(r.second, 1);
    EXPECT_EQ(r.hundredths, 25);
    SetTime(r);
    EXPECT_EQ(GetTime().second, 1);
}

TEST_F(ServicesTest, DelaysChainWithoutDrift) {
    std::int64_t start = host.NowUs();
    for (int i = 0; i < 1000; ++i) Delay(49);
    EXPECT_EQ(host.NowUs() - start, 49000 * 1000);
    // A pass of a waiting loop between two delays is no part of the second: a beep after it
    // lasts the whole time it asks for.
    Idle();
    Sound(500);
    Delay(150);
    NoSound();
    ASSERT_EQ(host.tones.size(), 2u);
    EXPECT_EQ(host.tones[1].timeUs - host.tones[0].timeUs, 150000);
}

TEST_F(ServicesTest, SpeakerIgnoresFrequenciesOfEighteenOrLess) {
    Sound(440);
    Sound(18);
    NoSound();
    ASSERT_EQ(host.tones.size(), 2u);
    EXPECT_EQ(host.tones[0].hz, 440);
    EXPECT_EQ(host.tones[1].hz, 0);
}

TEST_F(ServicesTest, RandomStaysInRangeAndRepeatsFromTheSameSeed) {
    SetRandSeed(1234);
    std::vector<int> a;
    for (int i = 0; i < 100; ++i) {
        a.push_back(Random(11));
        EXPECT_GE(a.back(), 0);
        EXPECT_LT(a.back(), 11);
    }
    SetRandSeed(1234);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random(11), a[i]);
    EXPECT_EQ(Random(0), 0);
}

// The message says which it was: no script at all, or a script that ran out.
TEST_F(ServicesTest, BlockingReadWithNoKeyLeftEndsWithCodeThree) {
    EXPECT_EQ(RunToEnd([] { ReadKey(); }), 3);
    EXPECT_EQ(host.outOfKeysMessage, "zantiro: the game waits for a key and no script was given (--script FILE)");
    ASSERT_TRUE(host.script.Parse("key Esc\n", scriptError));
    host.hasScript = true;
    EXPECT_EQ(RunToEnd([] {
                  ReadKey();
                  ReadKey();
              }),
              3);
    EXPECT_EQ(host.outOfKeysMessage, "zantiro: the game waits for a key and the script has none left");
}

TEST_F(ServicesTest, TextScreenPrintsRowsUpToTheCursor) {
    TextColor(15);
    TextBackground(4);
    Write(" Hola ");
    TextColor(7);
    TextBackground(0);
    WriteLn();
    WriteLn();
    EXPECT_EQ(TextScreenForTerminal(false), " Hola \n\n");
    EXPECT_EQ(TextScreenCell(1, 1).attr, 0x4F);
    std::string ansi = TextScreenForTerminal(true);
    EXPECT_NE(ansi.find("\x1b[97;41m Hola "), std::string::npos);
}

TEST_F(ServicesTest, CodePageConversionKeepsSpanishLetters) {
    std::string cp = Utf8ToCp437("¿Cuál? ñÑ ¡Sí! Ú");
    EXPECT_EQ(cp, std::string("\xA8" "Cu\xA0l? \xA4\xA5 \xAD" "S\xA1! U"));
    EXPECT_EQ(Cp437ToUtf8(cp), "¿Cuál? ñÑ ¡Sí! U");
}

TEST_F(ServicesTest, ScriptGivesKeysOneAtATimeAfterTheirWaits) {
    ASSERT_TRUE(host.script.Parse("# a comment\nwait 100\nkey Right\ntype ab\nwait 50\nkey Alt+J\n", scriptError));
    host.hasScript = true;
    EXPECT_EQ(ReadKey(), 0);
    EXPECT_GE(host.NowUs(), 100000);
    EXPECT_EQ(ReadKey(), 0x4D);
    std::int64_t afterRight = host.NowUs();
    EXPECT_EQ(ReadKey(), 'a');
    EXPECT_EQ(host.NowUs(), afterRight);  // no wait: given at once
    EXPECT_EQ(ReadKey(), 'b');
    std::int64_t afterB = host.NowUs();
    EXPECT_EQ(ReadKey(), 0);
    EXPECT_EQ(ReadKey(), 0x24);
    EXPECT_GE(host.NowUs(), afterB + 50000);
    EXPECT_EQ(RunToEnd([] { ReadKey(); }), 3);
}

TEST_F(ServicesTest, ScriptRejectsUnknownCommandsAndKeys) {
    std::string error;
    ScriptPlayer p;
    EXPECT_FALSE(p.Parse("key Enter\nkey Banana\n", error));
    EXPECT_EQ(error, "script line 2: unknown key 'Banana'");
    ScriptPlayer q;
    EXPECT_FALSE(q.Parse("jump 3\n", error));
    EXPECT_NE(error.find("line 1"), std::string::npos);
}

// A wait the clock cannot hold used to overflow the sum of microseconds the player works out;
// it is refused with its line, alone or added up with the waits before it.
TEST_F(ServicesTest, ScriptRefusesWaitsTheClockCannotHold) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"key Enter\nwait 9223372036854775807\n", "script line 2: wait 9223372036854775807 ms is longer than the clock can hold"},
        {"wait 99999999999999999999\n", "script line 1: wait 99999999999999999999 ms is longer than the clock can hold"},
        {"wait 4611686018427387\nkey Esc\nwait 4611686018427387\n", "script line 3: wait 4611686018427387 ms is longer than the clock can hold"},
        {"wait -5\n", "script line 1: wait needs milliseconds"},
    };
    for (const auto& c : cases) {
        ScriptPlayer p;
        std::string error;
        EXPECT_FALSE(p.Parse(c.script, error)) << c.script;
        EXPECT_EQ(error, c.error);
    }
    // The longest wait it can hold is still waited for.
    ASSERT_TRUE(host.script.Parse("wait 4611686018427386\nkey Esc\n", scriptError));
    host.hasScript = true;
    host.script.Step(4611686018427386000LL - 1);
    EXPECT_EQ(KeysWaiting(), 0);
    host.script.Step(4611686018427386000LL);
    EXPECT_EQ(KeysWaiting(), 1);
}

TEST_F(ServicesTest, ScriptShotWritesAPng) {
    ASSERT_TRUE(host.script.Parse("wait 10\nshot a.png\nkey Esc\n", scriptError));
    host.hasScript = true;
    EXPECT_EQ(ReadKey(), 27);
    std::ifstream f("a.png", std::ios::binary);
    char sig[8] = {};
    f.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

TEST_F(ServicesTest, FileNamesMatchWithoutRegardToCase) {
    WriteFile("Zt.Fig", {1, 2, 3});
    EXPECT_TRUE(FileExists("ZT.FIG"));
    EXPECT_EQ(ResolveFileName("zt.fig"), "Zt.Fig");
    EXPECT_FALSE(FileExists("ZT.IMG"));
    // A name never reaches outside the current directory by matching.
    EXPECT_EQ(ResolveFileName("../Zt.Fig"), "../Zt.Fig");
}

TEST_F(ServicesTest, WildcardsFollowDosRules) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.pgs", "GEOGRAFI.PGS", true}, {"*.pgs", "geo.pgs", true},   {"*.pgs", "GEO.PGX", false},
        {"*.*", "README", true},         {"A?C.*", "ABC.TXT", true},   {"A?C.*", "AC.TXT", false},
        {"AB*X.TXT", "ABQQ.TXT", true},  {"*", "NOEXT", true},         {"*", "NAME.EXT", false},
        {"??.?", "AB.C", true},          {"??.?", "A.C", true},
    };
    for (const auto& c : cases) EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST_F(ServicesTest, DirectorySearchListsEightDotThreeNames) {
    WriteFile("HISTORIA.pgs", {0});
    WriteFile("ciencias.PGS", {0});
    WriteFile("demasiadolargo.pgs", {0});  // by its short name
    WriteFile("notes.txt", {0});
    std::filesystem::create_directory("CARPETA.pgs");
    std::vector<std::string> found;
    SearchRec rec;
    for (int st = FindFirst("*.pgs", Archive, rec); st == 0; st = FindNext(rec)) found.push_back(rec.name);
    EXPECT_EQ(found, (std::vector<std::string>{"ciencias.PGS", "demasiad.pgs", "HISTORIA.pgs"}));
    EXPECT_EQ(FindNext(rec), 18);

    // Each search walks on in its own record, whatever other searches begin meanwhile.
    SearchRec bases, texts;
    ASSERT_EQ(FindFirst("*.pgs", Archive, bases), 0);
    ASSERT_EQ(FindFirst("*.txt", Archive, texts), 0);
    EXPECT_EQ(texts.name, "notes.txt");
    ASSERT_EQ(FindNext(bases), 0);
    EXPECT_EQ(bases.name, "demasiad.pgs");
    EXPECT_EQ(FindNext(texts), 18);
}

TEST_F(ServicesTest, RecordFilesReportResultsOrStopWithARunTimeError) {
    RecordFile f;
    f.Assign("MISSING.DAT");
    f.Reset(10, false);
    EXPECT_EQ(f.IoResult(), IoFileNotFound);

    WriteFile("TWO.DAT", std::vector<std::uint8_t>(25, 7));
    f.Assign("two.dat");
    f.Reset(10);
    EXPECT_EQ(f.FileSize(), 2);
    std::uint8_t rec[10];
    f.Seek(1);
    f.Read(rec);
    EXPECT_EQ(rec[9], 7);
    EXPECT_EQ(RunToEnd([&] { f.Read(rec); }), IoDiskReadError);  // only half a record left
    EXPECT_NE(TextScreenForTerminal(false).find("Runtime error 100"), std::string::npos);
}

TEST_F(ServicesTest, RenameReplacesAFileOfAnyCaseAndRefusesWhatIsNotThere) {
    WriteFile("NUEVO.RE$", {1, 2});
    WriteFile("historia.REC", {9});
    EXPECT_EQ(RenameFile("nuevo.re$", "HISTORIA.rec"), IoOk);
    // The old file's own name stays, with the new contents; the temporary name is gone.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"historia.REC"});
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile("HISTORIA.REC", bytes));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2}));

    EXPECT_EQ(RenameFile("NADA.RE$", "HISTORIA.rec"), IoFileNotFound);
    EXPECT_EQ(RenameFile("historia.rec", "../fuera.rec"), IoFileNotFound);  // never out of the folder
    EXPECT_EQ(EraseFile("HISTORIA.REC"), IoOk);
    EXPECT_EQ(EraseFile("HISTORIA.REC"), IoFileNotFound);
}

// A disk that fills up while a file is written: the write that does not fit says so, at once.
TEST_F(ServicesTest, AWriteThatDoesNotFitReportsAWriteError) {
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    RecordFile f;
    f.Assign("LLENO.DAT");
    f.Rewrite(13, false);
    std::uint8_t rec[13] = {};
    f.Write(rec, false);
    const int first = f.IoResult();
    f.Write(rec, false);
    const int second = f.IoResult();
    f.Close();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(first, IoOk);
    EXPECT_EQ(second, IoDiskWriteError);
}

TEST_F(ServicesTest, ClosingTheWindowRunsTheGamesHookOnceAndEndsWithZero) {
    static int calls;
    calls = 0;
    EXPECT_EQ(RunToEnd([] { WindowClosed(); }), 0);  // no hook: it simply ends
    SetCloseHook([] { ++calls; });
    EXPECT_EQ(RunToEnd([] { WindowClosed(); }), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(RunToEnd([] { WindowClosed(); }), 0);
    EXPECT_EQ(calls, 1);  // taken away once it ran
    SetCloseHook([] { ++calls; });
    ResetServices();
    EXPECT_EQ(RunToEnd([] { WindowClosed(); }), 0);
    EXPECT_EQ(calls, 1);  // a fresh run has none
}

TEST_F(ServicesTest, AScriptClosesTheWindowWhenItsTurnComes) {
    static int calls;
    calls = 0;
    SetCloseHook([] { ++calls; });
    ASSERT_TRUE(host.script.Parse("key a\nwait 200\nclose\nkey b\n", scriptError));
    host.hasScript = true;
    EXPECT_EQ(ReadKey(), 'a');
    const std::int64_t afterA = host.NowUs();
    EXPECT_EQ(RunToEnd([] { ReadKey(); }), 0);
    EXPECT_GE(host.NowUs(), afterA + 200000);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(KeysWaiting(), 0);  // "b" never came
    ScriptPlayer bad;
    EXPECT_FALSE(bad.Parse("close now\n", scriptError));
}

}  // namespace
}  // namespace zt::test
