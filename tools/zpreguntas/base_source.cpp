// One question base from the teacher's source file.
#include "zpreguntas/base_source.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <limits>

#include "game_state.h"
#include "platform/utf8.h"
#include "zbuild/problems.h"
#include "zbuild/text_lines.h"
#include "zpreguntas/csv_sheet.h"
#include "zpreguntas/spanish_problems.h"
#include "zpreguntas/text_encoding.h"
#include "zpreguntas/tool_files.h"

namespace zt::zpreguntas {
namespace {

// Question lines of the text format: "P ..." (or a bare "P").
int CountQuestionLines(const std::vector<std::string>& lines) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return !l.empty() && l[0] == 'P' && (l.size() == 1 || l[1] == ' ');
    }));
}

// The question each line of the builder's input belongs to: questions are separated by empty
// lines.
std::vector<int> BlockOfLine(const std::vector<std::string>& lines) {
    std::vector<int> block;
    int current = 0;
    bool blank = true;
    for (const std::string& l : lines) {
        const bool empty = l.find_first_not_of(" \t") == std::string::npos;
        if (!empty && blank) ++current;
        blank = empty;
        block.push_back(current);
    }
    return block;
}

// The builder's findings about `file`, in Spanish. `where` names a line of the builder's input
// as the teacher's file knows it, "LINE" or "ROW: columna C («X»)", and `lineName` another line a
// finding quotes ("la línea 8", "la fila 7, columna C («X»)"). An answer that the builder calls
// "before the question" because it refused the question line itself is not named again: the
// teacher has one thing to mend there, not six.
void AddFindings(const std::string& file, const zbuild::Problems& found, const std::vector<std::string>& lines,
                 const std::function<std::string(int)>& lineName, const std::function<std::string(int)>& where,
                 std::vector<std::string>& problems) {
    const std::vector<int> block = BlockOfLine(lines);
    auto blockOf = [&block](int line) {
        return line >= 1 && static_cast<std::size_t>(line) <= block.size() ? block[line - 1] : -1;
    };
    std::vector<int> blamed;  // the questions a finding already points into
    for (const zbuild::Problem& f : found.found) {
        const int b = blockOf(f.line);
        const bool again = b >= 0 && std::find(blamed.begin(), blamed.end(), b) != blamed.end();
        if (f.kind == zbuild::ProblemKind::AnswerBeforeQuestion && again) continue;
        if (b >= 0) blamed.push_back(b);
        const std::string spanish = SpanishProblem(f, lineName);
        problems.push_back(f.line == 0 ? file + ": " + spanish : file + ":" + where(f.line) + ": " + spanish);
    }
}

// The builder's warnings about `file`, in Spanish, each marked as a warning.
void AddWarnings(const std::string& file, const zbuild::Problems& found, const std::function<std::string(int)>& lineName,
                 const std::function<std::string(int)>& where, std::vector<std::string>& warnings) {
    for (const zbuild::Problem& f : found.found) {
        const std::string spanish = "aviso: " + SpanishProblem(f, lineName);
        warnings.push_back(f.line == 0 ? file + ": " + spanish : file + ":" + where(f.line) + ": " + spanish);
    }
}

// Letters that went through UTF-8, Windows-1252 and UTF-8 again on their way here ("Ã³" for
// "ó"): said once a line, with the letters they were, since the characters themselves are only
// refused one by one as letters the game lacks.
void AddMangledWarnings(const std::string& file, const std::vector<std::string>& lines,
                        const std::function<std::string(int)>& where, std::vector<std::string>& warnings) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty() || lines[i][0] == '#') continue;
        const std::vector<Mangled> found = MangledLetters(lines[i]);
        if (found.empty()) continue;
        std::string seen, meant;
        for (const Mangled& m : found) {
            seen += (seen.empty() ? "" : ", ") + ("«" + m.seen + "»");
            meant += (meant.empty() ? "" : ", ") + ("«" + m.meant + "»");
        }
        warnings.push_back(file + ":" + where(static_cast<int>(i + 1)) + ": aviso: " + seen +
                           (found.size() == 1 ? " parece una " + meant + " estropeada"
                                              : " parecen " + meant + " estropeadas") +
                           ": el texto se guardó en UTF-8, se leyó como Windows-1252 y se volvió a guardar; "
                           "escriba de nuevo esas letras");
    }
}

// The line a message "FILE:LINE: ..." names; 0 for one about the whole file.
int LineOf(const std::string& file, const std::string& message) {
    const std::string prefix = file + ":";
    if (message.compare(0, prefix.size(), prefix) != 0) return 0;
    std::size_t at = prefix.size(), digits = at;
    while (digits < message.size() && std::isdigit(static_cast<unsigned char>(message[digits]))) ++digits;
    return digits > at ? std::stoi(message.substr(at, digits - at)) : 0;
}

// The capital with an acute accent that code page 437 lacks, and the plain capital the base keeps.
char PlainCapital(char32_t cp) {
    switch (cp) {
        case U'\u00C1': return 'A';
        case U'\u00CD': return 'I';
        case U'\u00D3': return 'O';
        case U'\u00DA': return 'U';
        default: return 0;
    }
}

// A character of a word: a letter or digit, the Latin letters with their marks included.
bool WordCharacter(char32_t cp) {
    return (cp >= U'0' && cp <= U'9') || (cp >= U'A' && cp <= U'Z') || (cp >= U'a' && cp <= U'z') ||
           (cp >= U'\u00C0' && cp <= U'\u024F' && cp != U'\u00D7' && cp != U'\u00F7');
}

// Each word of the base's lines that holds one of those capitals, once per line: the builder
// stores it with the plain capital, which the teacher should know of (and may rather write
// otherwise). Comment lines are not part of the base.
void AddAccentWarnings(const std::string& file, const std::vector<std::string>& lines,
                       const std::function<std::string(int)>& where, std::vector<std::string>& warnings) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> said;
        std::string word, plain;
        bool accented = false;
        auto endOfWord = [&] {
            if (accented && std::find(said.begin(), said.end(), word) == said.end()) {
                said.push_back(word);
                warnings.push_back(file + ":" + where(static_cast<int>(i + 1)) + ": aviso: «" + word +
                                   "» queda como «" + plain + "»: el juego no tiene Á, Í, Ó ni Ú mayúsculas");
            }
            word.clear();
            plain.clear();
            accented = false;
        };
        for (std::size_t k = 0; k < line.size();) {
            const Utf8Char ch = DecodeUtf8(std::string_view(line).substr(k));
            if (ch.fault != Utf8Fault::None || !WordCharacter(ch.cp)) {
                endOfWord();
            } else {
                const char capital = PlainCapital(ch.cp);
                word.append(line, k, ch.size);
                if (capital) plain.push_back(capital);
                else plain.append(line, k, ch.size);
                accented = accented || capital != 0;
            }
            k += ch.size;
        }
        endOfWord();
    }
}

void BuildText(const std::string& file, const std::string& contents, SourceResult& result) {
    const std::vector<std::string> lines = zbuild::SplitLines(contents);
    result.questions = CountQuestionLines(lines);
    zbuild::Problems found, warned;
    result.base = zbuild::BuildQuestionBase(file, lines, found, warned);
    auto number = [](int line) { return std::to_string(line); };
    auto other = [](int line) { return "la línea " + std::to_string(line); };
    AddFindings(file, found, lines, other, number, result.problems);
    AddWarnings(file, warned, other, number, result.warnings);
    AddAccentWarnings(file, lines, number, result.warnings);
    AddMangledWarnings(file, lines, number, result.warnings);
    SortFindings(file, result.warnings);
}

void BuildSheet(const std::string& file, const std::string& contents, SourceResult& result) {
    SheetAsText sheet;
    const bool readable = SheetToText(file, contents, sheet, result.problems);
    result.questions = sheet.questions;
    if (!readable) return;
    zbuild::Problems found, warned;
    auto base = zbuild::BuildQuestionBase(file, sheet.lines, found, warned);
    auto origin = [&sheet](int line) -> const CellOrigin& {
        static const CellOrigin kNone{};
        return line >= 1 && static_cast<std::size_t>(line) <= sheet.origins.size() ? sheet.origins[line - 1] : kNone;
    };
    // A cell as the spreadsheet names it: "8: columna C («Correcta»)"; a credit row by its row.
    auto where = [&](int line) {
        const CellOrigin& o = origin(line);
        return std::to_string(o.line) +
               (o.column.empty() ? std::string() : ": columna " + o.letters + " («" + o.column + "»)");
    };
    // Another cell a finding quotes: "la fila 7, columna C («Correcta»)".
    auto other = [&](int line) {
        const CellOrigin& o = origin(line);
        return "la fila " + std::to_string(o.line) +
               (o.column.empty() ? std::string() : ", columna " + o.letters + " («" + o.column + "»)");
    };
    AddFindings(file, found, sheet.lines, other, where, result.problems);
    SortFindings(file, result.problems);
    AddWarnings(file, warned, other, where, result.warnings);
    AddAccentWarnings(file, sheet.lines, where, result.warnings);
    AddMangledWarnings(file, sheet.lines, where, result.warnings);
    SortFindings(file, result.warnings);
    // The sheet's own faults were found first; the builder has nothing to add to them when it
    // accepted the rest.
    if (result.problems.empty()) result.base = std::move(base);
}

}  // namespace

void SortFindings(const std::string& file, std::vector<std::string>& problems) {
    auto key = [&file](const std::string& m) {
        const int line = LineOf(file, m);
        return line == 0 ? std::numeric_limits<int>::max() : line;
    };
    std::stable_sort(problems.begin(), problems.end(),
                     [&key](const std::string& a, const std::string& b) { return key(a) < key(b); });
}


SourceKind KindOf(const std::filesystem::path& input) {
    const std::string ext = Lower(input.extension().string());
    if (ext == ".txt") return SourceKind::Text;
    if (ext == ".csv") return SourceKind::Sheet;
    return SourceKind::Unknown;
}

SourceResult BuildFromContents(const std::string& file, const std::string& contents, SourceKind kind) {
    SourceResult result;
    result.baseName = std::filesystem::path(file).stem().string();
    // A file saved by an older spreadsheet or editor in a single-byte encoding is read as such,
    // so that its header and its letters are what the teacher wrote.
    Encoding encoding = Encoding::Utf8;
    const std::string text = ReadAsUtf8(contents, encoding);
    if (kind == SourceKind::Sheet) BuildSheet(file, text, result);
    else BuildText(file, text, result);
    if (encoding != Encoding::Utf8 && encoding != Encoding::Unknown) {
        result.warnings.insert(result.warnings.begin(),
                               file + ": aviso: el fichero no está en UTF-8: se ha leído como " + EncodingName(encoding) +
                                   (kind == SourceKind::Sheet
                                        ? "; la próxima vez guárdelo como «CSV UTF-8» (en LibreOffice, «Texto CSV» "
                                          "con el juego de caracteres UTF-8)"
                                        : "; la próxima vez guárdelo con la codificación UTF-8"));
    }
    // The game draws its questions from the first 10000 records of a base and never asks the
    // others; a longer base would only look bigger than it plays.
    if (result.questions > kMaxQuestionRecords) {
        result.problems.push_back(file + ": " + std::to_string(result.questions) + " preguntas; una base tiene " +
                                  std::to_string(kMaxQuestionRecords) +
                                  " como mucho, las que el juego puede preguntar: reparta las demás en otra base");
        result.base.reset();
    }
    return result;
}

std::string BaseNameFault(const std::string& name) {
    if (zbuild::ValidBaseName(name)) return {};
    std::vector<std::string> faults;
    std::size_t characters = 0;
    std::vector<std::string> seen;  // each wrong character once
    for (std::size_t i = 0; i < name.size();) {
        const Utf8Char ch = DecodeUtf8(std::string_view(name).substr(i));
        const std::string written = name.substr(i, ch.size);
        i += ch.size;
        ++characters;
        const bool fine = ch.fault == Utf8Fault::None && ch.cp < 0x80 &&
                          zbuild::ValidBaseName(std::string(1, static_cast<char>(ch.cp)));
        if (fine || std::find(seen.begin(), seen.end(), written) != seen.end()) continue;
        seen.push_back(written);
        if (ch.cp == U' ') faults.push_back("un espacio");
        else if (ch.fault == Utf8Fault::None && ch.cp >= 0xC0 && ch.cp <= 0x17F) faults.push_back("«" + written + "», con tilde");
        else faults.push_back("«" + written + "»");
    }
    if (characters == 0) faults.insert(faults.begin(), "ningún carácter");
    else if (characters > 8) faults.insert(faults.begin(), std::to_string(characters) + " caracteres");
    std::string list;
    for (std::size_t i = 0; i < faults.size(); ++i)
        list += (i == 0 ? "" : i + 1 == faults.size() ? " y " : ", ") + faults[i];
    return "el nombre de la base, el del fichero sin su extensión, ha de tener de 1 a 8 caracteres, cada uno una "
           "letra sin tilde, una cifra o «_» (el juego solo muestra nombres así); «" +
           name + "» tiene " + list;
}

SourceResult BuildFromFile(const std::filesystem::path& input) {
    const std::string file = input.string();
    const SourceKind kind = KindOf(input);
    auto refused = [&file](const std::string& why) {
        SourceResult result;
        result.problems.push_back(file + ": " + why);
        return result;
    };
    if (kind == SourceKind::Unknown) {
        const std::string ext = Lower(input.extension().string());
        if (ext == ".xlsx" || ext == ".xlsm" || ext == ".xls" || ext == ".ods" || ext == ".numbers")
            return refused("es un libro de hoja de cálculo, y zpreguntas lee la hoja guardada como CSV: en la hoja "
                           "de cálculo, «Guardar como» con el tipo «CSV UTF-8 (delimitado por comas)» (en "
                           "LibreOffice, «Texto CSV» con el juego de caracteres UTF-8), y dé aquí ese NOMBRE.csv");
        if (ext == ".docx" || ext == ".doc" || ext == ".odt" || ext == ".rtf")
            return refused("es un documento de un procesador de textos: guárdelo como «Texto sin formato» (NOMBRE.txt) "
                           "con la codificación UTF-8, y dé aquí ese NOMBRE.txt");
        return refused("la base se escribe en un fichero NOMBRE.txt (texto) o NOMBRE.csv (hoja de cálculo guardada "
                       "como CSV UTF-8)");
    }
    std::error_code ec;
    if (!std::filesystem::exists(input, ec)) return refused("no existe");
    if (std::filesystem::is_directory(input, ec)) return refused("es una carpeta, no un fichero");
    std::ifstream in(input, std::ios::binary);
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) return refused("no se puede leer el fichero");
    SourceResult result = BuildFromContents(file, contents, kind);
    if (const std::string fault = BaseNameFault(result.baseName); !fault.empty()) {
        result.problems.insert(result.problems.begin(), file + ": " + fault);
        result.base.reset();
    }
    return result;
}

}  // namespace zt::zpreguntas
