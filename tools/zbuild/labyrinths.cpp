// ZT.LAB from the text maps.
//
// A record of ZT.LAB, as the game reads it:
//   offset 0, width 2: L, the packed length, 16-bit little-endian (at most 3,290)
//   offset 2, width L: the grid packed with RlePack, row 1 first
#include "zbuild/labyrinths.h"

#include <algorithm>

#include "formats/fields.h"
#include "world/labyrinth_file.h"
#include "world/rle.h"

namespace zt::zbuild {
namespace {

constexpr FieldSpec kLengthWord = IntegerField("length", 0, 2);
constexpr std::size_t kPackedAt = kLengthWord.offset + kLengthWord.width;

// Adds what is wrong with the byte at `column` of a map line; false when it is fine.
bool CellProblem(const std::string& file, int lineNo, int column, char ch, Problems& problems) {
    if (ch >= '0' && ch <= '9') return false;
    if (ch == static_cast<char>(Prisoner)) problems.Add(file, lineNo, ProblemKind::PrisonerInMap, {column});
    else if (ch == static_cast<char>(Figure)) problems.Add(file, lineNo, ProblemKind::FigureInMap, {column});
    else problems.Add(file, lineNo, ProblemKind::NotACellCode, {column, static_cast<std::uint8_t>(ch)});
    return true;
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
        problems.Add(file, static_cast<int>(end + 1), ProblemKind::MapTooShort, {static_cast<int>(count), kGridRows});
    } else if (count > static_cast<std::size_t>(kGridRows)) {
        problems.Add(file, static_cast<int>(first + kGridRows + 1), ProblemKind::MapTooLong,
                     {static_cast<int>(count), kGridRows});
    }

    Grid grid{};
    int starts = 0, exits = 0;
    for (std::size_t i = first; i < end && i < first + kGridRows; ++i) {
        const std::string& text = lines[i];
        const int lineNo = static_cast<int>(i + 1);
        if (text.size() != static_cast<std::size_t>(kGridCols)) {
            problems.Add(file, lineNo, ProblemKind::MapLineLength, {static_cast<int>(text.size()), kGridCols});
            continue;
        }
        for (int c = 0; c < kGridCols; ++c) {
            if (CellProblem(file, lineNo, c + 1, text[c], problems)) break;
            const auto code = static_cast<CellCode>(text[c]);
            starts += code == PlayerCell;
            exits += code == Exit;
            GridCell(grid, static_cast<int>(i - first) + 1, c + 1) = code;
        }
    }
    if (problems.Count() != before) return std::nullopt;

    // The game starts the player on the one '5' and ends the labyrinth only at an exit.
    if (starts != 1)
        problems.Add(file, ProblemKind::StartCount, {starts});
    if (exits == 0) problems.Add(file, ProblemKind::NoExit);
    if (problems.Count() != before) return std::nullopt;
    return grid;
}

std::optional<Bytes> LabyrinthRecord(const std::string& file, const Grid& grid, Problems& problems) {
    // Room for the codec's worst case: a lone byte between two runs costs two bytes.
    Bytes packed(2 * grid.size() + 4);
    std::size_t len = RlePack(grid.data(), packed.data(), grid.size());
    if (len > static_cast<std::size_t>(kMaxPackedLabyrinth)) {
        problems.Add(file, ProblemKind::MapPacksTooLarge, {static_cast<int>(len), static_cast<int>(kMaxPackedLabyrinth)});
        return std::nullopt;
    }
    Bytes record(kPackedAt + len);
    PutInteger(record, kLengthWord, static_cast<std::int64_t>(len));
    std::copy_n(packed.begin(), len, record.begin() + kPackedAt);
    return record;
}

}  // namespace zt::zbuild
