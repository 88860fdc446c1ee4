// The teacher's tool's shared file helpers.
#include "zpreguntas/tool_files.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

namespace zt::zpreguntas {

namespace fs = std::filesystem;

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::optional<fs::path> FileIn(const fs::path& dir, const std::string& wanted) {
    std::error_code ec;
    if (fs::is_regular_file(dir / wanted, ec)) return dir / wanted;
    std::optional<fs::path> found;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || Lower(it->path().filename().string()) != Lower(wanted)) continue;
        if (!found || it->path().filename() < found->filename()) found = it->path();
    }
    return found;
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace zt::zpreguntas
