// ZT.LAB from the text maps.
//
// A record of ZT.LAB, as the game reads it:
//   offset 0, width 2: L, the packed length, 16-bit little-endian (at most 3,290)
//   offset 2, width L: the grid packed with RlePack, row 1 first
#include "zbuild/labyrinths.h"

#include <algorithm>

#include "world/labyrinth_file.h"
#include "world/rle.h"
#include "zbuild/text_lines.h"

namespace zt::zbuild {
namespace {

constexpr Field kLengthWord = {"length", 0, 2};
constexpr int kPackedAt = kLengthWord.offset + kLengthWord.width;

// What a map line may hold at one place; empty when the byte is fine.
std::string CellProblem(char ch) {
    if (ch >= '0' && ch <= '9') return {};
    if (ch == static_cast<char>(Prisoner))
        return "'E' is not allowed: the game places the prisoners itself";
    if (ch == static_cast<char>(Figure))
        return "'M' is not allowed: the game places the wandering figure itself";
    return DescribeByte(ch) + " is not a cell code (0 to 9)";
}

}  // namespace

std::optional<Grid> ParseLabyrinth(const std::string& file, const std::vector<std::string>& lines,
                                   Problems& problems) {
    std::size_t first = 0;
    while (first < lines.size() && !lines[first].empty() && lines[first][0] == '#') ++first;
    std::size_t end = lines.size();
    while (end > first && lines[end - 1].empty()) --end;

    const std::size_t before = problems.Count();
    std::size_t count = end - first;
    if (count < static_cast<std::size_t>(kGridRows)) {
        problems.Add(file, static_cast<int>(end + 1),
                     "the map ends after " + std::to_string(count) + " lines; it needs " +
                         std::to_string(kGridRows));
    } else if (count > static_cast<std::size_t>(kGridRows)) {
        problems.Add(file, static_cast<int>(first + kGridRows + 1),
                     "the map has " + std::to_string(count) + " lines; it needs exactly " +
                         std::to_string(kGridRows));
    }

    Grid grid{};
    int starts = 0, exits = 0;
    for (std::size_t i = first; i < end && i < first + kGridRows; ++i) {
        const std::string& text = lines[i];
        const int lineNo = static_cast<int>(i + 1);
        if (text.size() != static_cast<std::size_t>(kGridCols)) {
            problems.Add(file, lineNo,
                         "the line has " + std::to_string(text.size()) + " characters; it needs exactly " +
                             std::to_string(kGridCols));
            continue;
        }
        for (int c = 0; c < kGridCols; ++c) {
            std::string why = CellProblem(text[c]);
            if (!why.empty()) {
                problems.Add(file, lineNo, "column " + std::to_string(c + 1) + ": " + why);
                break;
            }
            const auto code = static_cast<CellCode>(text[c]);
            starts += code == PlayerCell;
            exits += code == Exit;
            GridCell(grid, static_cast<int>(i - first) + 1, c + 1) = code;
        }
    }
    if (problems.Count() != before) return std::nullopt;

    // The game starts the player on the one '5' and ends the labyrinth only at an exit.
    if (starts != 1)
        problems.Add(file, "the map has " + std::to_string(starts) + " start cells ('5'); it needs exactly one");
    if (exits == 0) problems.Add(file, "the map has no exit ('3')");
    if (problems.Count() != before) return std::nullopt;
    return grid;
}

std::optional<Bytes> LabyrinthRecord(const std::string& file, const Grid& grid, Problems& problems) {
    // Room for the codec's worst case: a lone byte between two runs costs two bytes.
    Bytes packed(2 * grid.size() + 4);
    std::size_t len = RlePack(grid.data(), packed.data(), grid.size());
    if (len > static_cast<std::size_t>(kMaxPackedLabyrinth)) {
        problems.Add(file, "the map packs to " + std::to_string(len) + " bytes; the game reads at most " +
                               std::to_string(kMaxPackedLabyrinth) + " (fewer lone cells between runs help)");
        return std::nullopt;
    }
    Bytes record(kPackedAt + len);
    PutWord(record, kLengthWord.offset, static_cast<std::uint16_t>(len));
    std::copy_n(packed.begin(), len, record.begin() + kPackedAt);
    return record;
}

}  // namespace zt::zbuild
