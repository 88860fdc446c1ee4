// What every host does the same way: the frame watcher, the tone stamps, the run sequence with the
// files written at its end, and the text screen as a page shows it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host_frames.h"
#include "platform/host_run.h"
#include "platform/host_tones.h"
#include "support/test_support.h"

namespace zt::test {
namespace {

class HostPolicyTest : public GameTest {};

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A window opened and closed again puts back the very pixels the player saw: the screen's count
// of changes moved on, but there is nothing new to show. A pixel gives its row, a new background
// colour every row.
TEST_F(HostPolicyTest, AFrameIsNewOnlyWhenWhatThePlayerSeesChanged) {
    InitGraph(CgaDriver, CgaMode1, "");
    FrameWatch watch;
    EXPECT_TRUE(watch.Changed()) << "nothing shown yet";
    EXPECT_EQ(watch.ChangedRows().first, 0);
    EXPECT_EQ(watch.ChangedRows().last, kScreenHeight - 1);
    SetFillStyle(SolidFill, 2);
    Bar(10, 10, 60, 40);
    watch.Shown();
    EXPECT_FALSE(watch.Changed());

    Image saved;
    GetImage(20, 20, 120, 90, saved);
    const std::uint64_t before = FrameVersion();
    SetFillStyle(SolidFill, 3);
    Bar(20, 20, 120, 90);
    PutImage(20, 20, saved, NormalPut);
    ASSERT_NE(FrameVersion(), before);
    EXPECT_FALSE(watch.Changed()) << "a window closed without a trace";

    PutPixel(5, 70, 3);
    PutPixel(300, 72, 1);
    EXPECT_TRUE(watch.Changed());
    EXPECT_EQ(watch.ChangedRows().first, 70);
    EXPECT_EQ(watch.ChangedRows().last, 72);
    watch.Shown();
    EXPECT_FALSE(watch.Changed());

    SetBkColor(4);
    EXPECT_TRUE(watch.Changed()) << "the same pixels in another background colour";
    EXPECT_EQ(watch.ChangedRows().first, 0);
    EXPECT_EQ(watch.ChangedRows().last, kScreenHeight - 1);
    watch.Shown();
    watch.Forget();
    EXPECT_TRUE(watch.Changed()) << "a window drawn anew shows the whole frame";
}

// A change right after a Delay's deadline takes the deadline, however late the host woke within
// its own lateness; later than that, or after a pacing step, it takes the moment it came.
TEST_F(HostPolicyTest, ATonesStampIsItsDelaysDeadlineWhenItFollowsTheWaitAtOnce) {
    constexpr std::int64_t kDeadline = 100000;
    struct Case {
        const char* what;
        std::int64_t lateWakeUs;
        bool pacedSince;
        std::int64_t nowUs;
        std::int64_t stamp;
    } cases[] = {
        {"on the deadline", 3000, false, 100000, 100000},
        {"a window's wake a little late", 3000, false, 102999, 100000},
        {"as late as a window's wake may be", 3000, false, 103000, 103000},
        {"a page's timer late", 25000, false, 124999, 100000},
        {"after a page's timer could be late", 25000, false, 125000, 125000},
        {"after a pacing step", 25000, true, 100500, 100500},
        {"a virtual clock, never late", 0, false, 100000, 100000},
        {"a virtual clock, after other work", 0, false, 100001, 100001},
    };
    for (const Case& c : cases) {
        ToneStamper stamper(c.lateWakeUs);
        EXPECT_EQ(stamper.Stamp(c.nowUs), c.nowUs) << c.what << ": before any wait";
        stamper.DeadlineReached(kDeadline);
        if (c.pacedSince) stamper.Paced();
        EXPECT_EQ(stamper.Stamp(c.nowUs), c.stamp) << c.what;
    }
}

// The run sequence main and the page share: a fresh start on the host, the game's own end as the
// exit code, and then the files asked for: the tone log, each change once as "MS HZ", and the
// screenshot of the last screen.
TEST_F(HostPolicyTest, ARunEndsWithItsCodeAndWritesTheToneLogAndTheScreenshot) {
    PushKey('x');  // left over from before: a run starts with an empty keyboard buffer
    HeadlessHost run;
    run.options.tones = (dir / "tones.txt").string();
    run.options.screenshotAtEnd = (dir / "end.png").string();
    static int keysAtStart;
    keysAtStart = -1;
    const int code = RunGame(run, {}, [] {
        keysAtStart = KeysWaiting();
        InitGraph(CgaDriver, CgaMode1, "");
        Sound(440);
        Delay(100);
        Sound(440);  // the same tone again: no change of the speaker
        Delay(50);
        NoSound();
        Idle(7);
        Sound(880);
        Delay(10);
        NoSound();
        Halt(4);
    });
    EXPECT_EQ(code, 4);
    EXPECT_EQ(keysAtStart, 0);
    EXPECT_EQ(ReadText(dir / "tones.txt"), "0 440\n150 0\n157 880\n167 0\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "end.png"));
}

// The page shows all 80 x 25 cells, each run of one colour a span named after its colours, with
// the characters HTML would take for markup written as entities and an empty cell as a blank.
TEST_F(HostPolicyTest, ThePageShowsTheWholeTextScreenInItsColours) {
    TextColor(15);
    TextBackground(4);
    Write(" a<b & c> ");
    Write(std::string_view("x\0y", 3));
    TextColor(7);
    TextBackground(0);
    WriteLn();
    const std::string html = RenderTextScreen(TextMarkup::Html);
    std::vector<std::string> rows;
    std::stringstream lines(html);
    for (std::string row; std::getline(lines, row);) rows.push_back(row);
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0], "<span class=\"f15 b4\"> a&lt;b &amp; c&gt; x y</span><span class=\"f7 b0\">" +
                           std::string(67, ' ') + "</span>");
    EXPECT_EQ(rows[24], "<span class=\"f7 b0\">" + std::string(80, ' ') + "</span>");
}

}  // namespace
}  // namespace zt::test
