// One question base from the teacher's source file.
#include "zpreguntas/base_source.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <limits>

#include "zbuild/problems.h"
#include "zbuild/text_lines.h"
#include "zpreguntas/csv_sheet.h"
#include "zpreguntas/spanish_problems.h"

namespace zt::zpreguntas {
namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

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
// as the teacher's file knows it: "LINE" or "LINE: columna «X»". An answer that the builder calls
// "before the question" because it refused the question line itself is not named again: the
// teacher has one thing to mend there, not six.
void AddFindings(const std::string& file, const zbuild::Problems& found, const std::vector<std::string>& lines,
                 const std::function<std::string(int)>& lineOnly, const std::function<std::string(int)>& where,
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
        const std::string spanish = SpanishProblem(f, lineOnly);
        problems.push_back(f.line == 0 ? file + ": " + spanish : file + ":" + where(f.line) + ": " + spanish);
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

// Findings in the order of the lines they name; those about the whole file come last.
void SortByLine(const std::string& file, std::vector<std::string>& problems) {
    auto key = [&file](const std::string& m) {
        const int line = LineOf(file, m);
        return line == 0 ? std::numeric_limits<int>::max() : line;
    };
    std::stable_sort(problems.begin(), problems.end(),
                     [&key](const std::string& a, const std::string& b) { return key(a) < key(b); });
}

void BuildText(const std::string& file, const std::string& contents, SourceResult& result) {
    const std::vector<std::string> lines = zbuild::SplitLines(contents);
    result.questions = CountQuestionLines(lines);
    zbuild::Problems found;
    result.base = zbuild::BuildQuestionBase(file, lines, found);
    auto number = [](int line) { return std::to_string(line); };
    AddFindings(file, found, lines, number, number, result.problems);
}

void BuildSheet(const std::string& file, const std::string& contents, SourceResult& result) {
    SheetAsText sheet;
    const bool readable = SheetToText(file, contents, sheet, result.problems);
    result.questions = sheet.questions;
    if (!readable) return;
    zbuild::Problems found;
    auto base = zbuild::BuildQuestionBase(file, sheet.lines, found);
    auto origin = [&sheet](int line) -> const CellOrigin& {
        static const CellOrigin kNone{};
        return line >= 1 && static_cast<std::size_t>(line) <= sheet.origins.size() ? sheet.origins[line - 1] : kNone;
    };
    auto lineOnly = [&](int line) { return std::to_string(origin(line).line); };
    auto where = [&](int line) {
        const CellOrigin& o = origin(line);
        return std::to_string(o.line) + (o.column.empty() ? std::string() : ": columna «" + o.column + "»");
    };
    AddFindings(file, found, sheet.lines, lineOnly, where, result.problems);
    SortByLine(file, result.problems);
    // The sheet's own faults were found first; the builder has nothing to add to them when it
    // accepted the rest.
    if (result.problems.empty()) result.base = std::move(base);
}

}  // namespace

SourceKind KindOf(const std::filesystem::path& input) {
    const std::string ext = Lower(input.extension().string());
    if (ext == ".txt") return SourceKind::Text;
    if (ext == ".csv") return SourceKind::Sheet;
    return SourceKind::Unknown;
}

SourceResult BuildFromContents(const std::string& file, const std::string& contents, SourceKind kind) {
    SourceResult result;
    result.baseName = std::filesystem::path(file).stem().string();
    if (kind == SourceKind::Sheet) BuildSheet(file, contents, result);
    else BuildText(file, contents, result);
    return result;
}

SourceResult BuildFromFile(const std::filesystem::path& input) {
    const std::string file = input.string();
    const SourceKind kind = KindOf(input);
    if (kind == SourceKind::Unknown) {
        SourceResult result;
        result.problems.push_back(file + ": la base se escribe en un fichero NOMBRE.txt (texto) o NOMBRE.csv "
                                         "(hoja de cálculo guardada como CSV UTF-8)");
        return result;
    }
    std::ifstream in(input, std::ios::binary);
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        SourceResult result;
        result.problems.push_back(file + ": no se puede leer el fichero");
        return result;
    }
    SourceResult result = BuildFromContents(file, contents, kind);
    if (!zbuild::ValidBaseName(result.baseName)) {
        result.problems.insert(result.problems.begin(),
                               file + ": el nombre de la base, «" + result.baseName +
                                   "», ha de tener de 1 a 8 letras sin acentos, cifras o «_» (el juego solo "
                                   "muestra nombres así)");
        result.base.reset();
    }
    return result;
}

}  // namespace zt::zpreguntas
