// The teacher's question-base tool: spreadsheets read as the text format, the builder's refusals
// said in Spanish at the teacher's line and column, existing bases listed back as text (with what
// the game refuses marked) and rebuilt byte for byte, and the credits.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "quiz/question_base.h"
#include "support/test_support.h"
#include "ui/windows.h"
#include "zbuild/questions.h"
#include "zbuild/text_lines.h"
#include "zbuild/wording.h"
#include "zpreguntas/base_listing.h"
#include "formats/hall_of_fame_record.h"
#include "formats/ranking_entry.h"
#include "zpreguntas/base_source.h"
#include "zpreguntas/class_results.h"
#include "zpreguntas/commands.h"
#include "zpreguntas/csv_sheet.h"
#include "zpreguntas/spanish_problems.h"
#include "zpreguntas/text_encoding.h"

namespace zt::test {
namespace {

namespace fs = std::filesystem;
using namespace zt::zpreguntas;
using Rows = std::vector<std::vector<std::string>>;

// Every line gets a line end, the last one too, so a text cut up with getline comes back unchanged
// as long as it ended in one. The tests use this both to put a source together again after
// changing one line and to print a list of problems when a check fails.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// Bytes are read in binary, so CR LF and high bytes arrive as stored. A file that does not exist
// gives an empty vector rather than an error, which is why the tests compare sizes or whole
// contents and do not ask whether the read worked.
std::vector<std::uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An existing file is replaced whole, and the binary mode keeps the "\r\n" of the sheets as
// written. The folder must already exist. The stream closes on return, so a command run next sees
// the complete file.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The same two questions and credits as a text file and as a sheet; lines and rows are counted
// in the comments.
const std::string kText =
    "@descripcion Ciencias de la Tierra\n"                         // 1
    "@autor Ana Núñez\n"                                           // 2
    "@centro Colegio Ártico\n"                                     // 3
    "@fecha 3/2026\n"                                              // 4
    "\n"                                                           // 5
    "T ÓRBITAS\n"                                                  // 6
    "P ¿Cuántos días tarda la Tierra en dar una vuelta al Sol?\n"  // 7
    "+ Unos 365\n"                                                 // 8
    "- 30\n"                                                       // 9
    "- 100\n"                                                      // 10
    "- Unos 500\n"                                                 // 11
    "- 1.000\n"                                                    // 12
    "\n"                                                           // 13
    "T\n"                                                          // 14
    "P ¿Qué dijo \"eppur si muove\"; es decir, qué?\n"             // 15
    "+ Galileo, que se mueve\n"                                    // 16
    "- Nadie\n"                                                    // 17
    "- Un río\n"                                                   // 18
    "- Una nube\n"                                                 // 19
    "- Un lago\n";                                                 // 20

// Several tests find their place in this text by its first match, and the refusals expect the row
// numbers noted at the right, so a row added or moved here shifts them. The credit rows differ on
// purpose: name and text in two cells, with and without trailing empty cells, an accented or
// capital name, and one row with both in a single cell. The header names vary in the same way.
const std::string kSheet =
    "\xEF\xBB\xBF"
    "@Descripción;Ciencias de la Tierra;;;;;\r\n"                                  // 1
    "@autor;Ana Núñez\r\n"                                                         // 2
    "@CENTRO Colegio Ártico\r\n"                                                   // 3
    "@fecha;3/2026\r\n"                                                            // 4
    ";;;;;;\r\n"                                                                   // 5
    "Título;Pregunta;Correcta;Incorrecta 1;Incorrecta_2;incorrecta3;INCORRECTA4\r\n"  // 6
    "ÓRBITAS;¿Cuántos días tarda la Tierra en dar una vuelta al Sol?;Unos 365;30;100;Unos 500;1.000\r\n"  // 7
    ";\"¿Qué dijo \"\"eppur si muove\"\"; es decir, qué?\";\"Galileo, que se mueve\";Nadie;Un río;Una nube;"
    "Un lago\r\n";                                                                 // 8

// The common ending of the warnings about a lost accent. It is a char array, so an expected text
// that adds it to a literal needs a std::string on one side of the first +.
constexpr char kNoCapitals[] = ": el juego no tiene Á, Í, Ó ni Ú mayúsculas";

// --- CSV ---------------------------------------------------------------------------------------

TEST(ZpreguntasCsv, CellsAndRowsFollowTheQuotingRules) {
    // The field `lines` holds the number expected for each row. It is kept apart from the row's
    // index because a quoted cell may hold a line end: in "a\nb";c followed by d;e, the second row
    // is 2, although it stands on the third line of the file.
    struct Case {
        const char* what;
        std::string text;
        char sep;
        Rows rows;
        std::vector<int> lines;
    };
    // The quoting cases pair up. A separator counts as text inside quotes, and so does the
    // character that is not this file's separator. A quote opens a quoted cell at the start of a
    // cell, while in 5" disco it is a plain character. Two separators alone make three empty
    // cells, and an empty quoted cell is still a cell.
    const std::vector<Case> cases = {
        {"plain", "a;b;c\nd;e;f\n", ';', {{"a", "b", "c"}, {"d", "e", "f"}}, {1, 2}},
        {"commas", "a,b\n", ',', {{"a", "b"}}, {1}},
        {"the other separator is text", "a,b;c\n", ';', {{"a,b", "c"}}, {1}},
        {"quoted separator and doubled quotes", "\"a;\"\"b\"\"\";c\n", ';', {{"a;\"b\"", "c"}}, {1}},
        {"a line end inside quotes: rows counted as the sheet shows them", "\"a\nb\";c\nd;e\n", ';',
         {{"a\nb", "c"}, {"d", "e"}}, {1, 2}},
        {"CR LF, no last line end", "a;b\r\nc;d", ';', {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"empty cells kept", ";;\n", ';', {{"", "", ""}}, {1}},
        {"empty quoted cell", "\"\";x\n", ';', {{"", "x"}}, {1}},
        {"a quote inside an unquoted cell is text", "5\" disco;x\n", ';', {{"5\" disco", "x"}}, {1}},
        {"blanks after a closing quote", "\"a\"  ;b\n", ';', {{"a", "b"}}, {1}},
    };
    for (const Case& c : cases) {
        std::vector<CsvRow> rows;
        int errorLine = 0;
        std::string error;
        ASSERT_TRUE(ParseCsv(c.text, c.sep, rows, errorLine, error)) << c.what << ": " << error;
        // The row count is asserted before the loop, since the loop uses the same index on the
        // expected rows and lines and would run past their end if the parser gave too many.
        ASSERT_EQ(rows.size(), c.rows.size()) << c.what;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].cells, c.rows[i]) << c.what << ", row " << i;
            EXPECT_EQ(rows[i].line, c.lines[i]) << c.what << ", row " << i;
        }
    }

    // For a refused sheet only the row, the refusal and the presence of a message are compared;
    // the wording itself is left free here.
    struct Broken {
        const char* what;
        std::string text;
        int line;
    };
    // The expected number is the sheet's row, not the place where the parser gave up. The quote
    // opened in row 2 of the first text is never closed, so reading runs to the end of the text,
    // yet row 2 is named. In the second text the fault stands on the third line of the file, but
    // the first row took two lines, so it is again row 2.
    const std::vector<Broken> broken = {
        {"never closed", "a;b\nc;\"d\ne\n", 2},
        {"after a cell of two lines", "\"a\nb\";c\n\"c\"d;e\n", 2},
        {"text after the closing quote", "a;b\n\"c\"d;e\n", 2},
    };
    for (const Broken& b : broken) {
        std::vector<CsvRow> rows;
        int errorLine = 0;
        std::string error;
        EXPECT_FALSE(ParseCsv(b.text, ';', rows, errorLine, error)) << b.what;
        EXPECT_EQ(errorLine, b.line) << b.what;
        EXPECT_FALSE(error.empty()) << b.what;
    }
}

// The separator is told from a line's own characters outside quotes, and 0 means that neither was
// found, as in a sheet of one column. Header names are compared after case, accents, blanks and
// underscores are taken away, and the tilde of ñ goes as well, so "Año" compares as "ano".
TEST(ZpreguntasCsv, SeparatorAndHeaderNames) {
    EXPECT_EQ(DetectSeparator("titulo;pregunta;correcta"), ';');
    EXPECT_EQ(DetectSeparator("titulo,pregunta,correcta"), ',');
    EXPECT_EQ(DetectSeparator("\"a;b\",c,d"), ',');  // the quoted ';' is text
    EXPECT_EQ(DetectSeparator("pregunta"), 0);
    for (auto [written, compared] : std::vector<std::pair<std::string, std::string>>{
             {"Título", "titulo"}, {" PREGUNTA ", "pregunta"}, {"Incorrecta 1", "incorrecta1"},
             {"incorrecta_4", "incorrecta4"}, {"Descripción", "descripcion"}, {"Año", "ano"}})
        EXPECT_EQ(NormalName(written), compared) << written;
}

// A sheet gives exactly the files of the same base written as text: the right answer stored
// first, the other four in their columns' order, the credits from the rows at the top, in any of
// their spellings.
TEST(ZpreguntasCsv, ASheetBuildsTheSameBaseAsItsText) {
    // The text source is built first and serves as the model: the sheets below must give the same
    // credits and questions. The assert also guards the later uses of text.base, which would have
    // nothing to point at if the build had been refused.
    SourceResult text = BuildFromContents("CIENCIAS.txt", kText, SourceKind::Text);
    ASSERT_TRUE(text.base) << Joined(text.problems);
    for (const std::string& sheet : {kSheet, [] {
             // Commas, the columns in another order, no title column, one empty row among the questions.
             return std::string(
                 "@descripcion,Ciencias de la Tierra\n@autor,Ana Núñez\n@centro,Colegio Ártico\n@fecha,3/2026\n"
                 "Correcta,Pregunta,incorrecta1,incorrecta2,incorrecta3,incorrecta4\n"
                 "Unos 365,¿Cuántos días tarda la Tierra en dar una vuelta al Sol?,30,100,Unos 500,1.000\n"
                 ",,,,,\n"
                 "\"Galileo, que se mueve\",\"¿Qué dijo \"\"eppur si muove\"\"; es decir, qué?\",Nadie,Un río,"
                 "Una nube,Un lago\n");
         }()}) {
        // The second sheet has commas, other column positions and a row of empty cells between the
        // questions. Both sheets must still count 2 questions, so the empty row adds none.
        SourceResult csv = BuildFromContents("CIENCIAS.csv", sheet, SourceKind::Sheet);
        ASSERT_TRUE(csv.base) << Joined(csv.problems);
        EXPECT_EQ(csv.questions, 2);
        EXPECT_EQ(csv.base->credits, text.base->credits);
        // The loop runs over copies held in the initializer list, so the sheet is recognised by
        // comparing its contents with kSheet, not its address.
        if (sheet == kSheet) {
            EXPECT_EQ(csv.base->questions, text.base->questions);
        } else {
            // Without a title column the first record has no title; the rest is the same.
            const QuestionRecord a = DecodeQuestionRecord(std::span(csv.base->questions).first<kQuestionRecordSize>());
            // Decoding takes a span of a fixed size, so just the first record's 240 bytes are
            // handed over. The two bases are compared field by field here because the title is
            // expected to differ.
            const QuestionRecord b = DecodeQuestionRecord(std::span(text.base->questions).first<kQuestionRecordSize>());
            EXPECT_EQ(a.title, "");
            EXPECT_EQ(a.question, b.question);
            EXPECT_EQ(a.answers, b.answers);
            // Counting from byte 240 leaves out the first record, whose title differs. The second
            // question has no title in either source, so from there on the bytes must agree
            // exactly.
            EXPECT_TRUE(std::equal(csv.base->questions.begin() + 240, csv.base->questions.end(),
                                   text.base->questions.begin() + 240));
        }
    }
}

// --- encodings ---------------------------------------------------------------------------------

// The encoding is told by the letters each reading gives; a text that no single-byte encoding
// reads as text, and one that mixes UTF-8 with stray bytes, are left for the byte to be named.
TEST(ZpreguntasEncodings, EachEncodingIsToldByTheLettersItGives) {
    // An empty `utf8` means that the bytes must come back as they went in. That covers text which
    // is already UTF-8 and also text whose encoding stays Unknown.
    struct Case {
        const char* what;
        std::string bytes;
        Encoding found;
        std::string utf8;  // empty: the bytes unchanged
    };
    // Some literals are cut in two, as in "ma\xF1" "ana", because a hex escape takes in every hex
    // digit that follows and would swallow the a. The cases turn on what a byte gives in each
    // encoding: 0x93 is a curly quote in Windows-1252 but a control code in ISO-8859-1, and 0xA1
    // is í in code page 850 but ¡ in Windows-1252, so "T\xA1tulo" reads as a word only in the
    // first.
    const std::vector<Case> cases = {
        {"UTF-8", "¿Qué?", Encoding::Utf8, ""},
        {"plain ASCII", "Que", Encoding::Utf8, ""},
        {"Windows-1252 by its curly quotes and dash", "\x93S\xED\x94 \x96 ma\xF1" "ana", Encoding::Windows1252,
         "“Sí” – mañana"},
        {"ISO-8859-1 where no byte tells it from Windows-1252", "\xBFQu\xE9 a\xF1o?", Encoding::Latin1, "¿Qué año?"},
        {"code page 850", "\xA8Qu\x82 a\xA4o? \xB5" "frica", Encoding::Cp850, "¿Qué año? África"},
        {"code page 850 where Windows-1252 would read signs, not letters", "T\xA1tulo", Encoding::Cp850, "Título"},
        {"UTF-8 with a stray byte", "Núñez \xFF", Encoding::Unknown, ""},
        {"no plausible reading: a byte 1252 leaves undefined, a box in code page 850", "\x81\xB0", Encoding::Unknown, ""},
    };
    for (const Case& c : cases) {
        Encoding found = Encoding::Unknown;
        const std::string text = ReadAsUtf8(c.bytes, found);
        EXPECT_EQ(found, c.found) << c.what;
        // The text is checked even when the encoding is Unknown: the bytes must then be handed on
        // untouched, so that a later step can still name the one that is wrong.
        EXPECT_EQ(text, c.utf8.empty() ? c.bytes : c.utf8) << c.what;
    }
    // The findings come in the order in which they first appear, and a pair seen twice is given
    // once: "cÃ³mo" stands in the text two times, yet the count is 4 and the entry at index 2 is
    // the one from "Â¿quÃ©".
    const std::vector<Mangled> mangled = MangledLetters("Ã¡rbol, cÃ³mo, Â¿quÃ©?, cÃ³mo, Ãrbol");
    ASSERT_EQ(mangled.size(), 4u);
    // The pair as seen and the letter meant are joined, so that one comparison checks both halves:
    // "Ã¡" followed by "á".
    EXPECT_EQ(mangled[0].seen + mangled[0].meant, "Ã¡á");
    EXPECT_EQ(mangled[2].seen + mangled[2].meant, "Â¿¿");
    // A real Á or Â before a plain letter is ordinary spelling, not the trace of a wrong reading,
    // so these two words must give nothing.
    EXPECT_TRUE(MangledLetters("Ánimo, Âncora").empty());
}

// --- refusals ----------------------------------------------------------------------------------

// Each finding names the teacher's file, line (and, in a sheet, the column as the sheet writes
// it), in Spanish; nothing is built.
TEST(ZpreguntasRefusals, TextLinesAreNamedInSpanish) {
    // One line of kText is exchanged for `with`, and the rest stays valid, so that whatever is
    // reported comes from that line. `expectedToo` has a default, which lets the cases with one
    // finding leave it out.
    struct Case {
        const char* what;
        int line;  // of kText, 1-based, replaced by `with`
        std::string with;
        std::string expected;
        std::string expectedToo = {};  // a second finding, when the fault brings one
    };
    const std::vector<Case> cases = {
        {"title too long", 6, "T UN TÍTULO LARGO", "BASE.txt:6: el título tiene 15 caracteres; caben 12"},
        {"answer too long", 10, "- Una respuesta que no cabe en la caja",
         "BASE.txt:10: la respuesta tiene 36 caracteres; caben 30"},
        {"second right answer", 11, "+ Unos 500",
         "BASE.txt:11: una segunda respuesta correcta («+»; la de la línea 8 también lo es); solo una es correcta"},
        {"no right answer", 16, "- Galileo", "BASE.txt:15: la pregunta no tiene respuesta correcta («+»)"},
        {"duplicate credit", 3, "@autor Otro", "BASE.txt:3: @autor repetido (el primero está en la línea 2)",
         "BASE.txt: falta @centro"},
        {"long credit", 4, "@fecha el tres de marzo de dos mil veintiséis",
         "BASE.txt:4: @fecha tiene 38 caracteres; caben 35"},
        {"not in the code page", 17, "- Nadie ✓", "BASE.txt:17: «✓» (U+2713) no es una letra que el juego pueda mostrar"},
        {"no UTF-8", 18, "- Un r\xFFo", "BASE.txt:18: el byte 0xFF no es texto UTF-8"},
        {"odd line", 19, "* Una nube", "BASE.txt:19: se esperaba una línea «T título», «P pregunta»"},
        {"question too long", 7,
         "P ¿Cuántos días tarda la Tierra en dar una vuelta completa alrededor del Sol, más o menos?",
         "BASE.txt:7: la pregunta tiene 88 caracteres y no cabe en las dos líneas de 35 en que el juego la parte"},
        {"an answer repeated, a blank more", 12, "- Unos  365",
         "BASE.txt:12: respuesta repetida: «Unos  365» es la misma que «Unos 365», la de la línea 8 "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        std::istringstream in(kText);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        // The case's line counts from 1 and the vector from 0. A line is replaced and never added
        // or removed, so the other lines keep the numbers noted beside kText.
        lines[c.line - 1] = c.with;
        SourceResult r = BuildFromContents("BASE.txt", Joined(lines), SourceKind::Text);
        EXPECT_FALSE(r.base) << c.what;
        // The exact number of findings is asserted, so one fault may not set off further
        // complaints. It also makes sure that the entries read next exist.
        ASSERT_EQ(r.problems.size(), c.expectedToo.empty() ? 1u : 2u) << c.what << "\n" << Joined(r.problems);
        // Calling rfind with position 0 asks whether the message begins with the expected text.
        // The cases can therefore stop before the advice that some messages add at the end.
        EXPECT_EQ(r.problems[0].rfind(c.expected, 0), 0u) << c.what << "\n" << r.problems[0];
        if (!c.expectedToo.empty()) {
            EXPECT_EQ(r.problems[1].rfind(c.expectedToo, 0), 0u) << r.problems[1];
        }
    }
}

TEST(ZpreguntasRefusals, SheetCellsAreNamedByLineAndColumn) {
    // A case changes the first match of `from` in kSheet and keeps the rest. With an empty `from`,
    // `to` is the whole sheet, which is how a sheet that has no header at all is tried.
    struct Case {
        const char* what;
        std::string from, to;  // a replacement in kSheet; with no `from`, the whole sheet
        std::vector<std::string> expected;
    };
    // The column is given by its letter and by the header as this sheet spells it, so the fifth
    // one is E («Incorrecta_2»). Rows stay as a spreadsheet shows them: after the cell "Unos\n500"
    // in row 7, the added row is 8, although it begins on the ninth line of the file. A misspelt
    // or doubled column brings two findings, one for the name that is there and one for the column
    // that is now missing.
    const std::vector<Case> cases = {
        {"empty answer", "Un río;", ";", {"BASE.csv:8: columna E («Incorrecta_2»): la respuesta está vacía"}},
        {"title too long", "ÓRBITAS;", "SISTEMA SOLAR;",
         {"BASE.csv:7: columna A («Título»): el título tiene 13 caracteres"}},
        {"a question that cannot be read, and nothing more said of its answers", "¿Cuántos días",
         "\xC3(Cuántos días", {"BASE.csv:7: columna B («Pregunta»): un carácter UTF-8 roto"}},
        {"rows counted as the sheet shows them after a cell of two lines", "Unos 500;1.000\r\n",
         "\"Unos\n500\";1.000\r\n;q;a;a;b;c;d\r\n",
         {"BASE.csv:8: columna D («Incorrecta 1»): respuesta repetida: «a» es la misma que «a», la de la fila 8, "
          "columna C («Correcta»)"}},
        {"a comment row that spills into other cells", "@autor;Ana Núñez\r\n", "@autor;Ana Núñez\r\n# nota;x\r\n",
         {"BASE.csv:3: la fila empieza por # como un comentario, pero tiene texto en otras celdas"}},
        {"text beside the named columns", "Un lago\r\n", "Un lago;nota\r\n",
         {"BASE.csv:8: la fila tiene texto en una columna sin nombre en la cabecera"}},
        {"credit repeated: both lines are the sheet's", "@fecha;3/2026", "@autor;Otro",
         {"BASE.csv:4: @autor repetido (el primero está en la fila 2)", "BASE.csv: falta @fecha"}},
        {"credit too long", "@autor;Ana Núñez", "@autor;Ana Núñez Fernández de la Peña y Villalobos",
         {"BASE.csv:2: @autor tiene 43 caracteres; caben 35"}},
        {"credit in two cells", "@autor;Ana Núñez", "@autor Ana;Núñez",
         {"BASE.csv:2: el texto de «@autor» ocupa más de una celda", "BASE.csv: falta @autor"}},
        {"unknown credit", "@fecha;3/2026", "@año;2026",
         {"BASE.csv:4: crédito desconocido «@año»", "BASE.csv: falta @fecha"}},
        {"credit after the questions", "Un lago\r\n", "Un lago\r\n@fecha;mañana\r\n",
         {"BASE.csv:9: los créditos (@descripcion, @autor, @centro, @fecha) van antes de la primera pregunta"}},
        {"unknown column", "Incorrecta_2", "Incorecta 2",
         {"BASE.csv:6: columna desconocida «Incorecta 2»", "BASE.csv:6: falta la columna «incorrecta2»"}},
        {"column twice", "INCORRECTA4", "Pregunta",
         {"BASE.csv:6: la columna «Pregunta» aparece dos veces", "BASE.csv:6: falta la columna «incorrecta4»"}},
        {"credits only, no header", "", "@descripcion;a\n@autor;b\n", {"BASE.csv: no hay fila de cabecera"}},
        {"broken quotes", "\"Galileo, que se mueve\"", "\"Galileo, que se mueve", {"BASE.csv:8: unas comillas"}},
    };
    for (const Case& c : cases) {
        std::string sheet = c.from.empty() ? c.to : kSheet;
        if (!c.from.empty()) {
            const std::size_t at = sheet.find(c.from);
            // If kSheet is edited and the words are no longer in it, the case stops here with its
            // name, rather than going on with a sheet that has nothing wrong in it.
            ASSERT_NE(at, std::string::npos) << c.what;
            sheet.replace(at, c.from.size(), c.to);
        }
        SourceResult r = BuildFromContents("BASE.csv", sheet, SourceKind::Sheet);
        EXPECT_FALSE(r.base) << c.what;
        // The count must match exactly and the order as well, since the findings are compared by
        // index in the loop below.
        ASSERT_EQ(r.problems.size(), c.expected.size()) << c.what << "\n" << Joined(r.problems);
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(r.problems[i].rfind(c.expected[i], 0), 0u) << c.what << "\n" << r.problems[i];
    }
}

// Every finding the builder makes of a question base has its Spanish form: a kind added to the
// builder and left out of the Spanish wording would reach the teacher in English.
TEST(ZpreguntasRefusals, EveryBuilderWordingIsTranslated) {
    const std::string head = "@descripcion a\n@autor a\n@centro a\n@fecha a\n\n";
    const std::string ok = "+ a\n- b\n- c\n- d\n- e\n";
    // The texts are chosen by kind of finding, not by what a teacher is likely to write. A new
    // kind of problem in the builder needs a text here that sets it off, or its Spanish wording
    // goes unchecked.
    const std::vector<std::string> broken = {
        head + "P q\n" + ok + "- f\n",                       // a sixth answer
        head + "P q\n" + ok + "P r\n",                       // a second question line
        head + "P q\n+ a\nT t\n- b\n- c\n- d\n- e\n",        // the title after the question
        head + "+ a\nP q\n",                                 // an answer before the question
        head + "T t\n\n",                                    // no question line
        head + "P q\n+ a\n- b\n",                            // too few answers
        head + "P q\n- a\n- b\n- c\n- d\n- e\n",             // no right answer
        head + "P q\n+ a\n+ b\n- c\n- d\n- e\n",             // two right answers
        head + "P \n" + ok,                                  // empty question
        head + "P q\n+ \n- b\n- c\n- d\n- e\n",              // empty answer
        head + "P q\n+ " + std::string(31, 'a') + "\n- b\n- c\n- d\n- e\n",
        head + "T " + std::string(13, 'T') + "\nP q\n" + ok,
        head + "P " + std::string(36, 'q') + "\n" + ok,      // a word longer than a line
        head + "P " + std::string(30, 'q') + " " + std::string(30, 'r') + " s t u\n" + ok,  // does not fit
        head + "P q\n+ a\n- a\n- c\n- d\n- e\n",             // a repeated answer
        head + "P q\x01\n" + ok,                             // control character
        head + "P q\tr\n" + ok,                              // tab
        head + "P q✓\n" + ok,                                // not in the code page
        head + "P q\xFF\n" + ok,                             // not UTF-8
        head + "P q\xC3\n" + ok,                             // ends inside a character
        head + "P q\xC3(\n" + ok,                            // broken character
        head + "X q\n",                                      // odd line
        "@descripcion a\n@autor a\n@centro a\n",              // no @fecha, no question
        "@descripcion a\n@autor a\n@centro a\n@fecha a\n",    // no question
        "@descripcion a\n@autor a\n@centro a\n@fecha a\n@fecha b\n@otro c\n@autor " + std::string(36, 'x') + "\n",
        head + "P q\n" + ok + "\n@fecha b\n",                // credits after a question
    };
    int findings = 0;
    for (const std::string& text : broken) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        // A fresh collector for each text, because findings are added to it and those of the text
        // before would otherwise be checked and counted again.
        zbuild::Problems problems;
        EXPECT_FALSE(zbuild::BuildQuestionBase("B.txt", lines, problems)) << text;
        for (const zbuild::Problem& p : problems.found) {
            // The same finding is worded twice, and equal texts mean that the Spanish side had
            // nothing of its own to say. The function passed in turns a line number into words;
            // plain digits are enough here.
            EXPECT_NE(SpanishProblem(p, [](int n) { return std::to_string(n); }), zbuild::ProblemText(p))
                << "not translated: " << zbuild::ProblemMessage(p);
            ++findings;
        }
    }
    // The loop above checks nothing for a text that is refused without a recorded finding. Asking
    // for at least as many findings as texts keeps the test from passing on empty lists.
    EXPECT_GE(findings, static_cast<int>(broken.size()));

    // And so has every warning.
    const std::vector<std::string> warned = {
        head + "P ¿“Sí” o ‘no’ – … 5€ y b c?\n+ a\n- b\n- c\n- d\n- e\n\nP ¿Y?\n+ b c\n- x\n- y\n- z\n- w\n",
        head + "P q\r r\n" + ok,
    };
    for (const std::string& text : warned) {
        // Problems and warnings are collected apart, because a warning must not stop the build:
        // these texts have to give a base and at least one warning each.
        zbuild::Problems problems, warnings;
        EXPECT_TRUE(zbuild::BuildQuestionBase("B.txt", zbuild::SplitLines(text), problems, warnings)) << text;
        EXPECT_TRUE(warnings.Any()) << text;
        for (const zbuild::Problem& p : warnings.found)
            EXPECT_NE(SpanishProblem(p, [](int n) { return std::to_string(n); }), zbuild::ProblemText(p))
                << "not translated: " << zbuild::ProblemMessage(p);
    }
}

// --- ver and the round trip --------------------------------------------------------------------

// The bases the game ships with: listed as text with nothing to warn of, and built again from
// that text byte for byte, credits included.
TEST(ZpreguntasListing, TheBuiltBasesComeBackByteForByte) {
    const std::vector<std::string> bases = BuiltBases();
    // Without a minimum, a folder with no bases in it would let the loop run zero times and the
    // test pass. Three is the least that is accepted.
    ASSERT_GE(bases.size(), 3u) << "the build made too few question bases in " << GameDir();
    for (const std::string& base : bases) {
        const fs::path pgs = GameDir() / (base + ".pgs");
        SCOPED_TRACE(pgs.string());
        const auto bytes = ReadAll(pgs);
        // Both files share the stem, and the credits carry the extension in capitals. The path is
        // copied first because replace_extension changes the object it is called on.
        const auto aut = ReadAll(fs::path(pgs).replace_extension(".AUT"));
        const BaseView view = ViewBase(bytes, aut);
        // The credits' bytes were already handed to ViewBase, so the file name given here is just
        // text for the listing, and the made-up "X.AUT" will do.
        const std::string text = BaseAsText(pgs.filename().string(), "X.AUT", view);
        // The three words are the listing's marks for a warning, a refused record and a note on
        // stray bytes. A shipped base must bring up none of them.
        EXPECT_EQ(text.find("AVISO"), std::string::npos);
        EXPECT_EQ(text.find("NO VÁLIDA"), std::string::npos);
        EXPECT_EQ(text.find("Nota"), std::string::npos);
        // Checked record by record, so that a failure names the question; the comparison of whole
        // files further down would just say that they differ.
        for (const RecordView& r : view.records) EXPECT_TRUE(r.sameBytes) << "question " << r.number;

        // The listing goes in as a source exactly as printed, with its # lines, which the builder
        // takes as comments. The stem is passed on as the source's name.
        SourceResult again = BuildFromContents(pgs.stem().string() + ".txt", text, SourceKind::Text);
        ASSERT_TRUE(again.base) << Joined(again.problems);
        EXPECT_EQ(again.base->questions, bytes);
        EXPECT_EQ(again.base->credits, aut);
    }
}

// One question record with the given texts and length bytes.
std::vector<std::uint8_t> Record(const std::string& title, const std::string& question,
                                 const std::array<std::string, 5>& answers, std::uint8_t correct) {
    QuestionRecord rec;
    rec.title = title;
    rec.question = question;
    // The record's answers are numbered from 1, so the first of the five goes to index 1, and
    // `correct` counts the same way: 2 makes "dos" the right one. `correct` is not checked here,
    // which lets the tests make records with 0 or 6.
    for (int i = 0; i < 5; ++i) rec.answers[i + 1] = answers[i];
    rec.correct = correct;
    const QuestionRecordBytes r = EncodeQuestionRecord(rec);
    return {r.begin(), r.end()};
}

// What the game refuses is marked where it stands; what the game accepts but "crear" would store
// otherwise is named too; nothing the terminal would obey is printed.
TEST(ZpreguntasListing, InvalidAndOddRecordsAreMarked) {
    const std::array<std::string, 5> five = {"uno", "dos", "tres", "cuatro", "cinco"};
    // The texts are given as code page 437 bytes, where 0xA8 is ¿ and 0x82 is é. Record 9 is built
    // around the 35 characters of a line: "hola" and 31 blanks make exactly 35, so "mundo" starts
    // the second line. Read back as "hola mundo", it has 10 characters and fits on one line, so a
    // rebuilt record would be cut differently.
    std::vector<std::vector<std::uint8_t>> records = {
        Record("BIEN", "\xA8Qu\x82 tal?", five, 2),  // 1: valid, exact
        Record("T", "q", five, 0),                   // 2: no right answer number
        Record("T", "q", five, 6),                   // 3: beyond five
        Record("T", "", five, 1),                    // 4: empty question
        Record("T", "q", five, 1),                   // 5: title length 13
        Record("T", "con \x1B[2J escape", five, 3),  // 6: a control code
        Record("T", "q", {"", "b", "c", "d", "e"}, 3),  // 7: an empty answer
        Record("T", "q", five, 4),                   // 8: garbage in the unused bytes
        Record("T", "hola" + std::string(31, ' ') + "mundo", five, 1),  // 9: two lines where one would do
    };
    // The vector counts from 0 and the listing from 1, so index 4 is question 5. Byte 0 of a
    // record is the length of its title, and 13 is one more than the 12 that fit. It is set by
    // hand after the record has been encoded.
    records[4][0] = 13;
    // This is question 8. The byte lies beyond the end of the texts in use, so the record stays
    // valid, and the listing merely notes that it holds bytes the game does not read.
    records[7][200] = 0x55;
    std::vector<std::uint8_t> pgs;
    for (const auto& r : records) pgs.insert(pgs.end(), r.begin(), r.end());
    pgs.push_back(7);  // a tail the game never reads

    // No credits are passed, which stands for a base without its .AUT file. The listing must then
    // warn of it and print the four credit names with nothing after them, ready to be filled in.
    const BaseView view = ViewBase(pgs, std::nullopt);
    ASSERT_EQ(view.records.size(), 9u);
    EXPECT_EQ(view.tailBytes, 1u);
    std::vector<bool> valid;
    for (const RecordView& r : view.records) valid.push_back(r.valid);
    // Questions 2 to 5 are the ones the game refuses, which gives the "4 no válidas" in the
    // listing's first line. Questions 6 to 9 are odd but valid: they are warned of or noted, never
    // counted as refused.
    EXPECT_EQ(valid, (std::vector<bool>{true, false, false, false, false, true, true, true, true}));
    EXPECT_TRUE(view.records[0].sameBytes);

    const std::string text = BaseAsText("RARA.pgs", "", view);
    // Each text is looked for on its own, so their order in the listing is not checked. Where a
    // line end is part of the text, it ties lines together: the last one needs the warning on
    // question 9 to stand directly above its title and question.
    for (const char* expected : {
             "# Base de preguntas RARA.pgs: 9 preguntas, 4 no válidas.",
             "# AVISO: no hay fichero de créditos",
             "# AVISO: tras la última pregunta queda 1 byte que el juego nunca lee.",
             "# Nota: 1 pregunta guarda bytes que el juego no lee",
             "\n@descripcion\n@autor\n@centro\n@fecha\n",
             "T BIEN\nP ¿Qué tal?\n- uno\n+ dos\n",
             "# NO VÁLIDA (pregunta 2): el juego la rechaza: el número de la respuesta correcta es 0",
             "# NO VÁLIDA (pregunta 3): el juego la rechaza: el número de la respuesta correcta es 6",
             "# NO VÁLIDA (pregunta 4): el juego la rechaza: la pregunta está vacía.",
             "# NO VÁLIDA (pregunta 5): el juego la rechaza: el título dice tener 13 caracteres; caben 12.",
             "# AVISO (pregunta 6): los caracteres de control se escriben aquí como «?».",
             "P con ?[2J escape\n",
             "# AVISO (pregunta 7): «crear» no la aceptará tal como está: la respuesta está vacía.",
             "# AVISO (pregunta 9): «crear» no guardará igual el corte de la pregunta en dos líneas.\nT T\nP hola mundo\n",
         })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // The escape byte of question 6 must not reach the output, since a terminal would act on the
    // sequence it begins. The "[2J" after it is harmless text and stays, behind a question mark.
    EXPECT_EQ(text.find('\x1B'), std::string::npos);
    // The record with no right answer shows none, so that "crear" asks for one.
    const std::string second = text.substr(text.find("(pregunta 2)"), 80);
    EXPECT_EQ(second.find("\n+ "), std::string::npos) << second;

    // "crear" of the listing refuses exactly the records the teacher has to mend.
    SourceResult again = BuildFromContents("RARA.txt", text, SourceKind::Text);
    EXPECT_FALSE(again.base);
    std::string all = Joined(again.problems);
    // These three findings come from different records: questions 2 and 3 have no right answer,
    // question 4 has no text, and question 7 has an empty answer. They are searched in the
    // builder's problems, not in the listing, whose own marks use similar words.
    EXPECT_NE(all.find("la pregunta no tiene respuesta correcta"), std::string::npos) << all;
    EXPECT_NE(all.find("la pregunta está vacía"), std::string::npos) << all;
    EXPECT_NE(all.find("la respuesta está vacía"), std::string::npos) << all;
}

// --- the commands, on files --------------------------------------------------------------------

class ZpreguntasCommands : public GameTest {
protected:
    // Both streams are emptied first, so after a call they hold the output of that command alone.
    // A test that still needs an earlier output must copy it before the next Run.
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return RunCommandLine(args, out, err);
    }
    // The names come back sorted because a directory is read in no fixed order. The order is by
    // bytes, so capitals come before small letters: CIENCIAS.AUT, CIENCIAS.pgs, then anything like
    // "con espacio.txt". A folder that does not exist gives an empty list instead of an exception,
    // and subfolders and links are listed by name like files.
    std::vector<std::string> FilesIn(const fs::path& d) {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(d, ec)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::ostringstream out, err;
};

// crear writes the two files into the folder it is given, named after the source; ver lists them
// back with their credits; crear of that listing gives the same bytes again.
TEST_F(ZpreguntasCommands, CreateShowCreateAgain) {
    WriteText("CIENCIAS.csv", kSheet);
    // The test does not make the folder "juego" itself; it is there afterwards with exactly the
    // two files of the base.
    ASSERT_EQ(Run({"crear", "CIENCIAS.csv", "juego"}), kDone) << err.str();
    EXPECT_EQ(FilesIn("juego"), (std::vector<std::string>{"CIENCIAS.AUT", "CIENCIAS.pgs"}));
    EXPECT_NE(out.str().find("2 preguntas"), std::string::npos) << out.str();
    const auto pgs = ReadAll("juego/CIENCIAS.pgs");
    const auto aut = ReadAll("juego/CIENCIAS.AUT");
    // Two questions of 240 bytes make 480, and the credits file has one fixed size of 144 bytes.
    // Both are asserted, since the spans and iterators below rely on there being enough bytes.
    ASSERT_EQ(pgs.size(), 480u);
    ASSERT_EQ(aut.size(), 144u);

    // The credits as the game reads them: the texts in code page 437, stored scrambled.
    const BaseCredits credits = DecodeBaseCredits(std::span(aut).first<kBaseCreditsSize>());
    EXPECT_EQ(credits.description, "Ciencias de la Tierra");
    // In code page 437, ú is 0xA3 and ñ is 0xA4. The literal is cut before "ez" because the e
    // would be read as part of the hex escape. The centre has lost its accent, as that code page
    // has no Á.
    EXPECT_EQ(credits.author, "Ana N\xA3\xA4" "ez");
    EXPECT_EQ(credits.centre, "Colegio Artico");
    EXPECT_EQ(credits.date, "3/2026");
    // Byte 0 is skipped because the text starts after it. The next four bytes must be the
    // scrambled form of "Cien", the start of the description, which shows that the file itself
    // does not hold plain text.
    EXPECT_EQ(std::string(aut.begin() + 1, aut.begin() + 5), TextScrambler("Cien"));

    ASSERT_EQ(Run({"ver", "juego/CIENCIAS.pgs"}), kDone) << err.str();
    const std::string listing = out.str();
    EXPECT_NE(listing.find("@autor Ana Núñez\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("P ¿Qué dijo \"eppur si muove\"; es decir, qué?\n+ Galileo, que se mueve\n"),
              std::string::npos)
        << listing;
    // The listing is saved under another name and built without a folder, so the new files land
    // beside the source. They must equal the first ones byte for byte, which also means that the
    // base's name is not stored in either of them.
    WriteText("OTRA.txt", listing);
    ASSERT_EQ(Run({"crear", "OTRA.txt"}), kDone) << err.str();
    EXPECT_EQ(ReadAll("OTRA.pgs"), pgs);
    EXPECT_EQ(ReadAll("OTRA.AUT"), aut);

    // The credits file is found whatever the case of its name.
    fs::rename("juego/CIENCIAS.AUT", "juego/ciencias.aut");
    ASSERT_EQ(Run({"ver", "juego/CIENCIAS.pgs"}), kDone);
    EXPECT_NE(out.str().find("# Créditos leídos de ciencias.aut."), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("@autor Ana Núñez\n"), std::string::npos);
}

// A refused source writes nothing at all, and the old base stays as it was.
TEST_F(ZpreguntasCommands, ARefusedBaseWritesNothing) {
    WriteText("CIENCIAS.txt", kText);
    // A good build comes first, so that there is an old base to lose when the second one is
    // refused.
    ASSERT_EQ(Run({"crear", "CIENCIAS.txt", "juego"}), kDone);
    const auto before = ReadAll("juego/CIENCIAS.pgs");
    std::string broken = kText;
    broken.replace(broken.find("- 100"), 5, "- ");
    WriteText("CIENCIAS.txt", broken);
    EXPECT_EQ(Run({"crear", "CIENCIAS.txt", "juego"}), kRefused);
    EXPECT_NE(err.str().find("CIENCIAS.txt:10: la respuesta está vacía"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("no se ha escrito nada"), std::string::npos);
    EXPECT_EQ(ReadAll("juego/CIENCIAS.pgs"), before);
    EXPECT_EQ(FilesIn("juego"), (std::vector<std::string>{"CIENCIAS.AUT", "CIENCIAS.pgs"}));
}

// In a folder others can write to, a name planted as a link to a file elsewhere, under the old
// temporaries' names or under the base's own, turns no write outside: the link is replaced or
// left alone, the file it points at stays as it was, and no temporary is left behind.
TEST_F(ZpreguntasCommands, LinksPlantedInTheFolderTurnNoWriteOutsideIt) {
    WriteText("CIENCIAS.txt", kText);
    ASSERT_EQ(Run({"crear", "CIENCIAS.txt", "hecha"}), kDone) << err.str();
    const auto pgs = ReadAll("hecha/CIENCIAS.pgs"), aut = ReadAll("hecha/CIENCIAS.AUT");
    // `kept` says which links must survive. A link under a .part name is left alone, while one
    // under the base's own name has to give way to a real file. That is why the second case keeps
    // none and the third keeps one of its two.
    struct Case {
        std::vector<std::string> links;  // planted in the shared folder, each to a file of its own outside
        std::vector<std::string> kept;   // the links that are still there afterwards
    };
    const std::string untouchedText = "no se toca";
    for (const Case& c : {
             Case{{"CIENCIAS.pgs.part", "CIENCIAS.AUT.part"}, {"CIENCIAS.AUT.part", "CIENCIAS.pgs.part"}},
             Case{{"CIENCIAS.pgs", "CIENCIAS.AUT"}, {}},
             Case{{"CIENCIAS.pgs.part", "CIENCIAS.pgs"}, {"CIENCIAS.pgs.part"}},
         }) {
        SCOPED_TRACE(c.links.front() + ", " + c.links.back());
        // Both folders are made anew for each case, since links and finished files left by the
        // case before would change what the folder is expected to hold.
        fs::remove_all("comun");
        fs::remove_all("fuera");
        fs::create_directories("comun");
        fs::create_directories("fuera");
        for (const std::string& link : c.links) {
            WriteText("fuera/" + link, untouchedText);
            // The target has to be an absolute path. A relative one would be looked up from the
            // folder that holds the link, "comun", and would point at nothing.
            fs::create_symlink(fs::absolute("fuera/" + link), "comun/" + link);
        }
        ASSERT_EQ(Run({"crear", "CIENCIAS.txt", "comun"}), kDone) << err.str();
        // Each link has a file of its own outside, so a write that followed a link would show up
        // as changed contents under that link's name.
        for (const std::string& link : c.links)
            EXPECT_EQ(ReadAll("fuera/" + link), std::vector<std::uint8_t>(untouchedText.begin(), untouchedText.end()))
                << link;
        // Reading a path follows links, so comparing contents alone could not tell a real file
        // from a link to one with the right bytes. The two names are therefore first checked not
        // to be links.
        EXPECT_FALSE(fs::is_symlink("comun/CIENCIAS.pgs"));
        EXPECT_FALSE(fs::is_symlink("comun/CIENCIAS.AUT"));
        EXPECT_EQ(ReadAll("comun/CIENCIAS.pgs"), pgs);
        EXPECT_EQ(ReadAll("comun/CIENCIAS.AUT"), aut);
        std::vector<std::string> expected = {"CIENCIAS.AUT", "CIENCIAS.pgs"};
        // The folder must hold the two files of the base and the surviving links, nothing else.
        // The list is sorted because FilesIn sorts its own, and a temporary left over would appear
        // as an extra name.
        expected.insert(expected.end(), c.kept.begin(), c.kept.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(FilesIn("comun"), expected);
        for (const std::string& link : c.kept) EXPECT_TRUE(fs::is_symlink("comun/" + link)) << link;
    }
    // A base that cannot be put in place leaves no temporary behind.
    fs::remove_all("comun");
    // A directory under the base's own name stands in the way of the finished file, so the build
    // fails at the step of putting it in place, after the source has been accepted.
    fs::create_directories("comun/CIENCIAS.pgs");
    EXPECT_EQ(Run({"crear", "CIENCIAS.txt", "comun"}), kRefused);
    // The message is checked up to the colon; what follows is the system's own reason, which can
    // differ from one machine to another.
    EXPECT_NE(err.str().find("zpreguntas: no se puede escribir comun/CIENCIAS.pgs: "), std::string::npos) << err.str();
    // Just the directory that was in the way remains: no temporary, and no credits file without
    // its base.
    EXPECT_EQ(FilesIn("comun"), std::vector<std::string>{"CIENCIAS.pgs"});
}

// The game asks only from the first 10000 records of a base: crear refuses a longer one and says
// why, from a text or from a sheet; ver and comprobar tell of it in a base made otherwise.
TEST_F(ZpreguntasCommands, ABaseHoldsTheTenThousandQuestionsTheGameAsksAtMost) {
    // The questions are numbered so that their texts all differ, and each has five different
    // answers. The sole thing that can be wrong with such a text is how many questions it has.
    auto text = [](int questions) {
        std::string t = "@descripcion a\n@autor a\n@centro a\n@fecha a\n";
        for (int i = 0; i < questions; ++i) t += "\nP pregunta " + std::to_string(i) + "\n+ a\n- b\n- c\n- d\n- e\n";
        return t;
    };
    // The same questions as a sheet with small-letter headers and no title column, so that the
    // limit is tried through the other way of reading a source too.
    auto sheet = [](int questions) {
        std::string t = "@descripcion;a\n@autor;a\n@centro;a\n@fecha;a\npregunta;correcta;incorrecta1;incorrecta2;"
                        "incorrecta3;incorrecta4\n";
        for (int i = 0; i < questions; ++i) t += "pregunta " + std::to_string(i) + ";a;b;c;d;e\n";
        return t;
    };
    WriteText("DIEZMIL.txt", text(10000));
    ASSERT_EQ(Run({"crear", "DIEZMIL.txt"}), kDone) << err.str();
    // The limit itself must still be accepted: 10000 records of 240 bytes are 2400000 bytes. The
    // sources tried next have one question more.
    EXPECT_EQ(ReadAll("DIEZMIL.pgs").size(), 10000u * 240u);
    for (const auto& [name, contents] : {std::pair<std::string, std::string>{"MUCHAS.txt", text(10001)},
                                         {"MUCHAS.csv", sheet(10001)}}) {
        SCOPED_TRACE(name);
        WriteText(name, contents);
        EXPECT_EQ(Run({"crear", name}), kRefused);
        // The whole error output is compared, so the long source must give this one problem, with
        // no line number because it concerns the file as a whole, followed by the count.
        EXPECT_EQ(err.str(), name + ": 10001 preguntas; una base tiene 10000 como mucho, las que el juego puede "
                                    "preguntar: reparta las demás en otra base\n"
                                    "zpreguntas: 1 problema; no se ha escrito nada\n");
        EXPECT_EQ(Run({"comprobar", name}), kRefused);
        EXPECT_NE(out.str().find("10001 preguntas; una base tiene 10000 como mucho"), std::string::npos) << out.str();
    }
    EXPECT_FALSE(fs::exists("MUCHAS.pgs"));

    auto bytes = ReadAll("DIEZMIL.pgs");
    // crear will not make a base this long, so one is put together by hand: a copy of the first
    // 240 bytes at the end gives record 10001.
    bytes.insert(bytes.end(), bytes.begin(), bytes.begin() + 240);
    WriteFile("MUCHAS.pgs", bytes);
    const std::string notice = "el juego solo pregunta las 10000 primeras preguntas, y «crear» no hace bases de más de 10000";
    // In a finished base the extra question is worth a warning, not a refusal, so both commands
    // end with kDone, unlike crear and comprobar on a source of the same length.
    EXPECT_EQ(Run({"ver", "MUCHAS.pgs"}), kDone);
    EXPECT_NE(out.str().find("# AVISO: " + notice + ".\n"), std::string::npos);
    EXPECT_EQ(Run({"comprobar", "MUCHAS.pgs"}), kDone);
    EXPECT_NE(out.str().find("MUCHAS.pgs: aviso: " + notice + "\n"), std::string::npos) << out.str().substr(0, 300);
}

// ver and comprobar read a base one record at a time: a base far larger than the memory the
// tool is allowed lists and checks all the same.
TEST_F(ZpreguntasCommands, ABaseLargerThanTheMemoryAllowedIsListedAndChecked) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer maps memory of its own beyond any limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
    GTEST_SKIP() << "the address sanitizer maps memory of its own beyond any limit";
#endif
#endif
    // 200000 records of zeros (which the game refuses), 48 MB on a disk that keeps them sparse.
    constexpr std::uintmax_t kRecords = 200000;
    { std::ofstream("ENORME.pgs"); }
    // Making the file longer fills it with zeros without writing them, so it costs little disk.
    // 200000 records of 240 bytes come to 48000000 bytes, more than the 32 MB of extra memory
    // allowed below.
    fs::resize_file("ENORME.pgs", kRecords * 240);
    WriteFile("ENORME.AUT", std::vector<std::uint8_t>(144, 0));
    // The tool runs in a child process allowed 32 MB more address space than it has now.
    auto limited = [](const std::vector<std::string>& args, const std::string& last) {
        // The first number in this file is the size of the process's address space in pages, so it
        // is multiplied by the page size to get bytes. The limit is set above what the test
        // program already uses, because an absolute figure would depend on the machine.
        std::ifstream statm("/proc/self/statm");
        std::uintmax_t pages = 0;
        statm >> pages;
        const rlim_t now = static_cast<rlim_t>(pages * static_cast<std::uintmax_t>(sysconf(_SC_PAGESIZE)));
        // 32u << 20 is 33554432 bytes on top of the present size. The limit covers all address
        // space, so reading the base whole would fail even if the pages were never touched. The
        // soft and the hard limit are set alike.
        const rlimit limit{now + (32u << 20), now + (32u << 20)};
        // The exit codes tell the failures apart: 90 when the limit could not be set, 91 when the
        // last line printed is not the expected one, 92 when the command ended with some other
        // code.
        if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(90);
        std::ostringstream tail;  // the last line alone: the listing itself is as large as the base
        // A stream buffer that remembers just the last finished line. It sets up no buffer of its
        // own, so every character arrives through overflow. Holding the whole listing in memory
        // would break the limit by itself and say nothing about the tool.
        struct LastLine : std::streambuf {
            std::string line, last;
            int overflow(int c) override {
                if (c == '\n') {
                    // A line counts as the last one when its line end arrives, so text after the
                    // final line end stays in `line` and is not compared.
                    last = line;
                    line.clear();
                } else if (c != EOF) {
                    line.push_back(static_cast<char>(c));
                }
                return c;
            }
        } lines;
        // An output stream without a buffer discards whatever is written to it, so errors cost no
        // memory; a failure is told by the exit code.
        std::ostream out(&lines), err(nullptr);
        const int code = RunCommandLine(args, out, err);
        // Both codes are accepted because the two commands differ here: comprobar refuses a base
        // of invalid records, while ver lists it and ends well. _Exit leaves the child at once,
        // without running destructors or the exit handlers of the test program.
        std::_Exit(code == kDone || code == kRefused ? (lines.last == last ? 0 : 91) : 92);
    };
    // EXPECT_EXIT runs the call in a child process, so the memory limit dies with it and the tests
    // that follow are not bound by it. All 200000 records are invalid, since their right answer's
    // number is 0.
    EXPECT_EXIT(limited({"comprobar", "ENORME.pgs"}, "ENORME.pgs: 200000 preguntas, 200000 no válidas"),
                testing::ExitedWithCode(0), "");
    // A record of zeros has five empty answers and none marked as right, so the listing ends with
    // a dash and a blank.
    EXPECT_EXIT(limited({"ver", "ENORME.pgs"}, "- "), testing::ExitedWithCode(0), "");
}

// The files are named after the source's own name, which must be one the game lists; whatever
// the path to the source, they land in the folder given.
TEST_F(ZpreguntasCommands, TheBaseNameIsCheckedAndTheFilesStayInTheFolder) {
    // The subfolder has to exist although no source is put in it, because the path
    // "fuentes/sub/../NOTAS.csv" passes through it when the system resolves it.
    fs::create_directories("fuentes/sub");
    for (const char* name : {"fuentes/Hist_1.txt", "fuentes/DEMASIADO.txt", "fuentes/con espacio.txt",
                             "fuentes/geografía.txt", "fuentes/sub/../NOTAS.csv"}) {
        // The file is written under the shortened path, fuentes/NOTAS.csv, while crear is later
        // given the long one with "..". The contents follow the extension, so every source is
        // valid and a refusal can come from the name alone.
        WriteText(fs::path(name).lexically_normal(), fs::path(name).extension() == ".csv" ? kSheet : kText);
    }
    EXPECT_EQ(Run({"crear", "fuentes/Hist_1.txt", "juego"}), kDone) << err.str();
    EXPECT_EQ(Run({"crear", "fuentes/sub/../NOTAS.csv", "juego"}), kDone) << err.str();
    // Each name breaks the rule in one way: DEMASIADO has 9 characters, the second has a blank,
    // and the third an accented letter, besides being 9 characters long.
    for (const char* refused : {"fuentes/DEMASIADO.txt", "fuentes/con espacio.txt", "fuentes/geografía.txt"}) {
        EXPECT_EQ(Run({"crear", refused, "juego"}), kRefused) << refused;
        EXPECT_NE(err.str().find("ha de tener de 1 a 8 caracteres"), std::string::npos) << err.str();
    }
    EXPECT_EQ(FilesIn("juego"), (std::vector<std::string>{"Hist_1.AUT", "Hist_1.pgs", "NOTAS.AUT", "NOTAS.pgs"}));
    // The sources' folder must hold just what the test put there, so no output or temporary was
    // written beside the sources when another folder was given.
    EXPECT_EQ(FilesIn("fuentes"), (std::vector<std::string>{"DEMASIADO.txt", "Hist_1.txt", "NOTAS.csv",
                                                            "con espacio.txt", "geografía.txt", "sub"}));
    // A file of an unknown kind is refused by its extension, and the message has to show what a
    // usable name looks like.
    WriteText("BASE.odp", "x");
    EXPECT_EQ(Run({"crear", "BASE.odp"}), kRefused);
    EXPECT_NE(err.str().find("NOMBRE.txt"), std::string::npos);
}

// comprobar: the count and every problem of a source or a base, and an exit code to match.
TEST_F(ZpreguntasCommands, CheckCountsAndListsProblems) {
    WriteText("BIEN.txt", kText);
    EXPECT_EQ(Run({"comprobar", "BIEN.txt"}), kDone);
    // The whole output is compared, so the warnings must be these two and no more: the small
    // accented letters and ñ of the same text pass without a word. Warnings alone leave the exit
    // code at kDone.
    EXPECT_EQ(out.str(), "BIEN.txt:3: aviso: «Ártico» queda como «Artico»" + std::string(kNoCapitals) +
                             "\nBIEN.txt:6: aviso: «ÓRBITAS» queda como «ORBITAS»" + kNoCapitals +
                             "\nBIEN.txt: 2 preguntas, ningún problema y 2 avisos\n");
    // The source is the one file in the working directory, so a base written by mistake would show
    // up here.
    EXPECT_TRUE(FilesIn(".") == std::vector<std::string>{"BIEN.txt"});  // checks only

    std::string broken = kSheet;
    // Nine characters, the answer and its separator, become the separator alone. The cell Correcta
    // of row 7 is then empty and the other cells keep their columns, so the problem must be named
    // in column C.
    broken.replace(broken.find("Unos 365;"), 9, ";");
    // The 13 characters of the credit are exchanged for one whose text has 40, five over the 35
    // allowed. This fault is in row 4 and the other in row 7, which lets the expected output show
    // the order.
    broken.replace(broken.find("@fecha;3/2026"), 13, "@fecha;" + std::string(40, 'x'));
    WriteText("MAL.csv", broken);
    EXPECT_EQ(Run({"comprobar", "MAL.csv"}), kRefused);
    // The problems first, then the warnings, each in the order of their lines.
    EXPECT_EQ(out.str(), "MAL.csv:4: @fecha tiene 40 caracteres; caben 35\n"
                         "MAL.csv:7: columna C («Correcta»): la respuesta está vacía\n"
                         "MAL.csv:3: aviso: «Ártico» queda como «Artico»" +
                             std::string(kNoCapitals) +
                             "\n"
                             "MAL.csv:7: columna A («Título»): aviso: «ÓRBITAS» queda como «ORBITAS»" +
                             kNoCapitals + "\nMAL.csv: 2 preguntas; 2 problemas y 2 avisos\n");

    // A base: the records the game refuses, and a credits file too short to read.
    auto pgs = Record("T", "q", {"a", "b", "c", "d", "e"}, 1);
    // The number 0 for the right answer is what makes the second record invalid; everything else
    // equals the first one.
    auto bad = Record("T", "q", {"a", "b", "c", "d", "e"}, 0);
    pgs.insert(pgs.end(), bad.begin(), bad.end());
    WriteFile("VIEJA.pgs", pgs);
    EXPECT_EQ(Run({"comprobar", "VIEJA.pgs"}), kRefused);
    EXPECT_NE(out.str().find("VIEJA.pgs: pregunta 2: el juego la rechaza"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("VIEJA.pgs: 2 preguntas, 1 no válida\n"), std::string::npos) << out.str();
    // Cut to its first 240 bytes, the base has just the valid record left. From here on the result
    // depends on the credits file alone.
    WriteFile("VIEJA.pgs", std::vector<std::uint8_t>(pgs.begin(), pgs.begin() + 240));
    // One byte short of 144. The questions are valid, but the unreadable credits are enough for a
    // refusal, and the message names the .AUT file, not the base.
    WriteFile("VIEJA.AUT", std::vector<std::uint8_t>(143, 0));
    EXPECT_EQ(Run({"comprobar", "VIEJA.pgs"}), kRefused);
    EXPECT_NE(out.str().find("VIEJA.AUT: el fichero de créditos tiene 143 bytes"), std::string::npos) << out.str();
    // With the right size, even credits made of zeros are accepted: the size decides here, not
    // whether the texts say anything.
    WriteFile("VIEJA.AUT", std::vector<std::uint8_t>(144, 0));
    EXPECT_EQ(Run({"comprobar", "VIEJA.pgs"}), kDone) << out.str();
    EXPECT_EQ(out.str(), "VIEJA.pgs: 1 pregunta, todas válidas\n");
}

// What a teacher meets, said in full: every encoding a school's computer saves in, every
// typographic character a word processor puts in, every limit, the header row forgotten, answers
// repeated and names the game cannot list. comprobar's whole output for each.
TEST_F(ZpreguntasCommands, WhatATeacherMeetsIsSaidInFull) {
    const std::string credits = "@descripcion Ciencias\n@autor Ana\n@centro IES Sur\n@fecha 2026\n\n";
    // The sheet's credits take rows 1 to 4 and the header row 5, so the question is row 6. The ñ
    // is the single byte 0xF1, as Windows-1252 and ISO-8859-1 both write it, which makes the whole
    // file something other than UTF-8.
    const std::string sheetCredits = "@descripcion;Ciencias\r\n@autor;Ana N\xF1" "ez\r\n@centro;IES Sur\r\n@fecha;2026\r\n";
    const std::string header1252 = "T\xEDtulo;Pregunta;Correcta;Incorrecta 1;Incorrecta 2;Incorrecta 3;Incorrecta 4\r\n";
    const std::string five = "+ a\n- b\n- c\n- d\n- e\n";
    struct Case {
        const char* what;
        std::string name, contents;
        int code;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"Windows-1252, told by its curly quotes", "WIN.csv",
         sheetCredits + header1252 +
             "C\xC9LULA;\xBFQu\xE9 es \x93la c\xE9lula\x94?;La unidad de vida;Un \xF3rgano;Un tejido;Un aparato;Un sistema\r\n",
         kDone,
         "WIN.csv: aviso: el fichero no está en UTF-8: se ha leído como Windows-1252; la próxima vez guárdelo como "
         "«CSV UTF-8» (en LibreOffice, «Texto CSV» con el juego de caracteres UTF-8)\n"
         "WIN.csv:6: columna B («Pregunta»): aviso: las comillas “ ” quedan como « »: el juego no tiene comillas "
         "tipográficas\n"
         "WIN.csv: 1 pregunta, ningún problema y 2 avisos\n"},
        {"ISO-8859-1, which Windows-1252 reads alike", "LATIN.csv",
         sheetCredits + header1252 +
             "C\xC9LULA;\xBFQu\xE9 es la c\xE9lula?;La unidad de vida;Un \xF3rgano;Un tejido;Un aparato;Un sistema\r\n",
         kDone,
         "LATIN.csv: aviso: el fichero no está en UTF-8: se ha leído como ISO-8859-1 (Latin-1); la próxima vez "
         "guárdelo como «CSV UTF-8» (en LibreOffice, «Texto CSV» con el juego de caracteres UTF-8)\n"
         "LATIN.csv: 1 pregunta, ningún problema y 1 aviso\n"},
        {"code page 850 of an old DOS tool", "DOS.txt",
         "@descripcion Ciencias\n@autor Ana N\xA4" "ez\n@centro IES Sur\n@fecha 2026\n\nT C\x90LULA\n"
         "P \xA8Qu\x82 es la c\x82lula?\n+ La unidad de vida\n- Un \xA2rgano\n- Un tejido\n- Un aparato\n- Un sistema\n",
         kDone,
         "DOS.txt: aviso: el fichero no está en UTF-8: se ha leído como la página de códigos 850 de MS-DOS; la "
         "próxima vez guárdelo con la codificación UTF-8\n"
         "DOS.txt: 1 pregunta, ningún problema y 1 aviso\n"},
        {"UTF-8 once read as Windows-1252", "MOJI.txt", credits + "P ¿QuÃ© es la cÃ©lula?\n" + five, kRefused,
         "MOJI.txt:6: «Ã» (U+00C3) no es una letra que el juego pueda mostrar\n"
         "MOJI.txt:6: «©» (U+00A9) no es una letra que el juego pueda mostrar\n"
         "MOJI.txt:6: aviso: «Ã©» parece una «é» estropeada: el texto se guardó en UTF-8, se leyó como Windows-1252 "
         "y se volvió a guardar; escriba de nuevo esas letras\n"
         "MOJI.txt: 1 pregunta; 2 problemas y 1 aviso\n"},
        {"typographic characters, each kind once a line with all it holds", "TIPOS.txt",
         credits + "P ¿Qué dijo “eppur si muove” o ‘sí’ – o — … por 5€?\n+ Una frase – sin más\n- b\n- c\n- d\n- e\n",
         kDone,
         "TIPOS.txt:6: aviso: las comillas “ ” quedan como « »: el juego no tiene comillas tipográficas\n"
         "TIPOS.txt:6: aviso: los apóstrofos ‘ ’ quedan como ': el juego no tiene apóstrofos tipográficos\n"
         "TIPOS.txt:6: aviso: las rayas – — quedan como -: el juego no tiene rayas ni signo menos\n"
         "TIPOS.txt:6: aviso: los puntos suspensivos … quedan como tres puntos (...), que ocupan tres caracteres\n"
         "TIPOS.txt:6: aviso: «€» queda como «euros»: el juego no tiene el símbolo del euro\n"
         "TIPOS.txt:7: aviso: la raya – queda como -: el juego no tiene rayas ni signo menos\n"
         "TIPOS.txt: 1 pregunta, ningún problema y 6 avisos\n"},
        {"characters the game lacks, every one named", "SIGNOS.txt", credits + "P ¿✓ o ☺, ✓?\n" + five, kRefused,
         "SIGNOS.txt:6: «✓» (U+2713) no es una letra que el juego pueda mostrar\n"
         "SIGNOS.txt:6: «☺» (U+263A) no es una letra que el juego pueda mostrar\n"
         "SIGNOS.txt: 1 pregunta; 2 problemas\n"},
        // In the code page, but with no drawing in the game's faces: the game would show a box.
        {"characters of the code page the game draws no letter for", "GRADOS.txt",
         credits + "T ANGULOS\nP ¿Cuántos ° tiene un ángulo recto, y 3²?\n+ 90 y 9\n- 45 y 6\n- 180 y 9\n- 90 y 6\n- ½\n", kRefused,
         "GRADOS.txt:7: «°» (U+00B0) no es una letra que el juego pueda mostrar\n"
         "GRADOS.txt:7: «²» (U+00B2) no es una letra que el juego pueda mostrar\n"
         "GRADOS.txt:12: «½» (U+00BD) no es una letra que el juego pueda mostrar\n"
         "GRADOS.txt: 1 pregunta; 3 problemas\n"},
        {"line breaks in cells and repeated answers, at the sheet's rows and columns", "SALTO.csv",
         "@descripcion;Ciencias\n@autor;Ana\n@centro;IES Sur\n@fecha;2026\n"
         "Título;Pregunta;Correcta;Incorrecta 1;Incorrecta 2;Incorrecta 3;Incorrecta 4\n"
         ";¿Qué dijo?;\"Galileo,\nque se mueve\";Nadie;Un río;Una nube;Un lago\n"
         ";¿Cuál?;Unos 365;unos  365;UNOS 365;Únos 365;Uno\n"
         ";¿Otra?;\"Una\r\nraya\";nube;Nube;b;c\n",
         kRefused,
         "SALTO.csv:7: columna F («Incorrecta 3»): respuesta repetida: «Unos 365» es la misma que «Unos 365», la "
         "de la fila 7, columna C («Correcta») (un espacio de más no las distingue); las cinco respuestas han de "
         "ser distintas\n"
         "SALTO.csv:6: columna C («Correcta»): aviso: el salto de línea dentro del texto queda como un espacio (el "
         "juego parte la pregunta por sí solo)\n"
         "SALTO.csv:7: columna D («Incorrecta 1»): aviso: «unos  365» solo se distingue de «Unos 365», la de la "
         "fila 7, columna C («Correcta»), por "
         "mayúsculas o tildes: si no es una pregunta de ortografía, una de las dos sobra\n"
         "SALTO.csv:7: columna E («Incorrecta 2»): aviso: «UNOS 365» solo se distingue de «Unos 365», la de la "
         "fila 7, columna C («Correcta»), por "
         "mayúsculas o tildes: si no es una pregunta de ortografía, una de las dos sobra\n"
         "SALTO.csv:7: columna F («Incorrecta 3»): aviso: «Únos» queda como «Unos»: el juego no tiene Á, Í, Ó ni Ú "
         "mayúsculas\n"
         "SALTO.csv:8: columna C («Correcta»): aviso: el salto de línea dentro del texto queda como un espacio (el "
         "juego parte la pregunta por sí solo)\n"
         "SALTO.csv:8: columna E («Incorrecta 2»): aviso: «Nube» solo se distingue de «nube», la de la fila 8, "
         "columna D («Incorrecta 1»), por "
         "mayúsculas o tildes: si no es una pregunta de ortografía, una de las dos sobra\n"
         "SALTO.csv: 3 preguntas; 1 problema y 6 avisos\n"},
        {"every limit, with its count", "LIMITES.txt",
         "@descripcion Ciencias\n@autor Ana\n@centro " + std::string(36, 'c') + "\n@fecha 2026\n\n"
         "P ¿Cuántos días tarda la Tierra en dar una vuelta completa alrededor del Sol, más o menos?\n" + five +
             "\nT DEMASIADOLARGO\nP ¿Sí?\n" + five +
             "\nP ¿Qué es " + std::string(35, 'e') + "?\n" + five +
             "\nP ¿Y?\n+ Una respuesta que no cabe en la caja\n- b\n- c\n- d\n- e\n"
             "\nP ¿Cuatro?\n+ a\n- b\n- c\n- d\n"
             "\nP ¿Seis?\n" + five + "- f\n",
         kRefused,
         "LIMITES.txt:3: @centro tiene 36 caracteres; caben 35\n"
         "LIMITES.txt:6: la pregunta tiene 88 caracteres y no cabe en las dos líneas de 35 en que el juego la parte, "
         "entre palabras; así quedaría, y sobran 21 caracteres:\n"
         "    línea 1: «¿Cuántos días tarda la Tierra en»\n"
         "    línea 2: «dar una vuelta completa alrededor»\n"
         "    sobra:   «del Sol, más o menos?»\n"
         "LIMITES.txt:13: el título tiene 14 caracteres; caben 12\n"
         "LIMITES.txt:21: la palabra «" + std::string(35, 'e') + "?» tiene 36 caracteres y no cabe en una línea "
         "de 35 (el juego parte la pregunta entre palabras)\n"
         "LIMITES.txt:29: la respuesta tiene 36 caracteres; caben 30\n"
         "LIMITES.txt:35: la pregunta tiene 4 respuestas; necesita exactamente 5\n"
         "LIMITES.txt:47: una sexta respuesta; cada pregunta tiene exactamente cinco\n"
         "LIMITES.txt: 6 preguntas; 7 problemas\n"},
        {"a sheet without its header row", "SINCAB.csv",
         "@descripcion;Ciencias\n@autor;Ana\n@centro;IES Sur\n@fecha;2026\n"
         "CÉLULA;¿Qué es la célula?;La unidad de vida;Un órgano;Un tejido;Un aparato;Un sistema\n",
         kRefused,
         "SINCAB.csv:5: falta la fila de cabecera: antes de las preguntas (y tras los créditos) va una fila que "
         "nombra las columnas, así: Título;Pregunta;Correcta;Incorrecta 1;Incorrecta 2;Incorrecta 3;Incorrecta 4\n"
         "SINCAB.csv: 0 preguntas; 1 problema\n"},
        {"a workbook", "CIENCIAS.xlsx", "PK\x03\x04", kRefused,
         "CIENCIAS.xlsx: es un libro de hoja de cálculo, y zpreguntas lee la hoja guardada como CSV: en la hoja de "
         "cálculo, «Guardar como» con el tipo «CSV UTF-8 (delimitado por comas)» (en LibreOffice, «Texto CSV» con "
         "el juego de caracteres UTF-8), y dé aquí ese NOMBRE.csv\n"
         "CIENCIAS.xlsx: 0 preguntas; 1 problema\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(c.name, c.contents);
        EXPECT_EQ(Run({"comprobar", c.name}), c.code);
        // Whole outputs are compared, so a warning more or less fails the case. The repeated
        // answers show where the line is drawn: "unos  365" and "UNOS 365" differ from "Unos 365"
        // by capitals and a blank, which is a warning, while "Únos 365" loses its accent, becomes
        // the same text and is a problem. Problems come before warnings, whatever their rows.
        EXPECT_EQ(out.str(), c.expected);
    }

    // The base name: the rule said positively, and what the name breaks of it.
    const std::string rule = ": el nombre de la base, el del fichero sin su extensión, ha de tener de 1 a 8 "
                             "caracteres, cada uno una letra sin tilde, una cifra o «_» (el juego solo muestra "
                             "nombres así); ";
    // The name is what stands before the last dot, so "Año-1.º.txt" is judged as "Año-1.º". That
    // has 7 characters, so its length is not mentioned, just the characters that are not allowed.
    // In the other three the length comes first and the characters after it.
    for (const auto& [name, broken] : std::vector<std::pair<std::string, std::string>>{
             {"Repaso 2ESO.txt", "«Repaso 2ESO» tiene 11 caracteres y un espacio"},
             {"DEMASIADO.txt", "«DEMASIADO» tiene 9 caracteres"},
             {"geografía.txt", "«geografía» tiene 9 caracteres y «í», con tilde"},
             {"Año-1.º.txt", "«Año-1.º» tiene «ñ», con tilde, «-», «.» y «º»"},
         }) {
        SCOPED_TRACE(name);
        // The contents are a valid question, so the name is the one thing left to refuse, and the
        // count at the end must be 1.
        WriteText(name, credits + "P ¿Sí?\n" + five);
        EXPECT_EQ(Run({"crear", name}), kRefused);
        EXPECT_EQ(err.str(), name + rule + broken + "\nzpreguntas: 1 problema; no se ha escrito nada\n");
    }
}

// The capitals Á, Í, Ó and Ú become plain letters in the base, and crear says so for each word
// (once a line, without its punctuation, never for a comment) yet builds the base.
TEST_F(ZpreguntasCommands, CapitalsWithAnAccentAreWarnedOfWordByWord) {
    std::string text = kText;
    // The comment holds a capital Ú, which must bring no warning because comments are not stored
    // in the base.
    text.insert(0, "# ÚLTIMA revisión\n");  // line 1 now; kText's lines move down one
    const std::string river = "- Un río";
    text.replace(text.find(river), river.size(), "- ¿ÍO, ÍO?... Úrsula");
    WriteText("AVISOS.txt", text);
    ASSERT_EQ(Run({"crear", "AVISOS.txt"}), kDone) << err.str();
    // crear puts its warnings on the error stream, while comprobar prints the same ones as part of
    // its report on the output stream.
    EXPECT_EQ(err.str(), "AVISOS.txt:4: aviso: «Ártico» queda como «Artico»" + std::string(kNoCapitals) +
                             "\nAVISOS.txt:7: aviso: «ÓRBITAS» queda como «ORBITAS»" + kNoCapitals +
                             "\nAVISOS.txt:19: aviso: «ÍO» queda como «IO»" + kNoCapitals +
                             "\nAVISOS.txt:19: aviso: «Úrsula» queda como «Ursula»" + kNoCapitals + "\n");
    const auto pgs = ReadAll("AVISOS.pgs");
    ASSERT_EQ(pgs.size(), 480u);
    // Byte 0 is the length of the title, so the seven letters of ORBITAS are bytes 1 to 7.
    EXPECT_EQ(std::string(pgs.begin() + 1, pgs.begin() + 8), "ORBITAS");
}

// --- resultados ----------------------------------------------------------------------------------

std::vector<std::uint8_t> RankingFile(const std::vector<RankingEntry>& taken) {
    std::vector<std::uint8_t> bytes;
    // A ranking file has a fixed number of places, and the free ones are filled with the
    // placeholder name and 0 points. Entries beyond that number are left out, so a longer file has
    // to be made by adding bytes afterwards.
    for (int i = 0; i < kRankingEntries; ++i) {
        const RankingEntry e = i < static_cast<int>(taken.size()) ? taken[i] : RankingEntry{kRankingPlaceholder, 0};
        const RankingEntryBytes b = EncodeRankingEntry(e);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return bytes;
}

// Unlike the ranking, the hall of fame has no fixed length: it is one record after another, so an
// empty list gives an empty file.
std::vector<std::uint8_t> HallFile(const std::vector<HallOfFameRecord>& winners) {
    std::vector<std::uint8_t> bytes;
    for (const HallOfFameRecord& w : winners) {
        const HallOfFameRecordBytes b = EncodeHallOfFameRecord(w);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return bytes;
}

// The ranking's places that are taken, the free ones counted, and every winner in order; the
// names in code page 437 come out in UTF-8, and in the sheet a name a spreadsheet would read as a
// formula stays text.
TEST_F(ZpreguntasCommands, ResultsShowTheRankingAndTheHallOfFame) {
    fs::create_directories("clase");
    // The names are code page 437, where 0xA5 is Ñ, and the literal is cut because the E after it
    // is a hex digit. The ranking takes its points as a number and the hall of fame as text. The
    // two files are also written with different case in their names, and both must be found.
    WriteFile("clase/CIENCIAS.rec", RankingFile({{"NU\xA5" "EZ", 1520}, {"=1+1", 300}, {"ANA", -40}}));
    WriteFile("clase/ciencias.sdf", HallFile({{"NU\xA5" "EZ", "41250"}, {"LUIS; \"EL\"", "-7"}}));
    ASSERT_EQ(Run({"resultados", "clase/CIENCIAS"}), kDone) << err.str();
    EXPECT_EQ(err.str(), "");
    // Three of the ten places are taken, so seven are counted as free. The columns must line up
    // even though Ñ is one character but two bytes in UTF-8.
    EXPECT_EQ(out.str(),
              "Base CIENCIAS\n"
              "\n"
              "Clasificación (CIENCIAS.rec):\n"
              "  Puesto  Nombre         Puntos\n"
              "       1  NUÑEZ            1520\n"
              "       2  =1+1              300\n"
              "       3  ANA               -40\n"
              "  7 puestos libres.\n"
              "\n"
              "Salón de la fama (ciencias.sdf), por orden de victoria:\n"
              "    Nº  Nombre            Puntos\n"
              "     1  NUÑEZ              41250\n"
              "     2  LUIS; \"EL\"            -7\n");

    // The name of the base file serves as well as the bare name, in small letters and although no
    // such .pgs exists. The output still says CIENCIAS.
    ASSERT_EQ(Run({"resultados", "clase/ciencias.pgs", "--csv"}), kDone) << err.str();
    // The sheet starts with a byte order mark so that a spreadsheet reads it as UTF-8. The
    // apostrophe before =1+1 keeps it from being taken as a formula, whereas the points -40 stay a
    // plain number. The name with a semicolon and quotes is quoted by the usual rule, with its own
    // quotes doubled.
    EXPECT_EQ(out.str(),
              "\xEF\xBB\xBF"
              "base;lista;puesto;nombre;puntos\n"
              "CIENCIAS;clasificación;1;NUÑEZ;1520\n"
              "CIENCIAS;clasificación;2;'=1+1;300\n"
              "CIENCIAS;clasificación;3;ANA;-40\n"
              "CIENCIAS;salón de la fama;1;NUÑEZ;41250\n"
              "CIENCIAS;salón de la fama;2;\"LUIS; \"\"EL\"\"\";-7\n");

    // A name alone: the current directory first, then the player's folder.
    EXPECT_EQ(Run({"resultados", "CIENCIAS"}), kRefused);
    EXPECT_NE(err.str().find("no hay clasificación (CIENCIAS.rec) ni salón de la fama (CIENCIAS.SDF)"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(out.str(), "");
    // Results is called directly so that the player's folder can be named. This goes past Run, so
    // nothing is emptied beforehand: `err` still holds the message of the refused call, and just
    // `out` is checked.
    EXPECT_EQ(Results("CIENCIAS", false, "clase", out, err), kDone);
    EXPECT_NE(out.str().find("NUÑEZ            1520"), std::string::npos) << out.str();
}

// A new ranking lists nobody; a missing hall of fame is no fault; a ranking cut short is said (the
// game stops on it) with its whole places shown; tails the game reads past are noted.
TEST_F(ZpreguntasCommands, DamagedResultsAreSaidAndWhatCanBeReadIsShown) {
    // With no entries given, every place holds the placeholder, as in a ranking nobody has entered
    // yet. There is no hall of fame file either, and that must not count as a fault.
    WriteFile("NUEVA.rec", RankingFile({}));
    ASSERT_EQ(Run({"resultados", "NUEVA"}), kDone) << err.str();
    EXPECT_EQ(out.str(),
              "Base NUEVA\n\nClasificación (NUEVA.rec):\n  Nadie ha entrado todavía en la clasificación.\n\n"
              "Salón de la fama: nadie ha ganado todavía el acertijo final.\n");

    auto ranking = RankingFile({{"ANA", 90}, {"EVA", 80}, {"IVAN", 70}, {"OLGA", 60}});
    // A place takes 13 bytes, so 3 * 13 + 6 = 45 bytes hold three whole places and 6 bytes of the
    // fourth. OLGA must therefore not be shown.
    WriteFile("CORTA.rec", std::vector<std::uint8_t>(ranking.begin(), ranking.begin() + 3 * 13 + 6));
    auto hall = HallFile({{"ANA", "500"}});
    // Five bytes after the one winner are less than a whole record. By itself that is a warning;
    // the refusal expected below comes from the ranking that was cut short.
    hall.resize(hall.size() + 5, 0xFF);
    WriteFile("CORTA.SDF", hall);
    EXPECT_EQ(Run({"resultados", "CORTA"}), kRefused);
    EXPECT_EQ(err.str(),
              "./CORTA.rec: la clasificación está cortada: de sus 10 puestos guarda solo 3 enteros (y un trozo de "
              "otro), y el juego se detiene al leerla; se muestran los puestos enteros\n"
              "./CORTA.SDF: aviso: tras el último ganador queda un trozo de otro, que no se muestra (el juego "
              "escribe encima el próximo ganador)\n");
    // The empty line directly after the third place shows that the listing ends there: no
    // half-read fourth place, and no count of free places.
    EXPECT_NE(out.str().find("       3  IVAN               70\n\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("     1  ANA                  500\n"), std::string::npos) << out.str();

    // A longer ranking: the game reads its ten places; control characters of a damaged name are '?'.
    ranking = RankingFile({{"A\x07" "B", 5}});
    // Thirteen bytes more are exactly one place, which is why the warning says 1 puesto. The ten
    // places before it are whole, so the result is still kDone.
    ranking.resize(ranking.size() + 13, 0);
    WriteFile("LARGA.rec", ranking);
    EXPECT_EQ(Run({"resultados", "LARGA"}), kDone);
    EXPECT_EQ(err.str(), "./LARGA.rec: aviso: tras los 10 puestos hay 1 puesto de más, que el juego no lee\n");
    // The control code 0x07 in the name is printed as a question mark, one character for one, so
    // the columns keep their width.
    EXPECT_NE(out.str().find("       1  A?B                 5\n"), std::string::npos) << out.str();

    EXPECT_EQ(Run({"resultados"}), kBadUsage);
    EXPECT_EQ(Run({"resultados", "X", "--tabla"}), kBadUsage);
}

// The template beside the tool is a base that builds, once copied under a base name.
TEST_F(ZpreguntasCommands, TheTemplateBuilds) {
    // The template's own name, plantilla, has 9 letters, one more than a base name may have, so
    // the copy is called PLANTILL.
    fs::copy_file(fs::path(ZT_SOURCE_DIR) / "tools/zpreguntas/plantilla.csv", "PLANTILL.csv");
    EXPECT_EQ(Run({"crear", "PLANTILL.csv"}), kDone) << err.str();
    EXPECT_EQ(err.str(), "");  // not a warning: a teacher's first try of the tool is this
    EXPECT_EQ(ReadAll("PLANTILL.pgs").size(), 2u * 240u);
}

TEST_F(ZpreguntasCommands, CommandLine) {
    EXPECT_EQ(Run({}), kBadUsage);
    EXPECT_EQ(Run({"borrar", "X.txt"}), kBadUsage);
    EXPECT_EQ(Run({"crear"}), kBadUsage);
    // The file's extension is part of the usage: ver takes a finished base, so a .txt is a wrong
    // call whether or not the file exists, and the message shows the kind of name it wants.
    EXPECT_EQ(Run({"ver", "X.txt"}), kBadUsage);
    EXPECT_NE(err.str().find("NOMBRE.pgs"), std::string::npos);
    // A well-formed call on a missing file is kRefused, not kBadUsage. ver says so on the error
    // stream, while comprobar below makes it part of its report on the output stream, with the
    // count.
    EXPECT_EQ(Run({"ver", "NOHAY.pgs"}), kRefused);
    EXPECT_EQ(err.str(), "NOHAY.pgs: no existe\n");
    EXPECT_EQ(Run({"comprobar", "NOHAY.csv"}), kRefused);
    EXPECT_EQ(out.str(), "NOHAY.csv: no existe\nNOHAY.csv: 0 preguntas; 1 problema\n");
    // The help lists every limit and names where the template is.
    EXPECT_EQ(RunCommandLine({"--help"}, out, err, "/usr/share/zantiro/plantilla.csv"), kDone);
    // The last entry checks that the path of the template passed to RunCommandLine appears in the
    // help as given. The call did not go through Run, so `out` also still holds the report printed
    // before it.
    for (const char* words : {"crear", "ver", "comprobar", "resultados", "--csv", "@descripcion", "Incorrecta 1",
                              "de 1 a 8 caracteres, cada uno una letra sin tilde, una cifra o «_»",
                              "de 1 a 10000 en una base", "12 caracteres como mucho",
                              "en dos líneas de 35 caracteres partidas entre palabras",
                              "exactamente 5 en cada pregunta", "de 30 caracteres como mucho", "de 35\n",
                              "/usr/share/zantiro/plantilla.csv:"})
        EXPECT_NE(out.str().find(words), std::string::npos) << words;
    EXPECT_EQ(out.str().find("Ártico"), std::string::npos);
}

}  // namespace
}  // namespace zt::test
