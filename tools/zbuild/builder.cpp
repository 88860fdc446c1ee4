// The data builder's run over the whole assets tree.
#include "zbuild/builder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "zbuild/help.h"
#include "zbuild/labyrinths.h"
#include "zbuild/picture_file.h"
#include "zbuild/problems.h"
#include "zbuild/questions.h"
#include "zbuild/sprites.h"
#include "zbuild/text_lines.h"
#include "zbuild/wording.h"

namespace zt::zbuild {
namespace {

namespace fs = std::filesystem;

inline constexpr int kLabyrinthsPlayed = 15;

struct OutputFile {
    std::string name;
    Bytes bytes;
    int records = 0;
};

// The regular files of `dir` whose names start with `prefix` and end with `suffix`, sorted by
// name. A missing directory gives none.
std::vector<fs::path> ListFiles(const fs::path& dir, const std::string& prefix, const std::string& suffix) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        if (name.size() >= prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            found.push_back(it->path());
    }
    std::sort(found.begin(), found.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
    return found;
}

bool ReadLines(const fs::path& path, std::vector<std::string>& lines, Problems& problems) {
    if (ReadAssetLines(path, lines)) return true;
    problems.Add(path.string(), ProblemKind::CannotBeRead);
    return false;
}

void BuildLabyrinths(const fs::path& dir, std::vector<OutputFile>& files, Problems& problems, std::ostream& err) {
    std::vector<fs::path> maps = ListFiles(dir, "lab", ".txt");
    if (maps.empty()) {
        problems.Add((dir / "lab*.txt").string(), ProblemKind::NoLabyrinthMaps);
        return;
    }
    OutputFile lab{"ZT.LAB", {}, 0};
    for (const fs::path& path : maps) {
        std::vector<std::string> lines;
        if (!ReadLines(path, lines, problems)) continue;
        auto grid = ParseLabyrinth(path.string(), lines, problems);
        if (!grid) continue;
        auto record = LabyrinthRecord(path.string(), *grid, problems);
        if (!record) continue;
        lab.bytes.insert(lab.bytes.end(), record->begin(), record->end());
        ++lab.records;
    }
    if (maps.size() < static_cast<std::size_t>(kLabyrinthsPlayed))
        err << "zbuild: warning: " << maps.size() << " labyrinth maps; a game plays " << kLabyrinthsPlayed << "\n";
    files.push_back(std::move(lab));
}

// Zt.Fig, and then ZT.IMG, whose pictures show some of its sprites; no pictures without the
// sprites (their problems are named already).
void BuildSpritesAndPictures(const fs::path& art, std::vector<OutputFile>& files, Problems& problems) {
    std::vector<std::string> lines;
    if (!ReadLines(art, lines, problems)) return;
    auto fig = SpriteFile(art.string(), lines, problems);
    if (!fig) return;
    const SpriteArt sprites = SpritesOfFile(*fig);
    files.push_back(OutputFile{"Zt.Fig", std::move(*fig), kSpriteCount});
    auto img = PictureFile(sprites, problems);
    if (img) files.push_back(OutputFile{"ZT.IMG", std::move(*img), kPictureCount});
}

// A tree without a help folder (a test's, or one made for a single labyrinth) builds no ZT.HLP;
// the game then says the file is missing when help is asked for.
void BuildHelp(const fs::path& dir, std::vector<OutputFile>& files, Problems& problems, std::ostream& err) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        err << "zbuild: warning: no " << (dir / "ayuda.txt").string() << "; no ZT.HLP built\n";
        return;
    }
    const fs::path path = dir / "ayuda.txt";
    std::vector<std::string> lines;
    if (!ReadLines(path, lines, problems)) return;
    auto hlp = HelpFile(path.string(), lines, problems);
    if (hlp) files.push_back(OutputFile{"ZT.HLP", std::move(*hlp), static_cast<int>(lines.size())});
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void BuildQuestionBases(const fs::path& dir, std::vector<OutputFile>& files, Problems& problems, std::ostream& err) {
    std::vector<fs::path> bases = ListFiles(dir, "", ".txt");
    if (bases.empty()) {
        problems.Add((dir / "*.txt").string(), ProblemKind::NoQuestionBases);
        return;
    }
    std::map<std::string, std::string> seen;  // the game matches file names without regard to case
    for (const fs::path& path : bases) {
        const std::string name = path.stem().string();
        if (!ValidBaseName(name)) {
            problems.Add(path.string(), ProblemKind::BadBaseName);
            continue;
        }
        auto [it, fresh] = seen.emplace(Upper(name), path.string());
        if (!fresh) {
            problems.Add(path.string(), ProblemKind::SameBaseName, {}, it->second);
            continue;
        }
        std::vector<std::string> lines;
        if (!ReadLines(path, lines, problems)) continue;
        Problems warnings;
        auto base = BuildQuestionBase(path.string(), lines, problems, warnings);
        // Answers that differ only in capitals or accents are a spelling base's daily bread: one
        // line for all of them, each other warning on its own.
        int caseOnly = 0;
        for (const Problem& w : warnings.found) {
            if (w.kind == ProblemKind::AnswersDifferInCase) {
                ++caseOnly;
            } else {
                err << "zbuild: warning: " << ProblemMessage(w) << "\n";
            }
        }
        if (caseOnly > 0)
            err << "zbuild: note: " << path.string() << ": " << caseOnly
                << " answers differ from another of their question only in capitals or accents (spelling questions)\n";
        if (!base) continue;
        files.push_back(OutputFile{name + ".pgs", std::move(base->questions), base->count});
        files.push_back(OutputFile{name + ".AUT", std::move(base->credits), 1});
    }
}

// Writes through a temporary name, so a file is either the old one or the whole new one.
bool WriteOutput(const fs::path& dir, const OutputFile& file, std::ostream& err) {
    const fs::path target = dir / file.name;
    const fs::path part = dir / (file.name + ".part");
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
        out.close();
        if (!out) {
            err << "zbuild: cannot write " << part.string() << "\n";
            return false;
        }
    }
    std::error_code ec;
    fs::rename(part, target, ec);
    if (ec) {
        err << "zbuild: cannot write " << target.string() << ": " << ec.message() << "\n";
        fs::remove(part, ec);
        return false;
    }
    return true;
}

}  // namespace

int BuildGameFiles(const fs::path& assets, const fs::path& out, std::ostream& log, std::ostream& err) {
    Problems problems;
    std::vector<OutputFile> files;
    BuildLabyrinths(assets / "labyrinths", files, problems, err);
    BuildSpritesAndPictures(assets / "sprites" / "sprites.txt", files, problems);
    BuildHelp(assets / "help", files, problems, err);
    BuildQuestionBases(assets / "questions", files, problems, err);

    if (problems.Any()) {
        for (const Problem& p : problems.found) err << ProblemMessage(p) << "\n";
        err << "zbuild: " << problems.Count() << (problems.Count() == 1 ? " problem" : " problems")
            << "; nothing written\n";
        return 1;
    }

    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        err << "zbuild: cannot create " << out.string() << ": " << ec.message() << "\n";
        return 1;
    }
    for (const OutputFile& file : files) {
        if (!WriteOutput(out, file, err)) return 1;
        char line[96];
        std::snprintf(line, sizeof line, "%-12s %7zu bytes %5d %s", file.name.c_str(), file.bytes.size(),
                      file.records, file.records == 1 ? "record" : "records");
        log << line << "\n";
    }
    return 0;
}

}  // namespace zt::zbuild
