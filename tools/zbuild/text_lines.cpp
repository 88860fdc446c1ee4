// Reading the text assets as lines.
#include "zbuild/text_lines.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace zt::zbuild {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

bool ReadAssetLines(const std::filesystem::path& path, std::vector<std::string>& lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    lines = SplitLines(text);
    return true;
}

std::string DescribeByte(char ch) {
    auto b = static_cast<unsigned char>(ch);
    if (b >= 0x20 && b < 0x7F) return std::string("'") + ch + "'";
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", b);
    return std::string("byte ") + hex;
}

}  // namespace zt::zbuild
