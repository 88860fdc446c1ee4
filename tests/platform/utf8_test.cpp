// The strict UTF-8 decoder that the code page conversion, typed text and the data tools share:
// what it takes as a character and how much of a broken one it passes over; and the conversion
// to the game's code page built on it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/services.h"
#include "platform/utf8.h"

namespace zt::test {
namespace {

TEST(Utf8, TakesWhatIsACharacterAndNothingElse) {
    struct Case {
        const char* what;
        std::string_view text;
        Utf8Fault fault;
        char32_t cp;
        std::size_t size;
    };
    const Case cases[] = {
        {"ASCII", "a", Utf8Fault::None, U'a', 1},
        {"two bytes", "\xC3\xB1x", Utf8Fault::None, U'ñ', 2},
        {"three bytes", "\xE2\x82\xAC", Utf8Fault::None, U'€', 3},
        {"four bytes", "\xF0\x9F\x98\x80", Utf8Fault::None, 0x1F600, 4},
        {"the last code point", "\xF4\x8F\xBF\xBF", Utf8Fault::None, 0x10FFFF, 4},
        {"a stray continuation byte", "\x80" "a", Utf8Fault::NotUtf8Byte, 0, 1},
        {"0xC0 starts nothing", "\xC0\x80", Utf8Fault::NotUtf8Byte, 0, 1},
        {"0xFF starts nothing", "\xFF", Utf8Fault::NotUtf8Byte, 0, 1},
        {"cut at the end", "\xE2\x82", Utf8Fault::Cut, 0, 2},
        {"a continuation byte missing", "\xC3(", Utf8Fault::Broken, 0, 1},
        {"missing after one good one", "\xE2\x82(", Utf8Fault::Broken, 0, 2},
        {"overlong three bytes", "\xE0\x80\x8D", Utf8Fault::Broken, 0, 3},
        {"overlong four bytes", "\xF0\x80\x80\xBF", Utf8Fault::Broken, 0, 4},
        {"a surrogate", "\xED\xA0\x80", Utf8Fault::Broken, 0, 3},
        {"past U+10FFFF", "\xF4\x90\x80\x80", Utf8Fault::Broken, 0, 4},
    };
    for (const Case& c : cases) {
        const Utf8Char ch = DecodeUtf8(c.text);
        EXPECT_EQ(ch.fault, c.fault) << c.what;
        EXPECT_EQ(ch.cp, c.cp) << c.what;
        EXPECT_EQ(ch.size, c.size) << c.what;
    }
}

TEST(Utf8, BrokenCharactersBecomeOneQuestionMarkInTheCodePage) {
    EXPECT_EQ(Utf8ToCp437("\xC3(a"), "?(a") << "the byte after a lead byte is not taken in";
    EXPECT_EQ(Utf8ToCp437("a\xE2\x82"), "a?") << "a cut character at the end";
    EXPECT_EQ(Utf8ToCp437("\xED\xA0\x80" "b"), "?b");
    EXPECT_EQ(Utf8ToCp437("\xE0\x80\x8D"), "?") << "a control character written long is no character";
    EXPECT_EQ(Utf8ToCp437("\xE2\x82\xAC \xC3\x81"), "? A") << "what the code page lacks: '?', or the plain capital";
}

}  // namespace
}  // namespace zt::test
