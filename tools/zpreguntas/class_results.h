// Who played with a question base and how well, for the teacher: the base's ranking (NAME.rec,
// ten RankingEntry records, best first) and its hall of fame (NAME.SDF, one HallOfFameRecord per
// victory, in order), read through the game's own field lists and printed as a table or as a CSV
// sheet. A damaged file is said and what can be read of it is shown. Owns no state.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zt::zpreguntas {

struct RankingLine {
    int place = 0;     // from 1
    std::string name;  // UTF-8
    std::int32_t score = 0;
};

struct HallLine {
    int number = 0;     // from 1, in the order of the victories
    std::string name;   // UTF-8
    std::string score;  // the text the record keeps, UTF-8
};

struct ClassResults {
    std::string baseName;                    // NAME as the files spell it
    std::optional<std::filesystem::path> rankingFile, hallFile;  // the files found
    std::vector<RankingLine> ranking;        // the places taken, in the file's order
    int freePlaces = 0;                      // places still holding the new file's placeholder
    std::vector<HallLine> hall;
    std::vector<std::string> faults;         // "FILE: ...": what keeps a file from being read whole
    std::vector<std::string> notes;          // "FILE: aviso: ...": what the game reads past
};

// The results of the base `base`: NAME or FOLDER/NAME, with or without an extension (.pgs, .rec,
// .SDF, .AUT); names matched without regard to case. A NAME without a folder is looked for in the
// current directory and then in `playerFolder` (the installed game's folder of play), when given.
ClassResults ReadClassResults(const std::filesystem::path& base, const std::string& playerFolder);

// The two lists as tables for a terminal.
std::string ResultsTable(const ClassResults& results);

// The two lists as one sheet a spreadsheet opens: UTF-8 with a byte-order mark, ';' between the
// cells, a header row "lista;puesto;nombre;puntos", then the ranking's rows and the hall's.
std::string ResultsCsv(const ClassResults& results);

}  // namespace zt::zpreguntas
