// The ranking and the hall of fame of a base, for the teacher.
#include "zpreguntas/class_results.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <system_error>

#include "formats/hall_of_fame_record.h"
#include "formats/ranking_entry.h"
#include "platform/services.h"
#include "zpreguntas/tool_files.h"

namespace zt::zpreguntas {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A text of a record in UTF-8, control characters (which a damaged file may hold and a terminal
// would obey) written as '?'.
std::string Shown(const std::string& cp437) {
    std::string safe = cp437;
    for (char& ch : safe)
        if (static_cast<std::uint8_t>(ch) < 0x20 || ch == 0x7F) ch = '?';
    return Cp437ToUtf8(safe);
}

std::string Plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

void ReadRanking(const fs::path& path, ClassResults& r) {
    const auto bytes = ReadBytes(path);
    const std::string file = path.string();
    if (!bytes) {
        r.faults.push_back(file + ": no se puede leer el fichero");
        return;
    }
    const std::size_t whole = bytes->size() / kRankingEntrySize;
    const std::size_t full = kRankingEntries * kRankingEntrySize;
    // Said in places, which the teacher sees in the game, rather than in bytes.
    if (bytes->size() < full) {
        const std::string kept = whole == 0 ? "ningún puesto entero" : "solo " + Plural(whole, "entero", "enteros");
        r.faults.push_back(file + ": la clasificación está cortada: de sus " + std::to_string(kRankingEntries) +
                           " puestos guarda " + kept +
                           (bytes->size() % kRankingEntrySize > 0 ? " (y un trozo de otro)" : "") +
                           ", y el juego se detiene al leerla; se muestran los puestos enteros");
    } else if (bytes->size() > full) {
        const std::size_t extra = bytes->size() - full;
        const std::size_t places = extra / kRankingEntrySize;
        std::string what = places > 0 ? Plural(places, "puesto", "puestos") : std::string();
        if (extra % kRankingEntrySize > 0) what += (what.empty() ? "un trozo de puesto" : " y un trozo de otro");
        r.notes.push_back(file + ": aviso: tras los " + std::to_string(kRankingEntries) + " puestos hay " + what +
                          " de más, que el juego no lee");
    }
    for (std::size_t i = 0; i < whole && i < static_cast<std::size_t>(kRankingEntries); ++i) {
        const auto record = std::span(*bytes).subspan(i * kRankingEntrySize).first<kRankingEntrySize>();
        const RankingEntry entry = DecodeRankingEntry(record);
        if (entry.name == kRankingPlaceholder && entry.score == 0) {
            ++r.freePlaces;
            continue;
        }
        r.ranking.push_back({static_cast<int>(i + 1), Shown(entry.name), entry.score});
    }
}

void ReadHall(const fs::path& path, ClassResults& r) {
    const auto bytes = ReadBytes(path);
    const std::string file = path.string();
    if (!bytes) {
        r.faults.push_back(file + ": no se puede leer el fichero");
        return;
    }
    const std::size_t whole = bytes->size() / kHallOfFameRecordSize;
    if (bytes->size() % kHallOfFameRecordSize > 0)
        r.notes.push_back(file + ": aviso: tras el último ganador queda un trozo de otro, que no se muestra (el "
                                 "juego escribe encima el próximo ganador)");
    for (std::size_t i = 0; i < whole; ++i) {
        const auto record = std::span(*bytes).subspan(i * kHallOfFameRecordSize).first<kHallOfFameRecordSize>();
        const HallOfFameRecord winner = DecodeHallOfFameRecord(record);
        r.hall.push_back({static_cast<int>(i + 1), Shown(winner.name), Shown(winner.scoreText)});
    }
}

// Characters, not bytes, so that a name with an Ñ stands in its column.
std::size_t Width(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

std::string Left(const std::string& s, std::size_t width) {
    const std::size_t w = Width(s);
    return s + std::string(w < width ? width - w : 0, ' ');
}

std::string Right(const std::string& s, std::size_t width) {
    const std::size_t w = Width(s);
    return std::string(w < width ? width - w : 0, ' ') + s;
}

// A cell of the sheet: quoted when it holds the separator, a quote or a line end; a text that a
// spreadsheet would take for a formula (a name may begin with = + - or @) is kept as text by a
// leading apostrophe.
std::string Cell(const std::string& text, bool number = false) {
    std::string s = text;
    if (!number && !s.empty() && std::string_view("=+-@").find(s[0]) != std::string_view::npos) s = "'" + s;
    if (s.find_first_of(";\"\r\n") == std::string::npos) return s;
    std::string quoted = "\"";
    for (char ch : s) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return quoted + "\"";
}

bool IsWholeNumber(const std::string& s) {
    std::size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

}  // namespace

ClassResults ReadClassResults(const fs::path& base, const std::string& playerFolder) {
    ClassResults r;
    fs::path name = base.filename();
    for (const char* ext : {".pgs", ".rec", ".sdf", ".aut"})
        if (Lower(name.extension().string()) == ext) name = name.stem();
    r.baseName = name.string();
    std::vector<fs::path> folders;
    if (base.has_parent_path()) {
        folders.push_back(base.parent_path());
    } else {
        folders.push_back(".");
        if (!playerFolder.empty()) folders.push_back(playerFolder);
    }
    for (const fs::path& dir : folders) {
        r.rankingFile = FileIn(dir, r.baseName + ".rec");
        r.hallFile = FileIn(dir, r.baseName + ".SDF");
        if (r.rankingFile || r.hallFile) break;
    }
    if (!r.rankingFile && !r.hallFile) {
        // The folders by their real paths: "." tells the teacher nothing of where the tool looked.
        std::string where;
        for (const fs::path& dir : folders) {
            std::error_code ec;
            fs::path real = fs::weakly_canonical(fs::absolute(dir, ec), ec);
            if (ec || real.empty()) real = fs::absolute(dir, ec).lexically_normal();
            where += (where.empty() ? "" : " ni en ") + real.string();
        }
        r.faults.push_back(r.baseName + ": no hay clasificación (" + r.baseName + ".rec) ni salón de la fama (" +
                           r.baseName + ".SDF) de esta base en " + where);
        return r;
    }
    if (r.rankingFile) {
        r.baseName = r.rankingFile->stem().string();
        ReadRanking(*r.rankingFile, r);
    }
    if (r.hallFile) ReadHall(*r.hallFile, r);
    return r;
}

std::string ResultsTable(const ClassResults& r) {
    std::ostringstream out;
    out << "Base " << r.baseName << "\n\n";
    if (!r.rankingFile) {
        out << "Clasificación: no hay (el juego la crea la primera vez que se elige la base).\n";
    } else {
        out << "Clasificación (" << r.rankingFile->filename().string() << "):\n";
        if (r.ranking.empty()) {
            out << "  Nadie ha entrado todavía en la clasificación.\n";
        } else {
            out << "  Puesto  " << Left("Nombre", kRankingNameMax) << "  " << Right("Puntos", 11) << "\n";
            for (const RankingLine& l : r.ranking)
                out << "  " << Right(std::to_string(l.place), 6) << "  " << Left(l.name, kRankingNameMax) << "  "
                    << Right(std::to_string(l.score), 11) << "\n";
            if (r.freePlaces > 0)
                out << "  " << Plural(static_cast<std::size_t>(r.freePlaces), "puesto libre", "puestos libres") << ".\n";
        }
    }
    out << "\n";
    if (r.hall.empty()) {
        out << "Salón de la fama: nadie ha ganado todavía el acertijo final.\n";
    } else {
        out << "Salón de la fama (" << r.hallFile->filename().string() << "), por orden de victoria:\n";
        out << "  " << Right("Nº", 4) << "  " << Left("Nombre", kHallNameMax) << "  " << Right("Puntos", 10) << "\n";
        for (const HallLine& l : r.hall)
            out << "  " << Right(std::to_string(l.number), 4) << "  " << Left(l.name, kHallNameMax) << "  "
                << Right(l.score, 10) << "\n";
    }
    return out.str();
}

std::string ResultsCsv(const ClassResults& r) {
    std::ostringstream out;
    out << "\xEF\xBB\xBF" << "base;lista;puesto;nombre;puntos\n";
    const std::string base = Cell(r.baseName);
    for (const RankingLine& l : r.ranking)
        out << base << ";clasificación;" << l.place << ";" << Cell(l.name) << ";" << l.score << "\n";
    for (const HallLine& l : r.hall)
        out << base << ";salón de la fama;" << l.number << ";" << Cell(l.name) << ";"
            << Cell(l.score, IsWholeNumber(l.score)) << "\n";
    return out.str();
}

}  // namespace zt::zpreguntas
