// The teacher's bases in the browser edition, over the teacher's tool.
#include "bases.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/services.h"
#include "zpreguntas/commands.h"

namespace zt::web {
namespace {

namespace fs = std::filesystem;

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The names the game lists: 1 to 8 letters, digits or underscores.
bool IsBaseName(const std::string& name) {
    if (name.empty() || name.size() > 8) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Every `what` in `line` taken out.
void Drop(std::string& line, const std::string& what) {
    for (std::size_t at; !what.empty() && (at = line.find(what)) != std::string::npos;) line.erase(at, what.size());
}

// The tool's lines, one message each; its name before its own words, and the folders of the
// page's own (where a base is built, where the browser's files lie), say nothing to a teacher:
// a file is named by its own name alone.
void TakeLines(const std::string& text, std::vector<std::string>& into, const std::vector<std::string>& folders = {}) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("zpreguntas: ", 0) == 0) line.erase(0, 12);
        if (line.rfind("./", 0) == 0) line.erase(0, 2);
        for (const std::string& folder : folders) {
            Drop(line, " en " + folder + "/");
            Drop(line, " en " + folder);
            Drop(line, folder + "/");
        }
        if (!line.empty()) into.push_back(line);
    }
}

// Every file of `folder` whose name is `name` without regard to case.
std::vector<fs::path> SameNames(const fs::path& folder, const std::string& name) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (Upper(it->path().filename().string()) == Upper(name)) found.push_back(it->path());
    return found;
}

// Puts `pgs` and `aut` (in the staging folder) into the game's folder as NAME.pgs and NAME.AUT,
// in place of any file of the same names in another case: the picker must not list one base twice.
bool PutInPlace(const fs::path& pgs, const fs::path& aut, const fs::path& folder, const std::string& name,
                std::vector<std::string>& messages) {
    std::error_code ec;
    const fs::path pgsPart = folder / (name + ".pgs.part"), autPart = folder / (name + ".AUT.part");
    fs::copy_file(pgs, pgsPart, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::copy_file(aut, autPart, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        fs::remove(pgsPart, ec);
        fs::remove(autPart, ec);
        messages.push_back(name + ": no se puede guardar la base en el navegador");
        return false;
    }
    if (!SameNames(folder, name + ".pgs").empty())
        messages.push_back(name + ": sustituye a la base del mismo nombre añadida antes; su clasificación y su "
                                  "salón de la fama siguen siendo los de antes");
    for (const char* ext : {".pgs", ".AUT"})
        for (const fs::path& old : SameNames(folder, name + ext)) fs::remove(old, ec);
    fs::rename(pgsPart, folder / (name + ".pgs"), ec);
    fs::rename(autPart, folder / (name + ".AUT"), ec);
    return !ec;
}

struct Staged {
    std::optional<fs::path> source;  // NAME.txt or NAME.csv
    std::optional<fs::path> pgs, aut;
    std::string name;  // as the teacher wrote it
};

}  // namespace

AddReport AddBases(const std::string& incoming, const std::string& gameFolder,
                   const std::vector<std::string>& shippedBases) {
    AddReport report;
    report.ok = true;
    const fs::path stage(incoming), folder(gameFolder);
    const fs::path built = stage / "hecho";
    std::error_code ec;
    fs::create_directories(built, ec);

    // The files by base name, without regard to case, in name order.
    std::map<std::string, Staged> bases;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(stage, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string ext = Upper(file.extension().string());
        const std::string stem = file.stem().string();
        Staged& s = bases[Upper(stem)];
        if (s.name.empty()) s.name = stem;
        if (ext == ".TXT" || ext == ".CSV") s.source = file;
        else if (ext == ".PGS") s.pgs = file;
        else if (ext == ".AUT") s.aut = file;
        else {
            report.messages.push_back(file.filename().string() +
                                      ": no es una base; se añaden NOMBRE.csv (hoja de cálculo), NOMBRE.txt "
                                      "(texto) o NOMBRE.pgs con su NOMBRE.AUT");
            report.ok = false;
        }
    }

    for (auto& entry : bases) {
        const std::string& key = entry.first;  // (a lambda cannot take a structured binding in C++20)
        Staged& s = entry.second;
        if (!s.source && !s.pgs && !s.aut) continue;
        if (std::any_of(shippedBases.begin(), shippedBases.end(), [&](const std::string& b) { return Upper(b) == key; })) {
            report.messages.push_back(s.name + ": el juego ya trae una base con ese nombre; dele otro nombre al fichero");
            report.ok = false;
            continue;
        }
        std::ostringstream out, err;
        const fs::path previous = fs::current_path(ec);
        // The tool names the files as it was given them: from the staging folder, by their names.
        fs::current_path(stage, ec);
        bool made = false;
        fs::path pgs, aut;
        if (s.source) {
            made = zpreguntas::Create(s.source->filename(), built.filename(), out, err) == zpreguntas::kDone;
            pgs = built / (s.source->stem().string() + ".pgs");
            aut = built / (s.source->stem().string() + ".AUT");
        } else if (!s.pgs) {
            err << s.aut->filename().string() << ": falta la base " << s.name << ".pgs que va con estos créditos\n";
        } else if (!IsBaseName(s.name)) {
            err << s.pgs->filename().string() << ": el nombre de la base, «" << s.name
                << "», ha de tener de 1 a 8 letras sin acentos, cifras o «_»\n";
        } else if (!s.aut) {
            err << s.pgs->filename().string() << ": falta " << s.name
                << ".AUT, el fichero de los créditos; añada los dos a la vez\n";
        } else {
            made = zpreguntas::Check(s.pgs->filename(), out, err) == zpreguntas::kDone;
            pgs = *s.pgs;
            aut = *s.aut;
        }
        fs::current_path(previous, ec);
        const std::vector<std::string> folders = {built.string(), built.filename().string(), folder.string()};
        TakeLines(out.str(), report.messages, folders);
        TakeLines(err.str(), report.messages, folders);
        const std::string name = s.source ? s.source->stem().string() : s.name;
        if (made && PutInPlace(pgs, aut, folder, name, report.messages)) {
            report.added.push_back(name);
        } else {
            report.ok = false;
        }
    }
    if (files.empty()) {
        report.messages.push_back("no se ha dado ningún fichero");
        report.ok = false;
    }
    fs::remove_all(stage, ec);
    return report;
}

std::vector<std::string> BasesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path p = it->path();
        if (Upper(p.extension().string()) == ".PGS" && IsBaseName(p.stem().string())) names.push_back(p.stem().string());
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return Upper(a) < Upper(b); });
    return names;
}

// The teacher's tool's own sheet of the results, `zpreguntas resultados --csv`.
bool ClassResultsCsv(const std::string& folder, const std::string& name, std::string& csv, std::string& error) {
    if (!IsBaseName(name)) {
        error = "«" + name + "» no es el nombre de una base";
        return false;
    }
    std::ostringstream out, err;
    const int code = zpreguntas::Results(fs::path(folder) / name, true, folder, out, err);
    csv = out.str();
    std::vector<std::string> said;
    TakeLines(err.str(), said, {folder});
    error.clear();
    for (const std::string& line : said) error += (error.empty() ? "" : "\n") + line;
    return code == zpreguntas::kDone;
}

}  // namespace zt::web
