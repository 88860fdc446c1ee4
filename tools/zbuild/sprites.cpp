// Zt.Fig from the sprite art.
#include "zbuild/sprites.h"

#include <algorithm>
#include <cctype>
#include <span>

namespace zt::zbuild {
namespace {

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

// Adds what is wrong with line `lineNo` of sprite `n`, a line of pixels; false when it is fine.
bool PixelLineProblem(const std::string& file, int lineNo, int n, const std::string& line, Problems& problems) {
    if (line.size() != static_cast<std::size_t>(kFigureLineWidth)) {
        problems.Add(file, lineNo, ProblemKind::SpriteLineLength, {n, kFigureLineWidth, static_cast<int>(line.size())});
        return true;
    }
    for (std::size_t j = 0; j < line.size(); ++j)
        if (line[j] < '0' || line[j] > '3') {
            problems.Add(file, lineNo, ProblemKind::NotAColourDigit,
                         {n, static_cast<int>(j + 1), static_cast<std::uint8_t>(line[j])});
            return true;
        }
    return false;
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
            problems.Add(file, lineNo, ProblemKind::ExpectedSpriteHeader);
            ++i;
            continue;
        }
        if (n != next) problems.Add(file, lineNo, ProblemKind::SpriteOutOfOrder, {n, next});
        if (n >= kSpriteCount) problems.Add(file, lineNo, ProblemKind::SpriteNumberTooHigh, {kSpriteCount - 1});
        next = n + 1;
        ++i;

        FigureRecord figure;
        for (int k = 0; k < kFigureLines; ++k, ++i) {
            if (i >= lines.size()) {
                problems.Add(file, static_cast<int>(i + 1), ProblemKind::SpriteCutShort, {n, k, kFigureLines});
                break;
            }
            if (PixelLineProblem(file, static_cast<int>(i + 1), n, lines[i], problems)) {
                // A header where a pixel line was due starts the next sprite: read it as one.
                if (HeaderNumber(lines[i]) >= 0) break;
                continue;
            }
            std::copy(lines[i].begin(), lines[i].end(), figure.pixels[k].begin());
        }
        const FigureRecordBytes record = EncodeFigureRecord(figure);
        out.insert(out.end(), record.begin(), record.end());
    }
    if (problems.Count() == before && next != kSpriteCount)
        problems.Add(file, ProblemKind::SpriteCount, {next, kSpriteCount});
    if (problems.Count() != before) return std::nullopt;
    return out;
}

SpriteArt SpritesOfFile(const Bytes& fig) {
    SpriteArt art{};
    for (std::size_t n = 0; n < art.size() && (n + 1) * kFigureRecordSize <= fig.size(); ++n)
        art[n] = DecodeFigureRecord(std::span(fig).subspan(n * kFigureRecordSize).first<kFigureRecordSize>());
    return art;
}

}  // namespace zt::zbuild
