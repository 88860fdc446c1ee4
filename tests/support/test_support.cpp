// The scenario-test fixture.
#include "support/test_support.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/files.h"

namespace zt::test {

std::filesystem::path GameDir() { return ZT_GAME_DIR; }

std::vector<std::string> BuiltBases() {
    std::vector<std::string> bases;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(GameDir(), ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".pgs") bases.push_back(it->path().stem().string());
    std::sort(bases.begin(), bases.end());
    return bases;
}

std::string Contents(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

std::vector<std::string> Listed(const std::string& pattern) {
    std::vector<std::string> names;
    SearchRec rec;
    for (int st = FindFirst(pattern, Archive, rec); st == 0; st = FindNext(rec)) names.push_back(rec.name);
    return names;
}

void GameTest::SetUp() {
    SetCurrentHost(&host);
    ResetServices();
    ResetGameState();
    InitGraph(CgaDriver, CgaMode1, "");
    CloseGraph();
    oldDir = std::filesystem::current_path();
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() /
          ("zantiro_test_" + std::to_string(rd()) + "_" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
}

void GameTest::TearDown() {
    std::filesystem::current_path(oldDir);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    SetCurrentHost(nullptr);
}

int GameTest::RunToEnd(const std::function<void()>& body) {
    try {
        body();
    } catch (const ProgramEnd& end) {
        return end.code;
    }
    return -1;
}

void GameTest::Keys(std::initializer_list<std::pair<std::uint8_t, std::uint8_t>> keys) {
    for (auto [a, s] : keys) PushKey(a, s);
}

void GameTest::TypeKeys(const std::string& text) {
    for (char c : text) PushKey(static_cast<std::uint8_t>(c));
}

void GameTest::WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream f(dir / name, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string GameTest::GameFile(const std::string& name) { return (GameDir() / name).string(); }

void GameTest::CopyGameFile(const std::string& name) {
    std::filesystem::copy_file(GameFile(name), dir / name, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace zt::test
