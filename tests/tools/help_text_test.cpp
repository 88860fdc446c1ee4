// The help text: the builder's ZT.HLP (code page 437, CR LF, the closing Ctrl-Z), its refusals
// naming file and line, and our own text as the game shows it: every page numbered in its last
// line and every character one the viewer's font can draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/saved_game.h"
#include "platform/files.h"
#include "platform/game_folders.h"
#include "platform/fonts.h"
#include "support/test_support.h"
#include "zbuild/help.h"
#include "zbuild/wording.h"

namespace zt::test {
namespace {

using namespace zt::zbuild;

std::string Joined(const Problems& problems) {
    std::string all;
    for (const Problem& p : problems.found) all += ProblemMessage(p) + "\n";
    return all;
}

class HelpText : public GameTest {};

TEST_F(HelpText, LinesBecomeADosTextInCodePage437) {
    Problems problems;
    const std::string fifty = "Cincuenta caracteres con eñe y tilde: ñ á é í ó ú!";
    auto file = HelpFile("ayuda.txt", {"¿Qué es?", "", fifty, "Ñandú Ü É"}, problems);
    ASSERT_TRUE(file) << Joined(problems);
    const std::string expected = "\xA8Qu\x82 es?\r\n\r\n" + Utf8ToCp437(fifty) + "\r\n\xA5" "and\xA3 \x9A \x90\r\n\x1A";
    EXPECT_EQ(std::string(file->begin(), file->end()), expected);
    EXPECT_EQ(Utf8ToCp437(fifty).size(), 50u);

    auto empty = HelpFile("ayuda.txt", {}, problems);
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, Bytes{0x1A});
}

TEST_F(HelpText, RefusesWhatTheViewerCannotShowNamingFileAndLine) {
    Problems problems;
    auto file = HelpFile("help/ayuda.txt",
                         {"bien", std::string(51, 'x'), "ÁRBOL", "a\tb", "roto \xC3", "\xFF", "café con ñ ✓"},
                         problems);
    EXPECT_FALSE(file);
    ASSERT_EQ(problems.Count(), 6u) << Joined(problems);
    EXPECT_EQ(ProblemMessage(problems.found[0]), "help/ayuda.txt:2: 51 characters; a help line holds at most 50");
    EXPECT_EQ(ProblemMessage(problems.found[1]), "help/ayuda.txt:3: 'Á' (U+00C1) is not a character of the game's code page");
    EXPECT_EQ(ProblemMessage(problems.found[2]), "help/ayuda.txt:4: a control character (U+0009) in the text");
    EXPECT_EQ(ProblemMessage(problems.found[3]), "help/ayuda.txt:5: the text ends inside a UTF-8 character");
    EXPECT_EQ(ProblemMessage(problems.found[4]), "help/ayuda.txt:6: byte 0xFF is not UTF-8 text");
    EXPECT_EQ(ProblemMessage(problems.found[5]), "help/ayuda.txt:7: '✓' (U+2713) is not a character of the game's code page");
}

// Our own help, as built for the game.
TEST_F(HelpText, EveryPageOfOurHelpIsNumberedAndDrawableInTheViewersFont) {
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(GameFile("ZT.HLP"), bytes)) << "build the game data first";
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), 0x1A);
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(GameFile("ZT.HLP"), lines));
    ASSERT_EQ(lines.size() % 17, 0u) << "a page was left short or long";
    const std::size_t pages = lines.size() / 17;
    const Glyph* missing = &FindGlyph(SmallFont, 4, 0x01);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 50u) << "line " << i + 1;
        for (char ch : lines[i])
            EXPECT_NE(&FindGlyph(SmallFont, 4, static_cast<std::uint8_t>(ch)), missing)
                << "line " << i + 1 << " has a character the small font cannot draw: " << Cp437ToUtf8(lines[i]);
        if (i % 17 == 16) {
            const std::string number = "(" + std::to_string(i / 17 + 1) + " de " + std::to_string(pages) + ")";
            EXPECT_NE(lines[i].find(number), std::string::npos) << "page " << i / 17 + 1 << " ends in: " << lines[i];
        }
    }
}

// Our own help, page by page as the viewer shows it, in UTF-8.
std::vector<std::vector<std::string>> OurHelpPages() {
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadTextLines((GameDir() / "ZT.HLP").string(), lines)) << "build the game data first";
    std::vector<std::vector<std::string>> pages;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i % 17 == 0) pages.emplace_back();
        pages.back().push_back(Cp437ToUtf8(lines[i]));
    }
    return pages;
}

// What a pupil or a teacher is told matches what the game does: the field of the base list adds
// to the highlighted name, the keypad walks only with Num Lock off, Esc in the list ends the
// program, the limits of the save dialog's fields, and where an installed game takes a teacher's
// bases. Nothing names a folder of the game's sources, which a player does not have.
TEST_F(HelpText, OurHelpTellsWhatTheGameDoesAndNamesNoSourceFolder) {
    FolderInputs installed;
    installed.home = "~";
    const std::string playerFolder = PlayerDataFolder(installed);
    struct Case {
        const char* page;    // its first line
        std::string phrase;  // somewhere on it, line breaks read as blanks
    };
    for (const Case& c : {
             Case{"ANTES DE EMPEZAR", "Lo que escribes se añade al nombre marcado"},
             Case{"ANTES DE EMPEZAR", "bórralo antes con Retroceso"},
             Case{"ANTES DE EMPEZAR", "Esc en la lista termina el juego"},
             Case{"TECLAS EN EL LABERINTO", "7, 9, 1 y 3 del teclado numérico, sin Bloq Num"},
             Case{"EL JOYSTICK O EL MANDO", "En la lista de bases es Esc y termina el juego"},
             Case{"GUARDAR Y RECUPERAR", "un nombre de hasta 20 letras"},
             Case{"GUARDAR Y RECUPERAR", "una clave (hasta " + std::to_string(kPasswordMax) + ")"},
             Case{"NUEVAS BASES DE PREGUNTAS (PARA PROFESORES)", "si el juego está instalado, a " + playerFolder},
         }) {
        SCOPED_TRACE(std::string(c.page) + ": " + c.phrase);
        std::string text;
        for (const auto& page : OurHelpPages())
            if (page.front() == c.page)
                for (const std::string& line : page) text += line + " ";
        ASSERT_FALSE(text.empty()) << "no such page";
        EXPECT_NE(text.find(c.phrase), std::string::npos) << text;
    }
    for (const auto& page : OurHelpPages())
        for (const std::string& line : page)
            for (const char* folder : {"src/", "tools/", "assets/", "tests/", "build/"})
                EXPECT_EQ(line.find(folder), std::string::npos) << line;
}

}  // namespace
}  // namespace zt::test
