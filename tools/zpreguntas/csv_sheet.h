// A question base kept in a spreadsheet, saved as CSV (UTF-8): the cells read with the usual
// quoting rules and laid out as the base's text format, so that the data builder checks and
// converts a sheet exactly as it does a text file. Owns no state.
//
// The sheet: optional credit rows at the top, "@descripcion;TEXT", "@autor;...", "@centro;...",
// "@fecha;..." (the text may also follow the key in the same cell); then a header row naming the
// columns titulo (optional), pregunta, correcta, incorrecta1 ... incorrecta4, in any order, with or
// without accents, capitals, blanks or underscores; then one question a row. Empty rows are
// skipped, and so are comment rows: a first cell that starts with '#' and nothing in the others.
// The separator, ';' or ',', is the one the header row uses. Rows are counted as the spreadsheet
// shows them, so a line break inside a cell does not move the numbers of the rows after it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zt::zpreguntas {

struct CsvRow {
    int line = 0;  // the row's number in the sheet, from 1
    std::vector<std::string> cells;
};

// The separator of a header line: ';' or ',' (the one used more often outside quotes); 0 when the
// line holds neither.
char DetectSeparator(std::string_view headerLine);

// Cuts CSV text into rows of cells. A cell that starts with a double quote runs to the next lone
// double quote and may hold separators and line ends; "" inside it is one double quote. Line ends
// may be LF or CR LF. False, with the row and a Spanish `error`, when a quote is never closed or
// text follows a closing quote.
bool ParseCsv(std::string_view text, char separator, std::vector<CsvRow>& rows, int& errorLine,
              std::string& error);

// A header or credit name as it is compared: lower case, the Spanish accents dropped, blanks,
// underscores, hyphens and dots removed ("Incorrecta 1" -> "incorrecta1", "Título" -> "titulo").
std::string NormalName(std::string_view name);

// The spreadsheet's name of the column of cell `index` (from 0): A to Z, then AA, AB, ...
std::string ColumnLetters(std::size_t index);

// Where a line of the text format came from in the sheet.
struct CellOrigin {
    int line = 0;         // the row
    std::string column;   // the header's name as the sheet writes it; empty for a credit row
    std::string letters;  // the spreadsheet's name of that column
};

struct SheetAsText {
    std::vector<std::string> lines;   // the base in the text format
    std::vector<CellOrigin> origins;  // one per line
    int questions = 0;                // question rows
};

// The sheet's text (the whole file) as the text format. The sheet's own faults (no header row,
// unknown or missing columns, broken quotes, text outside the named columns) are added to
// `problems` as Spanish messages "FILE:LINE: ..."; false when the sheet cannot be read as a base
// at all.
bool SheetToText(const std::string& file, std::string_view text, SheetAsText& out, std::vector<std::string>& problems);

}  // namespace zt::zpreguntas
