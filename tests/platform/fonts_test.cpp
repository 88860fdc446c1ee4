// Tests of the three fonts: every character the game's texts use has a real glyph in every face,
// the faces keep the cell sizes and advances the screens are laid out with, and the longest
// texts of the dialogs and of the final challenge fit where they are drawn.
#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace zt {
namespace {

// The code-page-437 letters and signs the Spanish texts use.
const std::vector<std::uint8_t> kSpanishCodes = {0xA0, 0x82, 0xA1, 0xA2, 0xA3, 0x81, 0xA4, 0xA5, 0xA8,
                                                 0xAD, 0x90, 0x9A, 0xA6, 0xA7, 0x87, 0x80, 0xAE, 0xAF};

// A text written in UTF-8 in the test, turned into the code-page-437 bytes the game draws.
std::string Cp437(const std::string& utf8) {
    static const std::map<std::string, char> kSpanish = {
        {"á", '\xA0'}, {"é", '\x82'}, {"í", '\xA1'}, {"ó", '\xA2'}, {"ú", '\xA3'}, {"ü", '\x81'},
        {"ñ", '\xA4'}, {"Ñ", '\xA5'}, {"¿", '\xA8'}, {"¡", '\xAD'}, {"É", '\x90'}, {"Ü", '\x9A'},
        {"ª", '\xA6'}, {"º", '\xA7'}, {"ç", '\x87'}, {"Ç", '\x80'}, {"«", '\xAE'}, {"»", '\xAF'}};
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            out += utf8[i++];
            continue;
        }
        const auto found = kSpanish.find(utf8.substr(i, 2));
        if (found == kSpanish.end()) {
            ADD_FAILURE() << "no code-page-437 code for the character at byte " << i << " of " << utf8;
            return out;
        }
        out += found->second;
        i += 2;
    }
    return out;
}

// What TextWidth gives: the sum of the characters' advances.
int Width(int font, int size, const std::string& text) {
    int width = 0;
    for (unsigned char c : text) width += FindGlyph(font, size, c).advance;
    return width;
}

// How far the final challenge's typewriter moves over a text: each character's width plus the
// spacing, and a blank always spacing + 5, whatever the font.
int TypedWidth(int font, int size, const std::string& text, int spacing) {
    int width = 0;
    for (unsigned char c : text) width += spacing + (c == ' ' ? 5 : FindGlyph(font, size, c).advance);
    return width;
}

int InkCount(const Glyph& g) {
    int n = 0;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) n += g.Ink(x, y) ? 1 : 0;
    return n;
}

// First and last rows holding ink, or {-1, -1} for a glyph without ink.
std::pair<int, int> InkRows(const Glyph& g) {
    int top = -1, bottom = -1;
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            if (!g.Ink(x, y)) continue;
            if (top < 0) top = y;
            bottom = y;
        }
    }
    return {top, bottom};
}

std::string Bitmap(const Glyph& g) {
    std::string s = std::to_string(g.width) + "x" + std::to_string(g.height) + ":";
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) s += g.Ink(x, y) ? '#' : '.';
    return s;
}

std::string Hex(int code) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", code);
    return buf;
}

// ---------------------------------------------------------------------------------------------
// What every face must have, face by face.

struct FaceCase {
    const char* name;
    int font;
    int size;
    int height;      // FontHeight
    int minBlank;    // advance of the blank
    int maxBlank;
    int maxAdvance;  // of any glyph
};

void PrintTo(const FaceCase& f, std::ostream* os) { *os << f.name; }

class FontFace : public ::testing::TestWithParam<FaceCase> {};

const FaceCase kFaces[] = {
    {"Default", DefaultFont, 1, 8, 8, 8, 8},
    {"Small4", SmallFont, 4, 9, 5, 5, 6},
    {"Small3", SmallFont, 3, 7, 3, 4, 4},
    {"Triplex", TriplexFont, 1, 10, 5, 10, 10},
};

std::vector<std::uint8_t> CodesEveryFaceDraws() {
    std::vector<std::uint8_t> codes;
    for (int c = 0x21; c <= 0x7E; ++c) codes.push_back(static_cast<std::uint8_t>(c));
    codes.insert(codes.end(), kSpanishCodes.begin(), kSpanishCodes.end());
    return codes;
}

TEST_P(FontFace, DrawsEveryPrintableAndSpanishCharacter) {
    const FaceCase& f = GetParam();
    const Glyph& box = FindGlyph(f.font, f.size, 0x01);  // a control code no face draws
    EXPECT_GT(InkCount(box), 0) << f.name << ": the box for missing characters must show";
    for (std::uint8_t code : CodesEveryFaceDraws()) {
        const Glyph& g = FindGlyph(f.font, f.size, code);
        EXPECT_NE(&g, &box) << f.name << " has no glyph for " << Hex(code);
        EXPECT_GT(InkCount(g), 0) << f.name << " " << Hex(code) << " has no ink";
    }
}

TEST_P(FontFace, BlankHasNoInkAndItsAdvance) {
    const FaceCase& f = GetParam();
    const Glyph& blank = FindGlyph(f.font, f.size, ' ');
    EXPECT_NE(&blank, &FindGlyph(f.font, f.size, 0x01)) << f.name;
    EXPECT_EQ(InkCount(blank), 0) << f.name;
    EXPECT_GE(blank.advance, f.minBlank) << f.name;
    EXPECT_LE(blank.advance, f.maxBlank) << f.name;
}

TEST_P(FontFace, GlyphsFillTheCellAndAdvanceWithinBounds) {
    const FaceCase& f = GetParam();
    EXPECT_EQ(FontHeight(f.font, f.size), f.height) << f.name;
    for (int code = 0; code < 256; ++code) {
        const Glyph& g = FindGlyph(f.font, f.size, static_cast<std::uint8_t>(code));
        ASSERT_NE(g.bits, nullptr) << f.name << " " << Hex(code);
        EXPECT_EQ(g.height, f.height) << f.name << " " << Hex(code);
        EXPECT_GE(g.width, 1) << f.name << " " << Hex(code);
        EXPECT_LE(g.width, g.advance) << f.name << " " << Hex(code);
        EXPECT_LE(g.advance, f.maxAdvance) << f.name << " " << Hex(code);
    }
}

// Two characters that look the same cannot be told apart on screen.
TEST_P(FontFace, NoTwoCharactersShareABitmap) {
    const FaceCase& f = GetParam();
    std::map<std::string, int> seen;
    for (std::uint8_t code : CodesEveryFaceDraws()) {
        const auto [it, fresh] = seen.emplace(Bitmap(FindGlyph(f.font, f.size, code)), code);
        EXPECT_TRUE(fresh) << f.name << ": " << Hex(code) << " looks like " << Hex(it->second);
    }
}

// Accents stand above the lower case and clear of it; descenders go below the baseline and stay
// in the cell (every glyph is a full cell high, checked above).
TEST_P(FontFace, AccentsAboveAndDescendersBelowTheLowerCase) {
    const FaceCase& f = GetParam();
    const auto [xTop, baseline] = InkRows(FindGlyph(f.font, f.size, 'x'));
    for (std::uint8_t code : {0xA0, 0x82, 0xA2, 0xA3, 0x81, 0xA4}) {  // á é ó ú ü ñ
        const Glyph& g = FindGlyph(f.font, f.size, code);
        EXPECT_LT(InkRows(g).first, xTop) << f.name << " " << Hex(code) << " shows no accent";
        EXPECT_EQ(InkRows(g).second, baseline) << f.name << " " << Hex(code) << " left the baseline";
        bool gapAboveLetter = false;  // a paper row between the mark and the letter
        for (int y = InkRows(g).first + 1; y < xTop; ++y) {
            bool paper = true;
            for (int x = 0; x < g.width; ++x) paper = paper && !g.Ink(x, y);
            gapAboveLetter = gapAboveLetter || paper;
        }
        EXPECT_TRUE(gapAboveLetter) << f.name << " " << Hex(code) << ": the accent touches the letter";
    }
    for (char c : std::string("gjpqy")) {
        EXPECT_GT(InkRows(FindGlyph(f.font, f.size, static_cast<std::uint8_t>(c))).second, baseline)
            << f.name << " '" << c << "' has no descender";
    }
    const auto capital = InkRows(FindGlyph(f.font, f.size, 'H'));
    EXPECT_EQ(capital.second, baseline) << f.name << ": capitals and lower case share a baseline";
    EXPECT_LT(capital.first, xTop) << f.name << ": capitals stand taller than the lower case";
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontFace, ::testing::ValuesIn(kFaces),
                         [](const ::testing::TestParamInfo<FaceCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Particular faces.

TEST(FontDefault, IsAFixedEightByEightCellAtEverySize) {
    for (int size : {1, 2, 3}) {
        EXPECT_EQ(FontHeight(DefaultFont, size), 8);
        for (int code = 0; code < 256; ++code) {
            const Glyph& g = FindGlyph(DefaultFont, size, static_cast<std::uint8_t>(code));
            EXPECT_EQ(g.width, 8) << Hex(code);
            EXPECT_EQ(g.advance, 8) << Hex(code);
            EXPECT_EQ(&g, &FindGlyph(DefaultFont, 1, static_cast<std::uint8_t>(code))) << "size " << size;
        }
    }
    EXPECT_EQ(Width(DefaultFont, 1, std::string(35, 'W')), 280);  // a 35-character line fits the screen
}

TEST(FontDefault, DrawsBlocksShadesAndArrows) {
    const Glyph& box = FindGlyph(DefaultFont, 1, 0x01);
    const Glyph& block = FindGlyph(DefaultFont, 1, 0xDB);
    EXPECT_EQ(InkCount(block), 64);
    int previous = 0;
    for (std::uint8_t shade : {0xB0, 0xB1, 0xB2}) {  // light, medium, dark
        const int ink = InkCount(FindGlyph(DefaultFont, 1, shade));
        EXPECT_GT(ink, previous) << Hex(shade);
        EXPECT_LT(ink, 64) << Hex(shade);
        previous = ink;
    }
    for (std::uint8_t arrow : {0x18, 0x19, 0x1A, 0x1B}) {
        EXPECT_NE(&FindGlyph(DefaultFont, 1, arrow), &box) << Hex(arrow);
    }
}

TEST(FontSmall, SizesMapOntoTheTwoFaces) {
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<std::uint8_t>(code);
        for (int size : {0, 1, 2}) EXPECT_EQ(&FindGlyph(SmallFont, size, c), &FindGlyph(SmallFont, 3, c));
        for (int size : {5, 10}) EXPECT_EQ(&FindGlyph(SmallFont, size, c), &FindGlyph(SmallFont, 4, c));
    }
    EXPECT_EQ(FontHeight(SmallFont, 1), FontHeight(SmallFont, 3));
    EXPECT_EQ(FontHeight(SmallFont, 8), FontHeight(SmallFont, 4));
    EXPECT_NE(&FindGlyph(SmallFont, 3, 'A'), &FindGlyph(SmallFont, 4, 'A'));
}

TEST(FontSmall, SizeFourIsProportional) {
    EXPECT_LT(FindGlyph(SmallFont, 4, 'i').advance, FindGlyph(SmallFont, 4, 'M').advance);
    EXPECT_LT(FindGlyph(SmallFont, 4, '.').advance, FindGlyph(SmallFont, 4, 'o').advance);
    EXPECT_EQ(FindGlyph(SmallFont, 4, 'M').advance, 6);
    EXPECT_EQ(FindGlyph(SmallFont, 4, 'W').advance, 6);
}

TEST(FontTriplex, IsTheDefaultFaceMadeTallerAndBolder) {
    EXPECT_GT(FontHeight(TriplexFont, 1), FontHeight(DefaultFont, 1));
    EXPECT_LE(FontHeight(TriplexFont, 1), 12);
    for (char c : std::string("AEHMOaem")) {
        const auto code = static_cast<std::uint8_t>(c);
        EXPECT_GT(InkCount(FindGlyph(TriplexFont, 1, code)), InkCount(FindGlyph(DefaultFont, 1, code))) << c;
    }
    const Glyph& box = FindGlyph(TriplexFont, 1, 0x01);
    EXPECT_EQ(&FindGlyph(TriplexFont, 1, 0xFF), &box);
    EXPECT_EQ(&FindGlyph(TriplexFont, 5, 'A'), &FindGlyph(TriplexFont, 1, 'A'));
}

TEST(FontLookup, UnknownCodesAndFontsFallBack) {
    for (const FaceCase& f : kFaces) {
        const Glyph& box = FindGlyph(f.font, f.size, 0x01);
        for (std::uint8_t code : {0x00, 0x7F, 0xC4, 0xFF}) {
            EXPECT_EQ(&FindGlyph(f.font, f.size, code), &box) << f.name << " " << Hex(code);
        }
    }
    EXPECT_EQ(&FindGlyph(7, 1, 'A'), &FindGlyph(DefaultFont, 1, 'A'));
    EXPECT_EQ(FontHeight(7, 1), 8);
}

// ---------------------------------------------------------------------------------------------
// The texts fit where the screens draw them.

TEST(FontTextFits, YesNoPromptsFitTheirWindows) {
    // The quit and restart prompts stand in the window from x 45 to 255.
    EXPECT_LE(50 + Width(SmallFont, 4, "REALMENTE DESEA RECOMENZAR (S/N)?"), 255);
    EXPECT_LE(60 + Width(SmallFont, 4, "REALMENTE DESEA TERMINAR (S/N)?"), 245);
    EXPECT_LE(Width(SmallFont, 4, "DESEA VOLVER A INTENTARLO (S/N)?"), 210);
    EXPECT_LE(50 + Width(SmallFont, 4, "NUEVO MAXIMO RECORD, FELICIDADES !"), 255);
}

TEST(FontTextFits, ThirtyFiveCharacterQuestionLinesFit) {
    const std::vector<std::string> lines = {
        Cp437("¿Cuál es el río más largo de España"),
        Cp437("¿Qué año llegó Colón a América? Él "),
        Cp437("¡Pingüino! ñandú, ÑANDU y ÜÉÇ ªº ¿?"),
        std::string(35, 'M'),
        std::string(35, 'W'),
        "MWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWM",
    };
    for (const std::string& line : lines) {
        ASSERT_EQ(line.size(), 35u) << line;
        EXPECT_LE(Width(SmallFont, 4, line), 220) << line;
    }
    // Whatever 35 characters a question holds, the line stays within 35 x the widest advance.
    int widest = 0;
    for (int code = 0; code < 256; ++code) widest = std::max(widest, FindGlyph(SmallFont, 4, code).advance);
    EXPECT_LE(35 * widest, 220);
    EXPECT_LE(FontHeight(SmallFont, 4), 10) << "question lines are 10 pixels apart";
}

TEST(FontTextFits, FinalChallengeLinesFitTheMirror) {
    // Riddle lines are typed from x 100 with 1 extra pixel after each character; the mirror ends
    // at x 229, and lines are 7 pixels apart.
    const std::vector<std::string> lines = {
        std::string(24, 'M'),
        std::string(24, 'W'),
        "CADA UNO DE  LOS 3 DIBU-",
        "SE SABE QUE EL PESO DE  ",
        "NUMERO  DE MONEDAS.  SI ",
        "40 KGS., CUAL ES EL PESO",
        Cp437("¿Cuál es el número? Ñuño"),
    };
    for (const std::string& line : lines) {
        ASSERT_EQ(line.size(), 24u) << line;
        EXPECT_LE(TypedWidth(SmallFont, 3, line, 1), 130) << line;
    }
    int total = 0;
    for (unsigned char c : std::string(24, 'M')) total += FindGlyph(SmallFont, 3, c).advance + 1;
    EXPECT_LE(total, 130);
    EXPECT_LE(FontHeight(SmallFont, 3), 7);
}

TEST(FontTextFits, HallOfFameErrorsFitTheScreenInTriplex) {
    // The message box runs from x to GetMaxX - x + 10 with x = (GetMaxX - width) div 2.
    for (const char* text : {"ERROR LEYENDO \"SALON DE LA FAMA\"", "ERROR CREANDO \"SALON DE LA FAMA\""}) {
        const int w = Width(TriplexFont, 1, text);
        const int x = (319 - w) / 2;
        EXPECT_GE(x, 0) << text;
        EXPECT_LE(319 - x + 10, 319) << text;
    }
}

}  // namespace
}  // namespace zt
