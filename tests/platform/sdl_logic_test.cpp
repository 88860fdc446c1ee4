// The SDL host's logic that needs no window: the speaker's samples, the keyboard and text
// translation, the controller's counts and the window arithmetic.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/host_window.h"
#include "platform/input_map.h"
#include "platform/speaker_render.h"

namespace zt {
namespace {

// --- speaker ---

constexpr int kRate = 44100;
constexpr std::int64_t kLatencyUs = 60000;

struct Run {
    bool sound;
    int samples;
};

// The sound and silence runs of a buffer, in order.
std::vector<Run> Runs(const std::vector<std::int16_t>& s) {
    std::vector<Run> runs;
    for (std::int16_t v : s) {
        bool sound = v != 0;
        if (runs.empty() || runs.back().sound != sound) runs.push_back({sound, 0});
        ++runs.back().samples;
    }
    return runs;
}

struct ToneAt {
    std::int64_t us;
    int hz;
};

// Plays `tones` as the game would, in real time: each change is handed over at its moment, and the
// audio thread asks for a buffer of `buffer` samples whenever the one before has been played (plus
// `jitterUs`, alternating late and early). A device whose clock runs `speed` times as fast as ours
// plays that many more samples a second. Returns `totalMs` of samples.
std::vector<std::int16_t> PlayLive(const std::vector<ToneAt>& tones, int totalMs, int buffer = 512,
                                   std::int64_t jitterUs = 0, double speed = 1.0) {
    SpeakerRenderer r(kRate, kLatencyUs, 3000);
    std::vector<std::int16_t> out(static_cast<std::size_t>(totalMs * (kRate / 1000) * speed));
    std::size_t next = 0, done = 0;
    int call = 0;
    while (done < out.size()) {
        std::int64_t nowUs = static_cast<std::int64_t>(static_cast<double>(done) * 1e6 / (kRate * speed)) +
                             (call++ % 2 ? jitterUs : -jitterUs);
        while (next < tones.size() && tones[next].us <= nowUs) {
            r.SetTone(tones[next].us, tones[next].hz);
            ++next;
        }
        int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(buffer), out.size() - done));
        r.Render(out.data() + done, n, nowUs);
        done += static_cast<std::size_t>(n);
    }
    return out;
}

int Samples(int ms) { return ms * kRate / 1000; }

TEST(SpeakerRender, ShortBeepLastsItsOwnLengthNotABuffer) {
    // A 10 ms click, shorter than one audio buffer, both changes inside the same buffer.
    auto out = PlayLive({{100000, 1000}, {110000, 0}}, 400);
    auto runs = Runs(out);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_FALSE(runs[0].sound);
    EXPECT_NEAR(runs[0].samples, Samples(160), 1) << "the change lands at its moment plus the latency";
    EXPECT_TRUE(runs[1].sound);
    EXPECT_NEAR(runs[1].samples, 441, 1);
}

TEST(SpeakerRender, EqualNotesWithARestAreHeardAsTwo) {
    // The tunes' pattern: a note, a 50 ms rest at an inaudible frequency, the same note again.
    for (int rest : {30000, 32767, 0}) {
        SCOPED_TRACE(rest);
        auto out = PlayLive({{0, 440}, {200000, rest}, {250000, 440}, {450000, 0}}, 700);
        auto runs = Runs(out);
        ASSERT_EQ(runs.size(), 5u);
        EXPECT_TRUE(runs[1].sound);
        EXPECT_NEAR(runs[1].samples, Samples(200), 1);
        EXPECT_FALSE(runs[2].sound);
        EXPECT_NEAR(runs[2].samples, Samples(50), 1);
        EXPECT_TRUE(runs[3].sound);
        EXPECT_NEAR(runs[3].samples, Samples(200), 1);
    }
}

TEST(SpeakerRender, TuneKeepsEveryLengthWhateverTheBuffersAndTheirTiming) {
    // Twenty notes of 37 ms with 13 ms rests, handed over live; the audio thread asks with buffers
    // of different sizes and up to 8 ms early or late.
    std::vector<ToneAt> tune;
    std::int64_t t = 20000;
    for (int i = 0; i < 20; ++i) {
        tune.push_back({t, 300 + 50 * i});
        tune.push_back({t + 37000, 32767});
        t += 50000;
    }
    tune.push_back({t, 0});
    for (int buffer : {256, 512, 1024, 2048}) {
        for (std::int64_t jitter : {0, 8000}) {
            SCOPED_TRACE(testing::Message() << "buffer " << buffer << " jitter " << jitter);
            auto runs = Runs(PlayLive(tune, 1200, buffer, jitter));
            ASSERT_EQ(runs.size(), 41u);
            for (std::size_t i = 1; i + 1 < runs.size(); ++i)
                EXPECT_NEAR(runs[i].samples, Samples(runs[i].sound ? 37 : 13), 1) << "run " << i;
        }
    }
}

TEST(SpeakerRender, DeviceClockThatDriftsIsFollowedWithoutJumps) {
    // A minute of 37 ms notes and 13 ms rests on a device 4 % fast (as SDL's file and null devices
    // are) and on one 0.3 % slow: the notes stay in step with the game's clock, and no note ever
    // gains or loses a jump's worth of time.
    std::vector<ToneAt> tune;
    for (std::int64_t t = 0; t < 60000000; t += 50000) {
        tune.push_back({t, 440});
        tune.push_back({t + 37000, 0});
    }
    for (double speed : {1.04, 0.997}) {
        SCOPED_TRACE(speed);
        auto out = PlayLive(tune, 60500, 512, 0, speed);
        auto runs = Runs(out);
        ASSERT_EQ(runs.size(), tune.size() + 1);
        std::int64_t start = 0;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (runs[i].sound) {
                // When the device plays this note, against when the game asked for it.
                double heardUs = static_cast<double>(start) * 1e6 / (kRate * speed);
                double askedUs = static_cast<double>(tune[i - 1].us + kLatencyUs);
                ASSERT_NEAR(heardUs, askedUs, 22000) << "note " << i / 2;
                ASSERT_NEAR(runs[i].samples, Samples(37) * speed, Samples(37) * 0.07) << "note " << i / 2;
            }
            start += runs[i].samples;
        }
    }
}

TEST(SpeakerRender, SquareWaveHasTheToneAndAmplitude) {
    SpeakerRenderer r(kRate, 0, 2500);
    r.SetTone(0, 1000);
    std::vector<std::int16_t> out(kRate);
    r.Render(out.data(), kRate, 0);
    int flips = 0;
    for (std::size_t i = 1; i < out.size(); ++i) {
        ASSERT_TRUE(out[i] == 2500 || out[i] == -2500) << i;
        if (out[i] != out[i - 1]) ++flips;
    }
    EXPECT_NEAR(flips, 2000, 2);  // two flips a cycle
}

TEST(SpeakerRender, AudibleRange) {
    EXPECT_FALSE(SpeakerRenderer::Audible(0));
    EXPECT_TRUE(SpeakerRenderer::Audible(19));
    EXPECT_TRUE(SpeakerRenderer::Audible(20000));
    EXPECT_FALSE(SpeakerRenderer::Audible(30000));
    EXPECT_FALSE(SpeakerRenderer::Audible(32767));
    // A device that runs slower than asked for gives silence above half its rate, not a wrong tone.
    SpeakerRenderer slow(22050, 0, 3000);
    slow.SetTone(0, 15000);
    std::vector<std::int16_t> out(1000, 1);
    slow.Render(out.data(), 1000, 0);
    EXPECT_EQ(Runs(out).size(), 1u);
    EXPECT_EQ(out[0], 0);
}

TEST(SpeakerRender, StalledDeviceDropsTheLagAndKeepsLaterLengths) {
    SpeakerRenderer r(kRate, kLatencyUs, 3000);
    std::vector<std::int16_t> buf(512);
    r.Render(buf.data(), 512, 0);
    // The device stops asking for half a second while the game goes on beeping.
    for (int i = 0; i < 2000; ++i) r.SetTone(1000 + i * 100, i % 2 ? 0 : 500);  // more than the queue holds
    r.SetTone(499000, 0);
    std::int64_t now = 500000;
    r.SetTone(now + 10000, 800);
    r.SetTone(now + 40000, 0);
    std::vector<std::int16_t> out(Samples(200));
    for (std::size_t done = 0; done < out.size(); done += 512) {
        int n = static_cast<int>(std::min<std::size_t>(512, out.size() - done));
        r.Render(out.data() + done, n, now + static_cast<std::int64_t>(done) * 1000000 / kRate);
    }
    auto runs = Runs(out);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_NEAR(runs[0].samples, Samples(70), 1) << "tied to the clock again, not half a second late";
    EXPECT_NEAR(runs[1].samples, Samples(30), 1);
}

// --- keyboard ---

KeyDown Press(HostKey key, bool alt = false, bool numLock = false, char letter = 0) {
    KeyDown k;
    k.key = key;
    k.alt = alt;
    k.numLock = numLock;
    k.letter = letter;
    return k;
}

TEST(KeyMap, KeysWithoutTextGiveTheirBytesAndScanCodes) {
    struct Case {
        HostKey key;
        bool numLock;
        std::uint8_t ascii, scan;
    };
    const Case cases[] = {
        {HostKey::Enter, false, 13, 0},      {HostKey::PadEnter, true, 13, 0},   {HostKey::Escape, false, 27, 0},
        {HostKey::Backspace, false, 8, 0},   {HostKey::Tab, false, 9, 0},        {HostKey::Up, false, 0, 0x48},
        {HostKey::Down, false, 0, 0x50},     {HostKey::Left, false, 0, 0x4B},    {HostKey::Right, false, 0, 0x4D},
        {HostKey::Home, false, 0, 0x47},     {HostKey::PageUp, false, 0, 0x49},  {HostKey::End, false, 0, 0x4F},
        {HostKey::PageDown, false, 0, 0x51}, {HostKey::F1, false, 0, 0x3B},
        // The keypad with NumLock off: corners are the diagonals, the cross the arrows.
        {HostKey::Pad7, false, 0, 0x47},     {HostKey::Pad8, false, 0, 0x48},    {HostKey::Pad9, false, 0, 0x49},
        {HostKey::Pad4, false, 0, 0x4B},     {HostKey::Pad6, false, 0, 0x4D},    {HostKey::Pad1, false, 0, 0x4F},
        {HostKey::Pad2, false, 0, 0x50},     {HostKey::Pad3, false, 0, 0x51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        KeyAction a = TranslateKeyDown(Press(c.key, false, c.numLock));
        EXPECT_EQ(a.kind, KeyAction::Push);
        EXPECT_EQ(a.ascii, c.ascii);
        EXPECT_EQ(a.scan, c.scan);
        EXPECT_TRUE(a.swallowText) << "the key must not come twice";
    }
}

TEST(KeyMap, KeypadWithNumLockAndPlainLettersLeaveItToTheText) {
    for (HostKey k : {HostKey::Pad1, HostKey::Pad5, HostKey::Pad8, HostKey::Pad9}) {
        KeyAction a = TranslateKeyDown(Press(k, false, true));
        EXPECT_EQ(a.kind, KeyAction::Nothing);
        EXPECT_FALSE(a.swallowText);
    }
    KeyAction letter = TranslateKeyDown(Press(HostKey::Letter, false, false, 'j'));
    EXPECT_EQ(letter.kind, KeyAction::Nothing);
    EXPECT_FALSE(letter.swallowText);
    EXPECT_EQ(TranslateKeyDown(Press(HostKey::Pad5)).kind, KeyAction::Nothing);
}

TEST(KeyMap, AltLettersGiveTheirScanCodeAndNoLetter) {
    const char* row = "qwertyuiopasdfghjklzxcvbnm";
    const std::uint8_t scans[] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1E, 0x1F, 0x20,
                                  0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32};
    for (int i = 0; i < 26; ++i) {
        SCOPED_TRACE(row[i]);
        KeyAction a = TranslateKeyDown(Press(HostKey::Letter, true, false, row[i]));
        EXPECT_EQ(a.kind, KeyAction::Push);
        EXPECT_EQ(a.ascii, 0);
        EXPECT_EQ(a.scan, scans[i]);
        EXPECT_TRUE(a.swallowText);
        EXPECT_EQ(LetterScanCode(static_cast<char>(row[i] - 'a' + 'A')), scans[i]);
    }
    EXPECT_EQ(LetterScanCode('1'), 0);
}

TEST(KeyMap, WindowKeysAndControlStayWithTheHost) {
    KeyAction toggle = TranslateKeyDown(Press(HostKey::Enter, true));
    EXPECT_EQ(toggle.kind, KeyAction::ToggleFullScreen);
    EXPECT_TRUE(toggle.swallowText);
    EXPECT_EQ(TranslateKeyDown(Press(HostKey::F12)).kind, KeyAction::Screenshot);

    KeyDown ctrlC = Press(HostKey::Letter, false, false, 'c');
    ctrlC.ctrl = true;
    KeyAction a = TranslateKeyDown(ctrlC);
    EXPECT_EQ(a.kind, KeyAction::Nothing);
    EXPECT_TRUE(a.swallowText);

    // Alt with a key that is not a letter gives nothing; Alt Gr lets the layout type its character.
    EXPECT_TRUE(TranslateKeyDown(Press(HostKey::Other, true)).swallowText);
    KeyDown altGr;
    altGr.key = HostKey::Other;
    altGr.altGr = true;
    EXPECT_FALSE(TranslateKeyDown(altGr).swallowText);
}

TEST(KeyMap, TypedTextBecomesCodePage437) {
    EXPECT_EQ(TextToKeyBytes("a"), "a");
    EXPECT_EQ(TextToKeyBytes("\xC3\xB1"), "\xA4");          // ñ
    EXPECT_EQ(TextToKeyBytes("\xC3\x91"), "\xA5");          // Ñ
    EXPECT_EQ(TextToKeyBytes("\xC3\xA1\xC3\xA9"), "\xA0\x82");  // á é
    EXPECT_EQ(TextToKeyBytes("\xC2\xBF\xC2\xA1"), "\xA8\xAD");  // ¿ ¡
    EXPECT_EQ(TextToKeyBytes("?"), "?");
    EXPECT_EQ(TextToKeyBytes("\xE2\x82\xAC"), "") << "the euro sign has no place in the code page";
    EXPECT_EQ(TextToKeyBytes("\r\x1B\x7F"), "") << "control characters come as keys, not text";
    EXPECT_EQ(TextToKeyBytes("\xC3"), "") << "a cut sequence gives nothing";
    EXPECT_EQ(TextToKeyBytes("\xC3(a\xC3\xB1"), "(a\xA4") << "a broken sequence takes no character with it";
    EXPECT_EQ(TextToKeyBytes("\xC0\x80x"), "x") << "a 0 written long would start an extended key";
    EXPECT_EQ(TextToKeyBytes("\xC0\x9B\xE0\x80\x8D"), "") << "nor are control characters written long text";
}

// --- controller ---

TEST(StickMap, NothingAttachedReadsZeroOnBothAxes) {
    JoystickReading r = StickToReading(StickState{});
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_FALSE(r.button1);
}

TEST(StickMap, RestReadsTheCentreAndAnyPushMovesWellPastTheGameDeadZone) {
    // A stick at rest drifts a little: every value inside the host's dead zone is the same count.
    for (int v : {0, 1200, -3000, 8000, -8000}) EXPECT_EQ(AxisCount(v), kStickCentreCount) << v;
    for (int v : {8001, 12000, 32767}) {
        EXPECT_GT(AxisCount(v), kStickCentreCount + 10 * 5) << v;
        EXPECT_LT(AxisCount(-v), kStickCentreCount - 10 * 5) << v;
    }
    EXPECT_EQ(AxisCount(32767), kStickCentreCount + kStickFullCounts);
    EXPECT_EQ(AxisCount(-32768), kStickCentreCount - kStickFullCounts);
    EXPECT_LT(AxisCount(12000), AxisCount(20000));
}

TEST(StickMap, DirectionsPadAndButtons) {
    StickState s;
    s.present = true;
    s.axisX = 30000;   // right
    s.axisY = -30000;  // up
    JoystickReading r = StickToReading(s);
    EXPECT_GT(r.x, kStickCentreCount + 10);
    EXPECT_LT(r.y, kStickCentreCount - 10);

    StickState pad;
    pad.present = true;
    pad.padLeft = true;
    pad.padDown = true;
    pad.button2 = true;
    r = StickToReading(pad);
    EXPECT_EQ(r.x, kStickCentreCount - kStickFullCounts);
    EXPECT_EQ(r.y, kStickCentreCount + kStickFullCounts);
    EXPECT_FALSE(r.button1);
    EXPECT_TRUE(r.button2);
    EXPECT_FALSE(r.x == 0 && r.y == 0);
}

// --- window ---

TEST(HostWindow, PageCanvasIsFourByThreeWholeScaleWhenItFits) {
    struct Case {
        int w, h;
        PixelRect want;
    };
    const Case cases[] = {
        {960, 720, {0, 0, 960, 720}},
        {1280, 1024, {0, 32, 1280, 960}},      // a 5:4 screen: bands above and below
        {1920, 1080, {320, 60, 1280, 960}},    // wide: the whole multiple, bordered
        {1920 * 2, 1080 * 2, {480, 0, 2880, 2160}},
        {300, 300, {0, 37, 300, 225}},         // smaller than one multiple: the largest 4:3
        {400, 200, {67, 0, 266, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        PixelRect r = FitScreen(c.w, c.h);
        EXPECT_EQ(r.x, c.want.x);
        EXPECT_EQ(r.y, c.want.y);
        EXPECT_EQ(r.w, c.want.w);
        EXPECT_EQ(r.h, c.want.h);
    }
    EXPECT_EQ(FitScreen(0, 0).w, 0);
}

TEST(HostWindow, PictureFillsFourByThreeOrTakesWholeBlocksWithBorders) {
    struct Case {
        int w, h;
        ScreenScaling scaling;
        PixelRect want;
    };
    constexpr ScreenScaling kSmooth = ScreenScaling::Smooth, kWhole = ScreenScaling::Whole;
    const Case cases[] = {
        {960, 720, kSmooth, {0, 0, 960, 720}},          // the window of --window
        {640, 480, kSmooth, {0, 0, 640, 480}},
        {1280, 1024, kSmooth, {0, 32, 1280, 960}},      // a 5:4 screen: bands above and below
        {1920, 1080, kSmooth, {240, 0, 1440, 1080}},    // wide: the whole height, bands at the sides
        {300, 300, kSmooth, {0, 37, 300, 225}},
        {400, 200, kSmooth, {67, 0, 266, 200}},
        {640, 480, kWhole, {0, 40, 640, 400}},          // 2 x 2 blocks
        {960, 720, kWhole, {160, 160, 640, 400}},       // 3 x 4 would be 800 rows
        {1280, 1024, kWhole, {0, 12, 1280, 1000}},      // 4 x 5
        {1920, 1080, kWhole, {320, 40, 1280, 1000}},
        {1600, 1200, kWhole, {0, 0, 1600, 1200}},       // 5 x 6: exactly 4:3
        {1280, 800, kWhole, {160, 0, 960, 800}},        // 3 x 4
        {300, 300, kWhole, {0, 37, 300, 225}},          // no whole block fits: scaled down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.scaling == kWhole ? " whole" : " smooth"));
        PixelRect r = PictureArea(c.w, c.h, c.scaling);
        EXPECT_EQ(r.x, c.want.x);
        EXPECT_EQ(r.y, c.want.y);
        EXPECT_EQ(r.w, c.want.w);
        EXPECT_EQ(r.h, c.want.h);
    }
    EXPECT_EQ(PictureArea(0, 0, kSmooth).w, 0);
    EXPECT_EQ(WindowScale(1920, 1080), 3);
    EXPECT_EQ(WindowScale(1024, 768), 2);
    EXPECT_EQ(WindowScale(0, 0), 1);
}

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::array<std::uint32_t, 4> kBlackAndWhite = {0x000000, 0x55FFFF, 0xFF55FF, kWhite};

// The screen scaled to `w` x `h` with one white row (or column) `line`, everything else black:
// how much white each real row (column) of the picture got, in 255ths.
std::vector<int> WhiteAcross(int w, int h, ScreenScaling scaling, bool row, int line) {
    std::vector<std::uint8_t> screen(320 * 200, 0);
    for (int i = 0; i < (row ? 320 : 200); ++i) screen[static_cast<std::size_t>(row ? line * 320 + i : i * 320 + line)] = 3;
    ScreenScaler scaler;
    scaler.Resize(w, h, scaling);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w * h));
    scaler.Draw(screen.data(), kBlackAndWhite, out.data(), w);
    std::vector<int> white(static_cast<std::size_t>(row ? h : w));
    for (std::size_t i = 0; i < white.size(); ++i) {
        const std::uint32_t p = row ? out[i * static_cast<std::size_t>(w) + 5] : out[static_cast<std::size_t>(w) * 5 + i];
        EXPECT_EQ(p >> 24, 0xFFu) << "opaque";
        EXPECT_EQ(p & 0xFF, (p >> 8) & 0xFF) << "white and black blend to grey";
        white[i] = static_cast<int>(p & 0xFF);
    }
    return white;
}

TEST(HostWindow, EveryScreenPixelComesOutTheSameSizeWithOnlyItsEdgesBlended) {
    // A one-pixel line, wherever it is, covers out / screen real pixels: 2.4 rows at 480, never
    // 2 here and 3 there as a plain stretch makes it; at most its two edge pixels are grey.
    struct Case {
        int w, h;
        bool row;
        int screenSize;
    };
    const Case cases[] = {{640, 480, true, 200}, {960, 720, true, 200}, {1440, 1080, false, 320}, {1280, 960, true, 200}};
    for (const Case& c : cases) {
        const int out = c.row ? c.h : c.w;
        for (int line = 0; line < c.screenSize; line += 7) {
            SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.row ? " row " : " column ") << line);
            std::vector<int> white = WhiteAcross(c.w, c.h, ScreenScaling::Smooth, c.row, line);
            int total = 0, grey = 0;
            for (int v : white) {
                total += v;
                grey += v != 0 && v != 255;
            }
            EXPECT_NEAR(total, 255.0 * out / c.screenSize, 2.0);
            EXPECT_LE(grey, 2);
        }
    }
}

TEST(HostWindow, WholeBlocksAreExactCopiesInsideTheirRows) {
    // 4 x 5 blocks in 1280 x 1000, drawn into rows of a wider buffer that must stay untouched
    // beyond the picture.
    std::vector<std::uint8_t> screen(320 * 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) screen[static_cast<std::size_t>(y * 320 + x)] = static_cast<std::uint8_t>((x * 7 + y * 3) % 4);
    ScreenScaler scaler;
    scaler.Resize(1280, 1000, ScreenScaling::Whole);
    const int pitch = 1300;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(pitch * 1000), 0x12345678u);
    scaler.Draw(screen.data(), kBlackAndWhite, out.data(), pitch);
    int wrong = 0;
    for (int y = 0; y < 1000; ++y) {
        for (int x = 0; x < 1280; ++x) {
            const std::uint32_t want = 0xFF000000u | kBlackAndWhite[screen[static_cast<std::size_t>(y / 5 * 320 + x / 4)]];
            wrong += out[static_cast<std::size_t>(y * pitch + x)] != want;
        }
        for (int x = 1280; x < pitch; ++x) wrong += out[static_cast<std::size_t>(y * pitch + x)] != 0x12345678u;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(HostWindow, RedrawingTheChangedRowsGivesTheWholePictureOfTheNewScreen) {
    // A picture of one screen, then rows 50 to 52 of it changed and only they drawn again: the
    // result is the picture of the new screen, and no real row outside theirs was written.
    std::vector<std::uint8_t> screen(320 * 200);
    for (std::size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<std::uint8_t>((i * 7 / 5) % 4);
    for (ScreenScaling scaling : {ScreenScaling::Smooth, ScreenScaling::Whole}) {
        SCOPED_TRACE(scaling == ScreenScaling::Whole ? "whole" : "smooth");
        const int w = 640, h = scaling == ScreenScaling::Whole ? 400 : 480;
        ScreenScaler scaler;
        scaler.Resize(w, h, scaling);
        std::vector<std::uint32_t> out(static_cast<std::size_t>(w * h));
        scaler.Draw(screen.data(), kBlackAndWhite, out.data(), w);
        std::vector<std::uint8_t> changed = screen;
        for (int y = 50; y <= 52; ++y)
            for (int x = 0; x < 320; ++x) changed[static_cast<std::size_t>(y * 320 + x)] ^= 1;
        const std::vector<std::uint32_t> before = out;
        const RowSpan span = scaler.Draw(changed.data(), kBlackAndWhite, out.data(), w, 50, 52);
        // 2.4 real rows a screen row: rows 50 to 52 are real rows 120 to 127 (each real row that
        // any of them covers); in 2 x 2 blocks rows 100 to 105.
        EXPECT_EQ(span.from, scaling == ScreenScaling::Whole ? 100 : 120);
        EXPECT_EQ(span.to, scaling == ScreenScaling::Whole ? 106 : 128);
        ScreenScaler fresh;
        fresh.Resize(w, h, scaling);
        std::vector<std::uint32_t> want(static_cast<std::size_t>(w * h));
        fresh.Draw(changed.data(), kBlackAndWhite, want.data(), w);
        EXPECT_TRUE(out == want);
        int touched = 0;
        for (int y = 0; y < h; ++y) {
            if (y >= span.from && y < span.to) continue;
            touched += !std::equal(&out[static_cast<std::size_t>(y * w)], &out[static_cast<std::size_t>(y * w + w)],
                                   &before[static_cast<std::size_t>(y * w)]);
        }
        EXPECT_EQ(touched, 0);
        // New colours (another background) draw every row whatever the rows asked for.
        std::array<std::uint32_t, 4> other = kBlackAndWhite;
        other[0] = 0x0000AA;
        const RowSpan all = scaler.Draw(changed.data(), other, out.data(), w, 50, 52);
        EXPECT_EQ(all.from, 0);
        EXPECT_EQ(all.to, h);
    }
}

TEST(HostWindow, ScreenshotTakesTheFirstFreeNumber) {
    auto dir = std::filesystem::temp_directory_path() / ("zt_shots_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    EXPECT_EQ(NextScreenshotName(dir.string()), "zantiro000.png");
    std::ofstream(dir / "zantiro000.png") << "x";
    std::ofstream(dir / "zantiro002.png") << "x";
    EXPECT_EQ(NextScreenshotName(dir.string()), "zantiro001.png");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zt
