// A question base kept in a spreadsheet saved as CSV.
#include "zpreguntas/csv_sheet.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "zbuild/questions.h"

namespace zt::zpreguntas {
namespace {

// The columns of a question row, in the order their lines take in the text format.
enum Column { Title, Question, Right, Wrong1, Wrong2, Wrong3, Wrong4, kColumns };
constexpr std::array<std::string_view, kColumns> kColumnNames = {
    "titulo", "pregunta", "correcta", "incorrecta1", "incorrecta2", "incorrecta3", "incorrecta4",
};
constexpr bool kColumnNeeded[kColumns] = {false, true, true, true, true, true, true};

// The Spanish letters with accents, as UTF-8, and the plain letter each is compared as.
constexpr std::array<std::pair<std::string_view, char>, 14> kAccents = {{
    {"á", 'a'}, {"é", 'e'}, {"í", 'i'}, {"ó", 'o'}, {"ú", 'u'}, {"ü", 'u'}, {"ñ", 'n'},
    {"Á", 'a'}, {"É", 'e'}, {"Í", 'i'}, {"Ó", 'o'}, {"Ú", 'u'}, {"Ü", 'u'}, {"Ñ", 'n'},
}};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool Blank(std::string_view s) { return Trim(s).empty(); }

bool BlankRow(const CsvRow& row) {
    return std::all_of(row.cells.begin(), row.cells.end(), [](const std::string& c) { return Blank(c); });
}

// A line that holds nothing but separators, quotes and blanks: an empty row of the sheet.
bool EmptyLine(std::string_view line) {
    return line.find_first_not_of(";,\" \t\r") == std::string_view::npos;
}

std::string_view StripByteOrderMark(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return text;
}

// The header line: the first line that is neither empty nor a credit or comment row.
std::optional<std::pair<int, std::string_view>> HeaderLine(std::string_view text) {
    int lineNo = 1;
    for (std::size_t start = 0; start < text.size(); ++lineNo) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        std::string_view lead = Trim(line);
        if (!lead.empty() && lead.front() == '"') lead.remove_prefix(1);
        if (EmptyLine(line) || (!lead.empty() && (lead.front() == '@' || lead.front() == '#'))) continue;
        return std::make_pair(lineNo, line);
    }
    return std::nullopt;
}

// The keys of the credit rows, as the text format names them.
using zbuild::kCreditKeys;

// Above the header every row that starts with '@' is a credit row (a wrong key is refused);
// below it only a known key makes one, so that a question may begin with '@'.
// A comment: '#' first in the first cell, and nothing in the others (a question whose title
// starts with '#' stays a question).
bool IsCommentRow(const CsvRow& row) {
    if (Trim(row.cells[0]).substr(0, 1) != "#") return false;
    return std::all_of(row.cells.begin() + 1, row.cells.end(), [](const std::string& c) { return Blank(c); });
}

bool IsCreditRow(const CsvRow& row, bool belowHeader) {
    std::string_view first = Trim(row.cells[0]);
    if (first.substr(0, 1) != "@") return false;
    if (!belowHeader) return true;
    first.remove_prefix(1);
    const std::string key = NormalName(first.substr(0, first.find_first_of(" \t")));
    return std::find(kCreditKeys.begin(), kCreditKeys.end(), key) != kCreditKeys.end();
}

std::string Quoted(std::string_view name) { return "«" + std::string(Trim(name)) + "»"; }

std::string At(const std::string& file, int line) { return file + ":" + std::to_string(line) + ": "; }

// The header row's columns: for each of ours, the cell it stands in.
struct Header {
    std::array<int, kColumns> cell{};  // -1 when the sheet has no such column
    std::array<std::string, kColumns> name;  // as the sheet writes it
    std::size_t width = 0;                   // cells of the header row
};

// The header row as the sheet would write it with this separator.
std::string ExampleHeader(char sep) {
    std::string h;
    for (const char* name : {"Título", "Pregunta", "Correcta", "Incorrecta 1", "Incorrecta 2", "Incorrecta 3",
                             "Incorrecta 4"})
        h += (h.empty() ? "" : std::string(1, sep)) + name;
    return h;
}

bool ReadHeader(const std::string& file, const CsvRow& row, char sep, Header& header,
                std::vector<std::string>& problems) {
    header.cell.fill(-1);
    header.width = row.cells.size();
    // A row that names none of the columns is no header: the sheet lacks one, and its first row
    // is a question already. Said once, instead of a column at a time.
    if (std::none_of(row.cells.begin(), row.cells.end(), [](const std::string& c) {
            return std::find(kColumnNames.begin(), kColumnNames.end(), NormalName(c)) != kColumnNames.end();
        })) {
        problems.push_back(At(file, row.line) + "falta la fila de cabecera: antes de las preguntas (y tras los "
                                                "créditos) va una fila que nombra las columnas, así: " +
                           ExampleHeader(sep));
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        const std::string norm = NormalName(row.cells[i]);
        if (norm.empty()) continue;
        auto it = std::find(kColumnNames.begin(), kColumnNames.end(), norm);
        if (it == kColumnNames.end()) {
            problems.push_back(At(file, row.line) + "columna desconocida " + Quoted(row.cells[i]) +
                               " (las columnas son titulo, pregunta, correcta, incorrecta1, incorrecta2, "
                               "incorrecta3 e incorrecta4)");
            ok = false;
            continue;
        }
        const auto c = static_cast<std::size_t>(it - kColumnNames.begin());
        if (header.cell[c] >= 0) {
            problems.push_back(At(file, row.line) + "la columna " + Quoted(row.cells[i]) + " aparece dos veces");
            ok = false;
            continue;
        }
        header.cell[c] = static_cast<int>(i);
        header.name[c] = std::string(Trim(row.cells[i]));
    }
    for (std::size_t c = 0; c < kColumns; ++c)
        if (kColumnNeeded[c] && header.cell[c] < 0) {
            problems.push_back(At(file, row.line) + "falta la columna «" + std::string(kColumnNames[c]) + "»");
            ok = false;
        }
    return ok;
}

std::string Cell(const CsvRow& row, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < row.cells.size() ? row.cells[index] : std::string();
}

// Text in a cell that no column of the header names.
bool TextOutside(const CsvRow& row, const Header& header) {
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        if (Blank(row.cells[i])) continue;
        if (i >= header.width) return true;
        if (std::find(header.cell.begin(), header.cell.end(), static_cast<int>(i)) == header.cell.end()) return true;
    }
    return false;
}

class SheetWriter {
public:
    SheetWriter(const std::string& file, SheetAsText& out, std::vector<std::string>& problems)
        : file_(file), out_(out), problems_(problems) {}

    // "@key;TEXT", or "@key TEXT" in one cell: the credit line "@key TEXT".
    void Credit(const CsvRow& row) {
        std::string_view first = Trim(row.cells[0]);
        first.remove_prefix(1);
        const std::size_t space = first.find_first_of(" \t");
        const std::string_view key = first.substr(0, space);
        std::string inlineText = space == std::string_view::npos ? std::string() : std::string(Trim(first.substr(space)));
        std::string text = Cell(row, 1);
        bool spread = !inlineText.empty() && !Blank(text);
        for (std::size_t i = 2; i < row.cells.size(); ++i) spread = spread || !Blank(row.cells[i]);
        if (spread) {
            problems_.push_back(At(file_, row.line) + "el texto de " + Quoted("@" + std::string(key)) +
                                " ocupa más de una celda; va entero en la celda de al lado");
            return;
        }
        if (!inlineText.empty()) text = inlineText;
        // A known key in whatever case or accents; an unknown one as written, for the refusal.
        const std::string norm = NormalName(key);
        const bool known = std::find(kCreditKeys.begin(), kCreditKeys.end(), norm) != kCreditKeys.end();
        Emit("@" + (known ? norm : std::string(key)) + " " + text, row.line, "");
    }

    void Question(const CsvRow& row, const Header& header) {
        if (TextOutside(row, header)) {
            problems_.push_back(At(file_, row.line) +
                                "la fila tiene texto en una columna sin nombre en la cabecera");
        }
        ++out_.questions;
        Emit("", row.line, "");
        constexpr std::array<std::string_view, kColumns> kLead = {"T ", "P ", "+ ", "- ", "- ", "- ", "- "};
        for (std::size_t c = 0; c < kColumns; ++c) {
            if (header.cell[c] < 0) continue;
            Emit(std::string(kLead[c]) + Cell(row, header.cell[c]), row.line, header.name[c],
                 ColumnLetters(static_cast<std::size_t>(header.cell[c])));
        }
    }

    void Comment(int line) { Emit("#", line, ""); }

private:
    void Emit(std::string line, int csvLine, const std::string& column, std::string letters = {}) {
        out_.lines.push_back(std::move(line));
        out_.origins.push_back(CellOrigin{csvLine, column, std::move(letters)});
    }

    const std::string& file_;
    SheetAsText& out_;
    std::vector<std::string>& problems_;
};

}  // namespace

std::string ColumnLetters(std::size_t index) {
    std::string letters;
    for (std::size_t n = index + 1; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

char DetectSeparator(std::string_view line) {
    int semicolons = 0, commas = 0;
    bool quoted = false;
    for (char ch : line) {
        if (ch == '"') quoted = !quoted;
        else if (!quoted && ch == ';') ++semicolons;
        else if (!quoted && ch == ',') ++commas;
    }
    if (semicolons == 0 && commas == 0) return 0;
    return semicolons >= commas ? ';' : ',';
}

bool ParseCsv(std::string_view text, char sep, std::vector<CsvRow>& rows, int& errorLine, std::string& error) {
    rows.clear();
    CsvRow row;
    std::string cell;
    bool inQuotes = false;     // inside a quoted cell
    bool afterQuote = false;   // a quoted cell has closed: only a separator or a line end may follow
    bool touched = false;      // the current row has begun
    int line = 1, quoteLine = 0;
    row.line = 1;
    auto endCell = [&] {
        row.cells.push_back(std::move(cell));
        cell.clear();
        afterQuote = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (inQuotes) {
            if (ch == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else {
                    inQuotes = false;
                    afterQuote = true;
                }
            } else {
                cell += ch;
            }
            continue;
        }
        if (ch == '\r' && (i + 1 == text.size() || text[i + 1] == '\n')) continue;
        if (ch == sep) {
            endCell();
            touched = true;
            continue;
        }
        if (ch == '\n') {
            endCell();
            rows.push_back(std::move(row));
            row = CsvRow{};
            row.line = ++line;
            touched = false;
            continue;
        }
        touched = true;
        if (afterQuote) {
            if (ch == ' ' || ch == '\t') continue;
            errorLine = line;
            error = "hay texto después de las comillas que cierran una celda (dentro de una celda entre comillas, "
                    "unas comillas se escriben dobles: \"\")";
            return false;
        }
        if (ch == '"' && cell.empty()) {
            inQuotes = true;
            quoteLine = line;
            continue;
        }
        cell += ch;
    }
    if (inQuotes) {
        errorLine = quoteLine;
        error = "unas comillas que abren una celda no se cierran";
        return false;
    }
    if (touched || !cell.empty()) {
        endCell();
        rows.push_back(std::move(row));
    }
    return true;
}

std::string NormalName(std::string_view name) {
    name = Trim(name);
    std::string out;
    for (std::size_t i = 0; i < name.size();) {
        bool accent = false;
        for (const auto& [utf8, plain] : kAccents)
            if (name.substr(i, utf8.size()) == utf8) {
                out += plain;
                i += utf8.size();
                accent = true;
                break;
            }
        if (accent) continue;
        const char ch = name[i++];
        if (ch == ' ' || ch == '_' || ch == '-' || ch == '.' || ch == '\t') continue;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return out;
}

bool SheetToText(const std::string& file, std::string_view text, SheetAsText& out, std::vector<std::string>& problems) {
    out = SheetAsText{};
    text = StripByteOrderMark(text);
    auto header = HeaderLine(text);
    if (!header) {
        problems.push_back(file + ": no hay fila de cabecera (titulo;pregunta;correcta;incorrecta1;incorrecta2;"
                                  "incorrecta3;incorrecta4)");
        return false;
    }
    const char sep = DetectSeparator(header->second);
    if (sep == 0) {
        problems.push_back(At(file, header->first) + "la fila de cabecera no separa sus columnas con ';' ni con ','");
        return false;
    }
    std::vector<CsvRow> rows;
    int errorLine = 0;
    std::string error;
    if (!ParseCsv(text, sep, rows, errorLine, error)) {
        problems.push_back(At(file, errorLine) + error);
        return false;
    }
    SheetWriter writer(file, out, problems);
    Header columns;
    bool headerRead = false;
    for (const CsvRow& row : rows) {
        if (BlankRow(row)) continue;
        if (IsCommentRow(row)) {
            writer.Comment(row.line);
        } else if (IsCreditRow(row, headerRead)) {
            writer.Credit(row);
        } else if (!headerRead && Trim(row.cells[0]).substr(0, 1) == "#") {
            problems.push_back(At(file, row.line) + "la fila empieza por # como un comentario, pero tiene texto en "
                                                    "otras celdas: un comentario va entero en la primera celda");
        } else if (!headerRead) {
            if (!ReadHeader(file, row, sep, columns, problems)) return false;
            headerRead = true;
            writer.Comment(row.line);
        } else {
            writer.Question(row, columns);
        }
    }
    return true;
}

}  // namespace zt::zpreguntas
