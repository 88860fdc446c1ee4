// The pictures of ZT.IMG and the tune player on the headless host: where each picture lies in the
// file, how the display-memory bytes become pixels, the opening sequence with a key skipping each
// tune, and the tune player's timing on the virtual clock and its ending on a key.
#include "presentation/opening.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/services.h"
#include "support/test_support.h"
#include "support/watching_host.h"
#include "ui/keys.h"
#include "ui/tune_tables.h"
#include "ui/tunes.h"
#include "world/pictures.h"

namespace zt::test {
namespace {


bool Audible(int hz) { return hz > 0 && hz < 20000; }

// Where each picture lies in ZT.IMG and how long it is packed.
struct Place {
    int offset, length;
};
constexpr std::array<Place, 6> kPlaces = {{{0, 0}, {0, 6765}, {6765, 9354}, {16119, 7364}, {23483, 8883}, {32366, 5549}}};

// A ZT.IMG of 37,915 bytes in which picture n fills the whole buffer with the byte fill[n]. Its
// run blocks stand at the very end of its packed length, after zero-length blocks, so only a read
// of exactly its place fills the buffer with its own byte.
std::vector<std::uint8_t> PictureFile(const std::array<std::uint8_t, 6>& fill) {
    std::vector<std::uint8_t> file(37915, 0);
    for (int n = 1; n <= 5; ++n) {
        std::vector<std::uint8_t> blocks;
        for (int left = kPictureBytes; left > 0; left -= std::min(left, 127)) {
            blocks.push_back(static_cast<std::uint8_t>(0x80 + std::min(left, 127)));
            blocks.push_back(fill[n]);
        }
        std::copy(blocks.begin(), blocks.end(), file.begin() + kPlaces[n].offset + kPlaces[n].length - blocks.size());
    }
    return file;
}

class PicturesAndTunesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetCurrentHost(&watch);
        InitGraph(CgaDriver, CgaMode1, "");
    }
    std::int64_t NowMs() { return watch.NowUs() / 1000; }
    WatchingHost watch;
};

TEST_F(PicturesAndTunesTest, EachPictureIsReadFromItsOwnPlaceAndLength) {
    WriteFile("ZT.IMG", PictureFile({0, 0x11, 0x22, 0x33, 0x44, 0x55}));
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("picture " + std::to_string(n));
        ThePictureBuffer().fill(0xEE);
        LoadPicture(n);
        const std::uint8_t want = static_cast<std::uint8_t>(0x11 * n);
        EXPECT_TRUE(std::all_of(ThePictureBuffer().begin(), ThePictureBuffer().end(),
                                [&](std::uint8_t b) { return b == want; }));
    }
}

TEST_F(PicturesAndTunesTest, AFileTooShortIsReadAsFarAsItGoes) {
    std::vector<std::uint8_t> file = PictureFile({0, 0x11, 0x22, 0x33, 0x44, 0x55});
    file.resize(20000);  // ends inside picture 3
    WriteFile("ZT.IMG", file);
    ThePictureBuffer().fill(0xEE);
    EXPECT_EQ(RunToEnd([] { LoadPicture(5); }), -1);
    EXPECT_TRUE(std::all_of(ThePictureBuffer().begin(), ThePictureBuffer().end(),
                            [](std::uint8_t b) { return b == 0xEE; }))
        << "a picture beyond the end of the file leaves the buffer as it was";
    LoadPicture(2);
    EXPECT_EQ(ThePictureBuffer()[kPictureBytes - 1], 0x22);
}

TEST_F(PicturesAndTunesTest, DisplayMemoryHoldsEvenRowsThenOddRowsFourPixelsAByte) {
    struct Case {
        int x, y;
        int byte;
        int shift;  // of the pixel's two bits
    };
    for (Case c : {Case{0, 0, 0, 6}, Case{5, 3, 8273, 4}, Case{6, 2, 81, 2}, Case{319, 199, 16191, 0},
                   Case{3, 198, 7920, 0}}) {
        SCOPED_TRACE("pixel (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
        ThePictureBuffer().fill(0);
        ThePictureBuffer()[c.byte] = static_cast<std::uint8_t>(2 << c.shift);
        SetBkColor(1);
        ShowPicture();
        EXPECT_EQ(ScreenPixel(c.x, c.y), 2);
        EXPECT_EQ(std::count(Framebuffer().begin(), Framebuffer().end(), 0), kScreenWidth * kScreenHeight - 1);
    }
}

// Picture 1 on blue with tune 8, a key, picture 2 on black with tune 1, another key: the opening
// is over, with picture 3 in the buffer and no key left over.
TEST_F(PicturesAndTunesTest, OpeningShowsPictureOneThenTwoAndAKeySkipsEachTune) {
    WriteFile("ZT.IMG", PictureFile({0, 0x55, 0xAA, 0xFF, 0x00, 0x00}));
    LoadPicture(1);
    struct Seen {
        std::int64_t ms = -1;
        int background = -1;
        int pixel = -1;
    };
    Seen tune8, tune1;
    watch.onTone = [&](int hz) {
        // The first notes of tune 8 and of tune 1.
        for (auto [first, seen] : {std::pair{782, &tune8}, std::pair{221, &tune1}})
            if (hz == first && seen->ms < 0) *seen = Seen{NowMs(), GetBkColor(), ScreenPixel(160, 100)};
    };
    std::int64_t firstKeyMs = -1, secondKeyMs = -1;
    watch.onDelay = [&] {
        if (firstKeyMs < 0 && NowMs() >= 3000) {
            firstKeyMs = NowMs();
            PushKey('a');
        } else if (secondKeyMs < 0 && NowMs() >= 8000) {
            secondKeyMs = NowMs();
            PushKey(0, ScanF1);
        }
    };
    PlayIntro();

    EXPECT_EQ(tune8.ms, 0);
    EXPECT_EQ(tune8.background, 1);
    EXPECT_EQ(tune8.pixel, 1) << "picture 1 while tune 8 plays";
    ASSERT_GE(tune1.ms, firstKeyMs);
    EXPECT_LE(tune1.ms - firstKeyMs, 467 + 50) << "the key ends tune 8 after the note being played";
    EXPECT_EQ(tune1.background, 0);
    EXPECT_EQ(tune1.pixel, 2) << "picture 2 while tune 1 plays";
    ASSERT_GE(secondKeyMs, 0);
    EXPECT_LE(NowMs() - secondKeyMs, 450 + 50);
    for (const ToneEvent& t : watch.tones)
        if (t.timeUs / 1000 > tune1.ms) {
            EXPECT_NE(t.hz, 782) << "tune 8 is over";
        }
    EXPECT_EQ(KeysWaiting(), 0);
    EXPECT_EQ(ScreenPixel(160, 100), 2);
    EXPECT_EQ(GetBkColor(), 0);
    EXPECT_TRUE(std::all_of(ThePictureBuffer().begin(), ThePictureBuffer().end(),
                            [](std::uint8_t b) { return b == 0xFF; }))
        << "picture 3 waits in the buffer for the progress board";
}

TEST_F(PicturesAndTunesTest, ATuneLastsItsNotesAndGapsWithASecondAfterEachOfSeveralPlayings) {
    struct Case {
        int tune, times;
        std::int64_t ms;
        std::int64_t tolerance;
    };
    for (Case c : {Case{1, 10, 10 * (18'800 + 1'000), 0}, Case{8, 1, 49'100, 50}, Case{3, 1, 13'400, 0},
                   Case{3, 2, 2 * (13'400 + 1'000), 0}, Case{1, 0, 0, 0}, Case{4, 3, 0, 0}}) {
        SCOPED_TRACE("tune " + std::to_string(c.tune) + " " + std::to_string(c.times) + " times");
        watch.tones.clear();
        const std::int64_t start = NowMs();
        PlayTune(c.tune, c.times);
        EXPECT_NEAR(static_cast<double>(NowMs() - start), static_cast<double>(c.ms), static_cast<double>(c.tolerance));
        if (c.ms == 0) EXPECT_TRUE(watch.tones.empty());
        else EXPECT_EQ(watch.tones.back().hz, 0) << "the speaker is silent at the end";
    }
}

TEST_F(PicturesAndTunesTest, AKeyEndsTheTuneAfterTheNoteBeingPlayedAndEveryWaitingKeyIsRead) {
    // Tune 1 played ten times; the keys come five seconds into the third playing.
    const std::int64_t keysAt = 2 * (18'800 + 1'000) + 5'000;
    std::int64_t pushedMs = -1;
    watch.onDelay = [&] {
        if (pushedMs < 0 && NowMs() >= keysAt) {
            pushedMs = NowMs();
            PushKey('x');
            PushKey(0, ScanUp);
            PushKey(13);
        }
    };
    PlayTune(1, 10);
    ASSERT_GE(pushedMs, 0);
    const std::int64_t endMs = NowMs();
    EXPECT_GE(endMs - pushedMs, 50);
    EXPECT_LE(endMs - pushedMs, 450 + 50) << "the longest note and its gap";
    EXPECT_EQ(KeysWaiting(), 0);
    EXPECT_EQ(watch.tones.back().hz, 0);
    EXPECT_LE(watch.tones.back().timeUs / 1000, endMs);
}

TEST_F(PicturesAndTunesTest, AKeyInThePauseBeforeAPlayingEndsItButOneAfterTheLastIsLeftForTheCaller) {
    struct Case {
        std::int64_t keyAt, endsAt;
        int keysLeft;
    };
    // Tune 3 twice: playings of 13.4 s, each followed by a pause of 1 s; the key comes as a pause
    // begins.
    for (Case c : {Case{13'400, 14'400, 0}, Case{27'800, 28'800, 1}}) {
        SCOPED_TRACE("key at " + std::to_string(c.keyAt) + " ms");
        ClearKeyBuffer();
        watch.tones.clear();
        const std::int64_t start = NowMs();
        bool pushed = false;
        watch.onDelay = [&] {
            if (!pushed && NowMs() - start >= c.keyAt) {
                pushed = true;
                PushKey('k');
            }
        };
        PlayTune(3, 2);
        EXPECT_TRUE(pushed);
        EXPECT_EQ(NowMs() - start, c.endsAt);
        EXPECT_EQ(KeysWaiting(), c.keysLeft);
    }
}

TEST_F(PicturesAndTunesTest, TwoEqualNotesInARowAreSeparatedByTheGap) {
    // Tune 1's fifth and sixth entries are both (294, 150).
    ASSERT_EQ(kTune1[4].frequency, 294);
    ASSERT_EQ(kTune1[5].frequency, 294);
    PlayTune(1, 1);
    const auto& tones = watch.tones;
    auto first = std::find_if(tones.begin(), tones.end(), [](const ToneEvent& t) { return t.hz == 294; });
    ASSERT_NE(first, tones.end());
    auto second = std::find_if(first + 1, tones.end(), [](const ToneEvent& t) { return t.hz == 294; });
    ASSERT_NE(second, tones.end());
    ASSERT_GT(second - first, 1) << "the speaker changed between the two notes";
    EXPECT_EQ(second->timeUs - first->timeUs, 200'000);
    EXPECT_EQ((first + 1)->timeUs - first->timeUs, 150'000);
    for (auto t = first + 1; t != second; ++t) EXPECT_FALSE(Audible(t->hz)) << t->hz << " Hz between the notes";
}

}  // namespace
}  // namespace zt::test
