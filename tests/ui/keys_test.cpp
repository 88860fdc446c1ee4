// Reading keys without waiting and whole, the joystick turned into key events, and BitString.
#include <gtest/gtest.h>

#include "support/test_support.h"
#include "ui/keys.h"

namespace zt::test {
namespace {

class KeysTest : public GameTest {
protected:
    void Stick(int x, int y, bool b1 = false, bool b2 = false) {
        host.joystick = JoystickReading{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), b1, b2};
    }
    void Calibrated(int cx = 1000, int cy = 1000) {
        Stick(cx, cy);
        CalibrateJoystick();
    }
};

TEST_F(KeysTest, PollNeverWaitsAndTakesExtendedKeysWhole) {
    std::uint8_t scan = 7;
    std::int64_t t = host.NowUs();
    EXPECT_EQ(ReadKeyEvent(scan), 0);
    EXPECT_EQ(scan, 0);
    EXPECT_EQ(host.NowUs(), t);
    PushKey(0, ScanRight);
    EXPECT_EQ(ReadKeyEvent(scan), 0);
    EXPECT_EQ(scan, ScanRight);
    EXPECT_EQ(ReadKeyEvent(scan), 0);
    EXPECT_EQ(scan, 0);
    PushKey('a');
    EXPECT_EQ(ReadKeyEvent(scan), 'a');
    EXPECT_EQ(scan, 0);
}

TEST_F(KeysTest, KeyPressLeavesNoScanCodeBehind) {
    PushKey(0, ScanUp);
    KeyEvent e = ReadKeyPress();
    EXPECT_EQ(e.ascii, 0);
    EXPECT_EQ(e.scan, ScanUp);
    EXPECT_EQ(KeysWaiting(), 0);
}

TEST_F(KeysTest, StickDeflectionBecomesTheScanCodeOfTheFirstMatchingRow) {
    Calibrated();
    ASSERT_TRUE(State().run.joystickEnabled);
    struct Case {
        int dx, dy;
        std::uint8_t scan;
    } cases[] = {
        {11, -11, ScanPgUp}, {11, 11, ScanPgDn}, {-11, 11, ScanEnd}, {-11, -11, ScanHome},
        {11, 0, ScanRight},  {-11, 0, ScanLeft}, {0, 11, ScanDown},  {0, -11, ScanUp},
        {10, -10, 0},        {11, -10, ScanRight}, {-10, 10, 0},
    };
    for (const auto& c : cases) {
        Stick(1000 + c.dx, 1000 + c.dy);
        std::uint8_t scan = 0, ascii = 0;
        JoystickToKey(scan, ascii, 32, 77);
        EXPECT_EQ(scan, c.scan) << c.dx << "," << c.dy;
        EXPECT_EQ(ascii, 0);
    }
}

TEST_F(KeysTest, ButtonsGiveTheCallersCodesAndButtonTwoWins) {
    Calibrated();
    struct Case {
        bool b1, b2;
        std::uint8_t ascii;
    } cases[] = {{true, false, 13}, {false, true, 27}, {true, true, 27}, {false, false, 'x'}};
    for (const auto& c : cases) {
        Stick(1000, 1000, c.b1, c.b2);
        std::uint8_t scan = ScanLeft, ascii = 'x';
        JoystickToKey(scan, ascii, 13, 27);
        EXPECT_EQ(ascii, c.ascii);
        EXPECT_EQ(scan, ScanLeft);  // a keyboard event survives unless the stick overrides it
    }
}

TEST_F(KeysTest, AbsentOrPulledOutStickSwitchesTheJoystickOff) {
    Stick(0, 0);
    CalibrateJoystick();
    EXPECT_FALSE(State().run.joystickEnabled);
    Calibrated();
    EXPECT_TRUE(State().run.joystickEnabled);
    Stick(0, 0, true, true);
    std::uint8_t scan = ScanDown, ascii = 'q';
    JoystickToKey(scan, ascii, 13, 27);
    EXPECT_FALSE(State().run.joystickEnabled);
    EXPECT_EQ(scan, ScanDown);
    EXPECT_EQ(ascii, 'q');
}

TEST_F(KeysTest, WaitKeyReturnsForAHeldStickOrButtonAndWaitsForTheKeyboardOtherwise) {
    Calibrated();
    Stick(1000, 1040);
    WaitKey();
    Stick(1000, 1000, true);
    WaitKey();
    Stick(0, 0);
    CalibrateJoystick();
    PushKey('z');
    WaitKey();
    EXPECT_EQ(KeysWaiting(), 0);
    EXPECT_EQ(RunToEnd([] { WaitKey(); }), 3);  // no key and no stick: it waits for the keyboard
}

TEST_F(KeysTest, BitStringWritesTheByteInBaseTwo) {
    EXPECT_EQ(BitString(0), "00000000");
    EXPECT_EQ(BitString(1), "00000001");
    EXPECT_EQ(BitString(0xEF), "11101111");
    EXPECT_EQ(BitString(0xFF), "11111111");
    EXPECT_EQ(BitString(0x80), "10000000");
}

TEST_F(KeysTest, UpCaseRaisesOnlyTheLettersAToZ) {
    struct Case {
        std::uint8_t in, out;
    } cases[] = {
        {'a', 'A'}, {'z', 'Z'}, {'s', 'S'}, {'A', 'A'}, {'5', '5'}, {'{', '{'}, {'`', '`'}, {0, 0},
        {0xA4, 0xA4},  // ñ stays small, as typed
        {0x82, 0x82},  // é
        {0xA0, 0xA0},  // á
        {0x81, 0x81},  // ü
    };
    for (const auto& c : cases) EXPECT_EQ(UpCase(c.in), c.out) << int(c.in);
}

}  // namespace
}  // namespace zt::test
