// The data builder: maps into ZT.LAB, sprite art into Zt.Fig, the pictures into ZT.IMG, question
// bases into .pgs and .AUT, each read back the way the game reads it; and the refusals, which must
// name the file and the line so that an author can mend them.
#include <gtest/gtest.h>

// The builder's code comes from the zbuild_lib library; until the test program links it, say so
// loudly instead of breaking the build of every other test.

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "support/test_support.h"
#include "tools/bundled_sprites.h"
#include "ui/windows.h"
#include "world/labyrinth_file.h"
#include "world/pictures.h"
#include "world/rle.h"
#include "zbuild/builder.h"
#include "zbuild/labyrinths.h"
#include "zbuild/picture_file.h"
#include "zbuild/questions.h"
#include "zbuild/sprites.h"
#include "zbuild/text_lines.h"
#include "zbuild/wording.h"

namespace zt::test {
namespace {

namespace fs = std::filesystem;
using namespace zt::zbuild;

std::string Joined(const Problems& problems) {
    std::string all;
    for (const Problem& p : problems.found) all += ProblemMessage(p) + "\n";
    return all;
}

// --- fixtures ---------------------------------------------------------------------------------

// A walled map with the start at (2, 2), the exit at (35, 89) and a few items; `seed` varies the
// inside so that two maps differ.
std::vector<std::string> MapLines(int seed) {
    std::vector<std::string> rows(kGridRows, std::string(kGridCols, '0'));
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridCols; ++c)
            if (r == 0 || r == kGridRows - 1 || c == 0 || c == kGridCols - 1 || (r * 7 + c * seed) % 23 == 0)
                rows[r][c] = '1';
    rows[1][1] = '5';
    rows[34][88] = '3';
    rows[5][10] = '4';
    rows[6][11] = '6';
    rows[7][12] = '8';
    rows[20][40] = '9';
    std::vector<std::string> lines = {"# map " + std::to_string(seed), "# second comment"};
    lines.insert(lines.end(), rows.begin(), rows.end());
    return lines;
}
constexpr int kMapFirstLine = 3;  // file line of map row 1 in MapLines
constexpr int MapLine(int row) { return kMapFirstLine + row - 1; }  // file line of map row 1..36

// Sprite n, line k, pixel j has colour (n + k + j) % 4.
std::vector<std::string> SpriteLines(int count = kSpriteCount) {
    std::vector<std::string> lines = {"# test art"};
    for (int n = 0; n < count; ++n) {
        lines.push_back("= " + std::to_string(n) + " sprite " + std::to_string(n));
        for (int k = 0; k < kFigureLines; ++k) {
            std::string row;
            for (int j = 0; j < kFigureLineWidth; ++j) row += static_cast<char>('0' + (n + k + j) % 4);
            lines.push_back(row);
        }
    }
    return lines;
}
int SpriteLine(int n, int k) { return 2 + n * (kFigureLines + 1) + 1 + k; }  // file line of sprite n, row k (0-based)

// A base of three questions; the line numbers below are what the refusal tests point at.
std::vector<std::string> BaseLines() {
    return {
        "# prueba",                                              // 1
        "@descripcion Ciencias de la Tierra",                    // 2
        "@autor Ana Núñez",                                      // 3
        "@centro Colegio Ártico",                                // 4
        "@fecha 3/2026",                                         // 5
        "",                                                      // 6
        "T ÓRBITAS",                                             // 7
        "P ¿Cuántos días tarda la Tierra en dar una vuelta al Sol?",  // 8
        "- 30",                                                  // 9
        "- 100",                                                 // 10
        "+ Unos 365",                                            // 11
        "- Unos 500",                                            // 12
        "- 1.000",                                               // 13
        "",                                                      // 14
        "P ¿Qué es el núcleo?",                                  // 15
        "+ El centro de la Tierra",                              // 16
        "- Una montaña",                                         // 17
        "- Un río",                                              // 18
        "- Una nube",                                            // 19
        "- Un lago",                                             // 20
        "",                                                      // 21
        "T AGUA",                                                // 22
        "P ¿Cuál es el río más largo de España?",                // 23
        "- El Ebro",                                             // 24
        "- El Duero",                                            // 25
        "- El Guadalquivir",                                     // 26
        "- El Guadiana",                                         // 27
        "+ El Tajo",                                             // 28
    };
}

void WriteLines(const fs::path& path, const std::vector<std::string>& lines) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    for (const std::string& l : lines) out << l << "\n";
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string PString(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                       bytes.begin() + static_cast<std::ptrdiff_t>(at) + 1 + bytes[at]);
}

// A whole assets tree in the temporary directory.
class ZbuildTest : public GameTest {
protected:
    void WriteAssets() {
        WriteLines(assets / "labyrinths" / "lab02.txt", MapLines(5));
        WriteLines(assets / "labyrinths" / "lab01.txt", MapLines(3));
        WriteLines(assets / "sprites" / "sprites.txt", SpriteLines());
        WriteLines(assets / "questions" / "PRUEBA.txt", BaseLines());
    }
    int Build() {
        log.str({});
        err.str({});
        return BuildGameFiles(assets, out, log, err);
    }
    fs::path assets = dir / "assets";
    fs::path out = dir / "game";
    std::ostringstream log, err;
};

// --- ZT.LAB -----------------------------------------------------------------------------------

TEST_F(ZbuildTest, MapsRoundTripThroughZtLabInNameOrder) {
    WriteAssets();
    ASSERT_EQ(Build(), 0) << err.str();

    Problems none;
    auto map1 = ParseLabyrinth("lab01.txt", MapLines(3), none);
    auto map2 = ParseLabyrinth("lab02.txt", MapLines(5), none);
    ASSERT_TRUE(map1 && map2) << Joined(none);

    auto lab = ReadBytes(out / "ZT.LAB");
    ASSERT_GE(lab.size(), 2u);
    std::size_t len1 = lab[0] | (lab[1] << 8);
    ASSERT_LE(len1, 3290u);
    std::vector<std::uint8_t> unpacked(3290);
    bool complete = false;
    EXPECT_EQ(RleUnpack(lab.data() + 2, unpacked.data(), len1, unpacked.size(), &complete), 3240u);
    EXPECT_TRUE(complete);
    EXPECT_TRUE(std::equal(map1->begin(), map1->end(), unpacked.begin()));

    // The game's own loader finds the second map after the first record.
    fs::current_path(out);
    Grid grid{};
    LoadLabyrinth(2, grid);
    EXPECT_EQ(grid, *map2);
    std::size_t len2 = lab[2 + len1] | (lab[3 + len1] << 8);
    EXPECT_EQ(lab.size(), 2 + len1 + 2 + len2);
    EXPECT_NE(log.str().find("ZT.LAB"), std::string::npos);
    EXPECT_NE(log.str().find("2 records"), std::string::npos);
}

TEST(ZbuildMaps, RefusesBrokenMapsNamingFileAndLine) {
    struct Case {
        const char* what;
        void (*spoil)(std::vector<std::string>&);
        std::string expected;
    };
    const std::string row5 = "lab07.txt:" + std::to_string(MapLine(5)) + ": ";
    const std::string row3 = "lab07.txt:" + std::to_string(MapLine(3)) + ": ";
    const std::vector<Case> cases = {
        {"short line", [](auto& l) { l[MapLine(5) - 1].pop_back(); }, row5 + "the line has 89 characters"},
        {"long line", [](auto& l) { l[MapLine(5) - 1] += '0'; }, row5 + "the line has 91 characters"},
        {"not a code", [](auto& l) { l[MapLine(3) - 1][6] = 'x'; }, row3 + "column 7: 'x' is not a cell code"},
        {"prisoner", [](auto& l) { l[MapLine(3) - 1][6] = 'E'; }, row3 + "column 7: 'E' is not allowed"},
        {"figure", [](auto& l) { l[MapLine(3) - 1][6] = 'M'; }, row3 + "column 7: 'M' is not allowed"},
        {"35 lines", [](auto& l) { l.pop_back(); },
         "lab07.txt:" + std::to_string(MapLine(36)) + ": the map ends after 35 lines"},
        {"37 lines", [](auto& l) { l.push_back(l.back()); },
         "lab07.txt:" + std::to_string(MapLine(37)) + ": the map has 37 lines"},
        {"comment inside", [](auto& l) { l[MapLine(11) - 1] = "# note"; },
         "lab07.txt:" + std::to_string(MapLine(11)) + ": the line has 6 characters"},
        {"two starts", [](auto& l) { l[MapLine(4) - 1][3] = '5'; }, "lab07.txt: the map has 2 start cells"},
        {"no exit", [](auto& l) { l[MapLine(35) - 1][88] = '0'; }, "lab07.txt: the map has no exit"},
    };
    for (const Case& c : cases) {
        auto lines = MapLines(3);
        c.spoil(lines);
        Problems problems;
        EXPECT_FALSE(ParseLabyrinth("lab07.txt", lines, problems)) << c.what;
        EXPECT_NE(Joined(problems).find(c.expected), std::string::npos) << c.what << ":\n" << Joined(problems);
    }

    // Blank lines at the very end are no extra map lines; a carriage return at each line end is no cell.
    auto lines = MapLines(3);
    lines.push_back("");
    Problems problems;
    std::string crlf;
    for (const std::string& l : MapLines(3)) crlf += l + "\r\n";
    EXPECT_TRUE(ParseLabyrinth("lab07.txt", lines, problems));
    EXPECT_TRUE(ParseLabyrinth("lab07.txt", SplitLines(crlf), problems)) << Joined(problems);
}

TEST(ZbuildMaps, RefusesAMapThatPacksBeyondTheRecordBuffer) {
    // Every third cell a lone wall: each run of two floors and each lone wall costs a block.
    auto lines = MapLines(3);
    for (int r = 2; r < kGridRows; ++r)
        for (int c = 1; c < kGridCols - 1; ++c) lines[MapLine(r) - 1][c] = c % 3 == 0 ? '1' : '0';
    lines[MapLine(2) - 1][1] = '5';
    lines[MapLine(35) - 1][88] = '3';
    Problems problems;
    auto grid = ParseLabyrinth("lab09.txt", lines, problems);
    ASSERT_TRUE(grid) << Joined(problems);
    EXPECT_FALSE(LabyrinthRecord("lab09.txt", *grid, problems));
    EXPECT_NE(Joined(problems).find("lab09.txt: the map packs to "), std::string::npos) << Joined(problems);
    EXPECT_NE(Joined(problems).find("at most 3290"), std::string::npos);
}

// --- Zt.Fig -----------------------------------------------------------------------------------

TEST(ZbuildSprites, EachSpriteIsFifteenPStringsOfTenDigits) {
    Problems problems;
    auto fig = SpriteFile("sprites.txt", SpriteLines(), problems);
    ASSERT_TRUE(fig) << Joined(problems);
    ASSERT_EQ(fig->size(), 59u * 165u);
    for (int n : {0, 17, 58})
        for (int k : {0, 7, 14}) {
            std::size_t at = static_cast<std::size_t>(n) * 165 + k * 11;
            EXPECT_EQ((*fig)[at], 10);
            for (int j = 0; j < 10; ++j) EXPECT_EQ((*fig)[at + 1 + j], '0' + (n + k + j) % 4) << n << " " << k;
        }
}

TEST(ZbuildSprites, RefusesBrokenArtNamingTheLine) {
    struct Case {
        const char* what;
        void (*spoil)(std::vector<std::string>&);
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"colour 4", [](auto& l) { l[SpriteLine(3, 2) - 1][5] = '4'; },
         "sprites.txt:" + std::to_string(SpriteLine(3, 2)) + ": sprite 3: column 6: '4' is not a colour digit"},
        {"nine digits", [](auto& l) { l[SpriteLine(10, 0) - 1].pop_back(); },
         "sprites.txt:" + std::to_string(SpriteLine(10, 0)) + ": sprite 10: a sprite line has 10 digits"},
        {"out of order", [](auto& l) { l[SpriteLine(5, 0) - 2] = "= 6 walking"; },
         "sprites.txt:" + std::to_string(SpriteLine(5, 0) - 1) + ": sprite 6 where sprite 5 was due"},
        {"fourteen lines", [](auto& l) { l.erase(l.begin() + SpriteLine(20, 14) - 1); },
         "sprites.txt:" + std::to_string(SpriteLine(20, 14)) + ": sprite 20: a sprite line"},
        {"not a header", [](auto& l) { l[SpriteLine(30, 0) - 2] = "30 role"; },
         "sprites.txt:" + std::to_string(SpriteLine(30, 0) - 1) + ": expected a sprite header"},
        {"cut short", [](auto& l) { l.resize(l.size() - 3); },
         "sprites.txt:" + std::to_string(SpriteLine(58, 12)) + ": the file ends inside sprite 58"},
        {"58 sprites", [](auto& l) { l.resize(l.size() - 16); }, "sprites.txt: the file holds 58 sprites"},
        {"60 sprites", [](auto& l) { l = SpriteLines(60); }, "sprite numbers go from 0 to 58"},
    };
    for (const Case& c : cases) {
        auto lines = SpriteLines();
        c.spoil(lines);
        Problems problems;
        EXPECT_FALSE(SpriteFile("sprites.txt", lines, problems)) << c.what;
        EXPECT_NE(Joined(problems).find(c.expected), std::string::npos) << c.what << ":\n" << Joined(problems);
    }
}

// --- question bases ---------------------------------------------------------------------------

TEST(ZbuildQuestions, RecordsLieAtTheirOffsetsInCodePage437) {
    Problems problems;
    auto base = BuildQuestionBase("PRUEBA.txt", BaseLines(), problems);
    ASSERT_TRUE(base) << Joined(problems);
    ASSERT_EQ(base->count, 3);
    const auto& q = base->questions;
    ASSERT_EQ(q.size(), 3u * 240u);

    // Record 1: the accented capital written plain, the question wrapped, the right answer third.
    EXPECT_EQ(PString(q, 0), "ORBITAS");
    EXPECT_EQ(PString(q, 13), "\xA8" "Cu\xA0ntos d\xA1" "as tarda la Tierra en   dar una vuelta al Sol?");
    EXPECT_EQ(q[13], 35 + 22);
    EXPECT_EQ(PString(q, 84), "30");
    EXPECT_EQ(PString(q, 115), "100");
    EXPECT_EQ(PString(q, 146), "Unos 365");
    EXPECT_EQ(PString(q, 177), "Unos 500");
    EXPECT_EQ(PString(q, 208), "1.000");
    EXPECT_EQ(q[239], 3);
    for (std::size_t i = 1 + 7; i < 13; ++i) EXPECT_EQ(q[i], 0) << "title tail " << i;
    for (std::size_t i = 208 + 1 + 5; i < 239; ++i) EXPECT_EQ(q[i], 0) << "answer tail " << i;

    // Record 2: no title (no box), a one-line question kept unpadded, the right answer first.
    EXPECT_EQ(q[240 + 0], 0);
    EXPECT_EQ(PString(q, 240 + 13), "\xA8Qu\x82 es el n\xA3" "cleo?");
    EXPECT_EQ(q[240 + 239], 1);
    EXPECT_EQ(q[480 + 239], 5);
}

TEST(ZbuildQuestions, CreditsUnscrambleToTheHeaderTexts) {
    Problems problems;
    auto base = BuildQuestionBase("PRUEBA.txt", BaseLines(), problems);
    ASSERT_TRUE(base) << Joined(problems);
    const auto& a = base->credits;
    ASSERT_EQ(a.size(), 144u);
    const std::array<std::string, 4> plain = {"Ciencias de la Tierra", "Ana N\xA3\xA4" "ez", "Colegio Artico",
                                              "3/2026"};
    for (int k = 0; k < 4; ++k) {
        std::string stored = PString(a, 36 * k);
        EXPECT_NE(stored, plain[k]) << "field " << k << " is stored scrambled";
        EXPECT_EQ(TextScrambler(stored), plain[k]) << "field " << k;
        for (std::size_t i = 36 * k + 1 + stored.size(); i < 36u * (k + 1); ++i) EXPECT_EQ(a[i], 0);
    }
}

TEST(ZbuildQuestions, WrapsQuestionsAtWholeWords) {
    struct Case {
        std::string text;
        bool fits;
        std::string stored;
    };
    const std::string w35 = "aaaaaaaaa bbbbbbbbb ccccccccc ddddd";  // exactly 35 characters
    ASSERT_EQ(w35.size(), 35u);
    const std::vector<Case> cases = {
        {w35, true, w35},                                            // one line of 35: unpadded
        {w35 + " e", true, w35 + "e"},                               // line 1 full: no padding needed
        {w35 + "x e", true, "aaaaaaaaa bbbbbbbbb ccccccccc" + std::string(6, ' ') + "dddddx e"},
        {"uno   dos", true, "uno dos"},                              // blank runs count as one
        {w35 + " " + w35, true, w35 + w35},                          // the longest: 70
        {w35 + " " + w35 + "x", false, ""},                          // line 2 of 36
        {std::string(36, 'a') + " b", false, ""},                    // a first word longer than a line
    };
    for (const Case& c : cases) {
        std::string stored;
        EXPECT_EQ(WrapQuestion(c.text, stored), c.fits) << c.text;
        if (c.fits) {
            EXPECT_EQ(stored, c.stored) << c.text;
        }
    }

    // A question that does not fit, broken as the game would show it, with what is left over.
    struct Broken {
        std::string text;
        QuestionLines lines;
    };
    const std::vector<Broken> broken = {
        {w35 + " " + w35 + " f  g", {w35, w35, "f g", ""}},
        {"uno dos " + w35 + " " + w35,
         {"uno dos aaaaaaaaa bbbbbbbbb", "ccccccccc ddddd aaaaaaaaa bbbbbbbbb", "ccccccccc ddddd", ""}},
        {"uno " + std::string(36, 'w') + " dos", {"uno", "", std::string(36, 'w') + " dos", std::string(36, 'w')}},
    };
    for (const Broken& b : broken) {
        const QuestionLines lines = BreakQuestion(b.text);
        EXPECT_EQ(lines.first, b.lines.first) << b.text;
        EXPECT_EQ(lines.second, b.lines.second) << b.text;
        EXPECT_EQ(lines.rest, b.lines.rest) << b.text;
        EXPECT_EQ(lines.longWord, b.lines.longWord) << b.text;
    }
}

// What a word processor or a spreadsheet puts in is stored in the plain forms the game shows,
// and each kind met in a line is noted once with the characters found; the base still builds.
TEST(ZbuildQuestions, TypographicCharactersAreStoredPlainWithANoteEach) {
    struct Case {
        std::string text, plain;
        std::vector<std::pair<ProblemKind, std::string>> notes;
    };
    const std::vector<Case> cases = {
        {"“Sí” y „no“", "«Sí» y «no«", {{ProblemKind::TypographicQuotes, "“ ” „"}}},
        {"l’agua ‘x’ ‚y", "l'agua 'x' 'y", {{ProblemKind::TypographicApostrophes, "’ ‘ ‚"}}},
        {"a – b — c − 4 ‐ ‑ ‒ ―", "a - b - c - 4 - - - -", {{ProblemKind::TypographicDashes, "– — − ‐ ‑ ‒ ―"}}},
        {"Y…", "Y...", {{ProblemKind::TypographicEllipsis, "…"}}},
        {"5€, 5 € y €5", "5 euros, 5 euros y euros 5", {{ProblemKind::EuroSign, "€"}}},
        {"Galileo,\nque  \r\n se\rmueve", "Galileo, que se mueve", {{ProblemKind::LineBreakInText, ""}}},
        {"—¿Qué… “es”?", "-¿Qué... «es»?",
         {{ProblemKind::TypographicDashes, "—"}, {ProblemKind::TypographicEllipsis, "…"},
          {ProblemKind::TypographicQuotes, "“ ”"}}},
        {"«Nada» 'raro' - ...", "«Nada» 'raro' - ...", {}},
    };
    for (const Case& c : cases) {
        std::vector<Problem> notes;
        EXPECT_EQ(PlainTypography(c.text, notes), c.plain) << c.text;
        std::vector<std::pair<ProblemKind, std::string>> got;
        for (const Problem& n : notes) got.emplace_back(n.kind, n.text);
        EXPECT_EQ(got, c.notes) << c.text;
    }

    auto lines = BaseLines();
    lines[7] = "P ¿Cuántos días tarda la Tierra en dar una “vuelta”?";
    lines[10] = "+ Unos 365…";
    Problems problems, warnings;
    auto base = BuildQuestionBase("PRUEBA.txt", lines, problems, warnings);
    ASSERT_TRUE(base) << Joined(problems);
    EXPECT_EQ(PString(base->questions, 146), "Unos 365...");
    EXPECT_EQ(Joined(warnings), "PRUEBA.txt:8: the quotes “ ” are stored as « »\n"
                                "PRUEBA.txt:11: the ellipsis … is stored as three dots\n");
}

// A right answer of two words or more (its leading articles and prepositions aside) that another
// question names word for word is warned of at the question that names it; the base builds.
TEST(ZbuildQuestions, AQuestionThatNamesAnothersAnswerIsWarnedOf) {
    auto question = [](const std::string& q, const std::string& right) {
        return std::vector<std::string>{"", "P " + q, "+ " + right, "- b", "- c", "- d", "- e"};
    };
    std::vector<std::string> lines = {"@descripcion a", "@autor a", "@centro a", "@fecha a"};
    for (const auto& [q, right] : std::vector<std::pair<std::string, std::string>>{
             {"¿Dónde nace el Tajo?", "En la sierra de Albarracín"},          // line 6
             {"¿Qué ríos nacen en la Sierra de ALBARRACÍN?", "El Tajo"},      // line 13: names line 6's
             {"¿Qué cubre la piel?", "El cuerpo entero"},                     // line 20
             {"¿Qué órgano es el más extenso?", "La piel"},                   // line 27: one word, said nowhere
             {"¿Dónde está la sierra, de Albarracín?", "En Teruel"},          // line 34: names line 6's too
         }) {
        const auto q6 = question(q, right);
        lines.insert(lines.end(), q6.begin(), q6.end());
    }
    Problems problems, warnings;
    ASSERT_TRUE(BuildQuestionBase("RIOS.txt", lines, problems, warnings)) << Joined(problems);
    EXPECT_EQ(Joined(warnings),
              "RIOS.txt:13: the question names \"En la sierra de Albarracín\", the right answer of the question on line 6\n"
              "RIOS.txt:34: the question names \"En la sierra de Albarracín\", the right answer of the question on line 6\n");
}

TEST(ZbuildQuestions, RefusesBrokenQuestionsNamingFileAndLine) {
    struct Case {
        const char* what;
        int line;  // 0: replace nothing, append `text` as extra lines
        std::vector<std::string> text;
        std::string expected;
    };
    const std::string a31(31, 'a');
    const std::vector<Case> cases = {
        {"title of 13", 7, {"T ABCDEFGHIJKLM"}, "PRUEBA.txt:7: the title is 13 characters long; at most 12"},
        {"answer of 31", 17, {"- " + a31}, "PRUEBA.txt:17: the answer is 31 characters long; at most 30"},
        {"does not wrap", 15, {"P " + std::string(30, 'x') + " " + std::string(34, 'y') + " zz"},
         "PRUEBA.txt:15: the question of 68 characters does not fit the two lines of 35 characters the game breaks "
         "it into at whole words: \"" + std::string(30, 'x') + "\" / \"" + std::string(34, 'y') +
             "\", and 2 left over: \"zz\""},
        {"a word longer than a line", 15, {"P Un " + std::string(36, 'w')},
         "PRUEBA.txt:15: the word \"" + std::string(36, 'w') + "\" of 36 characters does not fit a line of 35"},
        {"an answer again, but for a blank more", 12, {"- Unos  365"}, "PRUEBA.txt:12: the answer \"Unos  365\" repeats the one on line 11"},
        {"an answer again, word for word", 24, {"- El Tajo"},
         "PRUEBA.txt:28: the answer \"El Tajo\" repeats the one on line 24"},
        {"two right", 18, {"+ Un r\xC3\xADo"}, "PRUEBA.txt:18: a second right answer ('+'; line 16 is one)"},
        {"none right", 16, {"- El centro de la Tierra"}, "PRUEBA.txt:15: the question has no right answer"},
        {"four answers", 20, {""}, "PRUEBA.txt:15: the question has 4 answers; it needs exactly 5"},
        {"six answers", 20, {"- Un lago", "- Un mar"}, "PRUEBA.txt:21: a sixth answer"},
        {"empty answer", 17, {"-"}, "PRUEBA.txt:17: the answer is empty"},
        {"no question line", 15, {"T SIN"}, "PRUEBA.txt:16: an answer before the question line"},
        {"title only", 15, {"T SIN", "", ""}, "PRUEBA.txt:15: a question without its \"P question\" line"},
        {"not in the code page", 24, {"- El \xE2\x9C\x93"}, "PRUEBA.txt:24: '\xE2\x9C\x93' (U+2713) is not a character"},
        {"broken UTF-8", 24, {"- El \xC3"}, "PRUEBA.txt:24: the text ends inside a UTF-8 character"},
        {"a surrogate", 24, {"- El \xED\xA0\x80"}, "PRUEBA.txt:24: a broken UTF-8 character"},
        {"a control character written long", 24, {"- El \xE0\x80\x8D"}, "PRUEBA.txt:24: a broken UTF-8 character"},
        {"tab", 24, {"- El\tEbro"}, "PRUEBA.txt:24: a control character (U+0009)"},
        {"long header", 4, {"@centro " + std::string(36, 'c')}, "PRUEBA.txt:4: @centro is 36 characters long"},
        {"second header", 5, {"@autor Otro"}, "PRUEBA.txt:5: a second @autor line (the first is line 3)"},
        {"unknown header", 5, {"@fechas hoy"}, "PRUEBA.txt:5: unknown header \"@fechas\""},
        {"late header", 0, {"", "@fecha hoy"}, "PRUEBA.txt:30: the @ lines come before the first question"},
        {"stray line", 0, {"", "Respuesta"}, "PRUEBA.txt:30: expected a line"},
    };
    for (const Case& c : cases) {
        auto lines = BaseLines();
        if (c.line == 0) {
            lines.insert(lines.end(), c.text.begin(), c.text.end());
        } else {
            lines.erase(lines.begin() + c.line - 1);
            lines.insert(lines.begin() + c.line - 1, c.text.begin(), c.text.end());
        }
        Problems problems;
        EXPECT_FALSE(BuildQuestionBase("PRUEBA.txt", lines, problems)) << c.what;
        EXPECT_NE(Joined(problems).find(c.expected), std::string::npos) << c.what << ":\n" << Joined(problems);
    }

    Problems problems;
    EXPECT_FALSE(BuildQuestionBase("VACIA.txt", {"@descripcion a", "@autor b", "@centro c", "@fecha d"}, problems));
    EXPECT_NE(Joined(problems).find("VACIA.txt: the base holds no question"), std::string::npos);
    EXPECT_FALSE(BuildQuestionBase("SIN.txt", {"@descripcion a", "@autor b", "@fecha d", "", "P x"}, problems));
    EXPECT_NE(Joined(problems).find("SIN.txt: no @centro line"), std::string::npos);
}

// --- ZT.IMG -----------------------------------------------------------------------------------

TEST_F(ZbuildTest, PictureFileHoldsTheFivePicturesAsDrawn) {
    Problems problems;
    auto img = PictureFile(BundledSprites(), problems);
    ASSERT_TRUE(img) << Joined(problems);
    ASSERT_EQ(img->size(), 37915u);
    WriteFile("ZT.IMG", *img);

    for (int n = 1; n <= 5; ++n) {
        DrawPicture(n, BundledSprites());
        const auto drawn = Framebuffer();
        int inked = 0;
        for (std::uint8_t p : drawn) inked += p != 0;
        EXPECT_GT(inked, 1000) << "picture " << n << " shows something";

        // The packed bytes, padding included, decode to exactly one display memory.
        std::array<std::uint8_t, kPictureBytes + 64> memory{};
        bool complete = false;
        EXPECT_EQ(RleUnpack(img->data() + PictureOffset(n), memory.data(), kPicturePackedLength[n], memory.size(),
                            &complete),
                  static_cast<std::size_t>(kPictureBytes))
            << "picture " << n;
        EXPECT_TRUE(complete);

        // And the game's loader shows what was drawn.
        LoadPicture(n, ThePictureBuffer());
        int wrong = 0;
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x)
                wrong += DisplayMemoryPixel(ThePictureBuffer().data(), x, y) != drawn[y * kScreenWidth + x];
        EXPECT_EQ(wrong, 0) << "picture " << n;
    }
}

TEST(ZbuildPictures, PaddingDecodesToNothingAndAPictureTooLargeIsRefused) {
    std::array<std::uint8_t, kPictureBytes> memory{};
    for (std::size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
    Bytes out;
    EXPECT_FALSE(PackPadded(memory.data(), 6765, out));

    memory.fill(0x55);
    ASSERT_TRUE(PackPadded(memory.data(), 5549, out));
    ASSERT_EQ(out.size(), 5549u);
    std::array<std::uint8_t, kPictureBytes> back{};
    bool complete = false;
    EXPECT_EQ(RleUnpack(out.data(), back.data(), out.size(), back.size(), &complete), back.size());
    EXPECT_TRUE(complete);
    EXPECT_EQ(back, memory);
}

// --- the whole run ----------------------------------------------------------------------------

TEST_F(ZbuildTest, WritesEveryFileWithOneLineEach) {
    WriteAssets();
    ASSERT_EQ(Build(), 0) << err.str();
    const std::vector<std::pair<std::string, std::size_t>> expected = {
        {"Zt.Fig", 59 * 165}, {"ZT.IMG", 37915}, {"PRUEBA.pgs", 3 * 240}, {"PRUEBA.AUT", 144}};
    for (const auto& [name, size] : expected) {
        EXPECT_EQ(fs::file_size(out / name), size) << name;
        EXPECT_NE(log.str().find(name), std::string::npos) << log.str();
    }
    std::istringstream in(log.str());
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 5u) << log.str();
    EXPECT_EQ(lines[3].rfind("PRUEBA.pgs ", 0), 0u) << lines[3];
    EXPECT_NE(lines[3].find(" 720 bytes "), std::string::npos) << lines[3];
    EXPECT_NE(lines[3].find(" 3 records"), std::string::npos) << lines[3];
    EXPECT_NE(err.str().find("warning: 2 labyrinth maps"), std::string::npos);
}

TEST_F(ZbuildTest, WritesNothingWhenAnAssetIsRefused) {
    WriteAssets();
    auto lines = BaseLines();
    lines[27] = "- El Tajo";  // no right answer left in the third question
    WriteLines(assets / "questions" / "PRUEBA.txt", lines);
    WriteLines(assets / "questions" / "GEOGRAFIA.txt", BaseLines());
    WriteLines(assets / "questions" / "prueba.txt", BaseLines());

    EXPECT_EQ(Build(), 1);
    const std::string e = err.str();
    EXPECT_NE(e.find("PRUEBA.txt:23: the question has no right answer"), std::string::npos) << e;
    EXPECT_NE(e.find("GEOGRAFIA.txt: a base name is 1 to 8 letters"), std::string::npos) << e;
    EXPECT_NE(e.find("prueba.txt: the same base name as"), std::string::npos) << e;
    EXPECT_NE(e.find("nothing written"), std::string::npos) << e;
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(log.str(), "");
}

}  // namespace
}  // namespace zt::test


