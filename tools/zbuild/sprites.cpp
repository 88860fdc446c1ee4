// Zt.Fig from the sprite art.
#include "zbuild/sprites.h"

#include <array>
#include <cctype>

#include "zbuild/text_lines.h"

namespace zt::zbuild {
namespace {

// FigureRecord: line k (1..15) of the sprite, top line first, is a PString of 10 at 11 * (k - 1).
constexpr std::array<Field, kSpriteLines> kFigureRecord = [] {
    std::array<Field, kSpriteLines> fields{};
    for (int k = 0; k < kSpriteLines; ++k) fields[k] = Field{"line", k * (kSpriteWidth + 1), kSpriteWidth + 1};
    return fields;
}();
static_assert(FieldsFill(kFigureRecord, kFigureRecordSize));

// The number of a header line "= N ..." or -1 when the line is not one.
int HeaderNumber(const std::string& line) {
    if (line.size() < 3 || line[0] != '=' || line[1] != ' ') return -1;
    std::size_t i = 2, n = 0;
    int value = 0;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])) && n < 3) {
        value = value * 10 + (line[i] - '0');
        ++i;
        ++n;
    }
    if (n == 0 || (i < line.size() && line[i] != ' ')) return -1;
    return value;
}

// What is wrong with a line of pixels; empty when it is fine.
std::string PixelLineProblem(const std::string& line) {
    if (line.size() != static_cast<std::size_t>(kSpriteWidth))
        return "a sprite line has " + std::to_string(kSpriteWidth) + " digits 0 to 3, this one " +
               std::to_string(line.size()) + " characters";
    for (std::size_t j = 0; j < line.size(); ++j)
        if (line[j] < '0' || line[j] > '3')
            return "column " + std::to_string(j + 1) + ": " + DescribeByte(line[j]) +
                   " is not a colour digit (0 to 3)";
    return {};
}

}  // namespace

std::optional<Bytes> SpriteFile(const std::string& file, const std::vector<std::string>& lines,
                                Problems& problems) {
    const std::size_t before = problems.Count();
    Bytes out;
    int next = 0;  // the number the next header must carry
    std::size_t i = 0;
    while (i < lines.size()) {
        const std::string& line = lines[i];
        const int lineNo = static_cast<int>(i + 1);
        if (line.empty() || line[0] == '#') {
            ++i;
            continue;
        }
        int n = HeaderNumber(line);
        if (n < 0) {
            problems.Add(file, lineNo, "expected a sprite header \"= N role\"");
            ++i;
            continue;
        }
        if (n != next)
            problems.Add(file, lineNo,
                         "sprite " + std::to_string(n) + " where sprite " + std::to_string(next) + " was due");
        if (n >= kSpriteCount)
            problems.Add(file, lineNo, "sprite numbers go from 0 to " + std::to_string(kSpriteCount - 1));
        next = n + 1;
        ++i;

        std::size_t record = out.size();
        out.resize(record + kFigureRecordSize, 0);
        for (int k = 0; k < kSpriteLines; ++k, ++i) {
            if (i >= lines.size()) {
                problems.Add(file, static_cast<int>(i + 1),
                             "the file ends inside sprite " + std::to_string(n) + " after " + std::to_string(k) +
                                 " of its " + std::to_string(kSpriteLines) + " lines");
                break;
            }
            std::string why = PixelLineProblem(lines[i]);
            if (!why.empty()) {
                problems.Add(file, static_cast<int>(i + 1), "sprite " + std::to_string(n) + ": " + why);
                // A header where a pixel line was due starts the next sprite: read it as one.
                if (HeaderNumber(lines[i]) >= 0) break;
                continue;
            }
            PutPString(out, record, kFigureRecord[k], lines[i]);
        }
    }
    if (problems.Count() == before && next != kSpriteCount)
        problems.Add(file, "the file holds " + std::to_string(next) + " sprites; the game needs exactly " +
                               std::to_string(kSpriteCount));
    if (problems.Count() != before) return std::nullopt;
    return out;
}

}  // namespace zt::zbuild
