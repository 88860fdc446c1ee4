// The fuzz targets' shared harness.
#include "fuzz_support.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "game_state.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless_host.h"
#include "platform/png.h"
#include "platform/program_end.h"
#include "platform/services.h"
#include "quiz/question_base.h"
#include "shell/labyrinth_loop.h"
#include "world/labyrinth_file.h"
#include "world/sprites.h"
#include "world/status_line.h"

namespace zt::fuzz {
namespace fs = std::filesystem;
namespace {

constexpr std::int64_t kRunawayUs = 3600LL * 1000 * 1000;

// The headless host, ending the run once the script's keys are all read: a screen that polls
// on without a key (the in-play loop) would otherwise play the time bar out on every run.
class FuzzHost : public HeadlessHost {
public:
    void Idle(int ms) override {
        CheckClock();
        if (script.Exhausted() && KeysWaiting() == 0) throw ProgramEnd{3};
        HeadlessHost::Idle(ms);
    }
    void WaitUntil(std::int64_t us) override {
        HeadlessHost::WaitUntil(us);
        CheckClock();
    }

private:
    void CheckClock() {
        if (NowUs() > kRunawayUs) {
            std::fprintf(stderr, "fuzz: the virtual clock ran past an hour: a hang\n");
            std::abort();
        }
    }
};

std::optional<FuzzHost> host;
SpriteSet builtSprites;
// The game's folder, the current directory during a run (and only then: the fuzzer names its
// files relative to where it was started).
fs::path gameFolder;

// The current directory moved to the game's folder for as long as it lives.
struct InGameFolder {
    fs::path before = fs::current_path();
    InGameFolder() { fs::current_path(gameFolder); }
    ~InGameFolder() { fs::current_path(before); }
};

// The folder of the built game files: ZT_FUZZ_GAME_DIR, or the one of the build.
fs::path GameFiles() {
    if (const char* dir = std::getenv("ZT_FUZZ_GAME_DIR")) return dir;
    return ZT_GAME_DIR;
}

constexpr char kFolderPrefix[] = "zantiro_fuzz_";

// Whether the process `pid` still runs (one of another user's counts as running).
bool Running(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

// The folders in `base` that runs of ours left behind when they were stopped before their end
// (a fuzzing worker killed, a crash): those of processes that no longer run. A folder is named
// by its process, zantiro_fuzz_PID_XXXXXX (or zantiro_fuzz_PID); one of another user is left alone.
void RemoveLeftFolders(const fs::path& base) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(base, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kFolderPrefix)) continue;
        const std::string rest = name.substr(sizeof kFolderPrefix - 1);
        const std::size_t digits = std::min(rest.find_first_not_of("0123456789"), rest.size());
        if (digits == 0 || digits > 9 || (digits < rest.size() && rest[digits] != '_')) continue;
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) continue;
        if (Running(std::stol(rest.substr(0, digits)))) continue;
        fs::remove_all(entry.path(), ec);
    }
}

// Once per process: a folder of its own holding a copy of the built game files, made the current
// directory; the built sprites kept. In memory (/dev/shm) where there is such a place, so that the
// files each run writes cost nothing; the folder goes with the process, and what killed processes
// left there is taken away first.
void Prepare() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    const fs::path shm = "/dev/shm";
    const fs::path base = fs::is_directory(shm) ? shm : fs::temp_directory_path();
    RemoveLeftFolders(base);
    // A name nobody else can have taken first: the folder is shared with every user.
    std::string made = (base / (kFolderPrefix + std::to_string(getpid()) + "_XXXXXX")).string();
    if (!::mkdtemp(made.data())) {
        std::fprintf(stderr, "fuzz: cannot make a folder in %s\n", base.c_str());
        std::abort();
    }
    const fs::path dir = made;
    for (const auto& entry : fs::directory_iterator(GameFiles())) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".rec" || ext == ".SDF" || ext == ".sdf" || ext == ".CCL" || ext == ".ccl") continue;
        fs::copy_file(entry.path(), dir / entry.path().filename());
    }
    gameFolder = dir;
    static const fs::path folder = dir;
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(folder, ec);
    });

    InGameFolder in;
    host.emplace();
    SetCurrentHost(&*host);
    ResetServices();
    ResetGameState();
    InitGraph(CgaDriver, CgaMode1, "");
    int delay = 0;
    try {
        LoadSprites(delay);
    } catch (const ProgramEnd&) {
        std::fprintf(stderr, "fuzz: the built Zt.Fig in %s does not load\n", GameFiles().c_str());
        std::abort();
    }
    builtSprites = Sprites();
}

// The file of the run under exactly `name`, every other spelling of it gone.
void PutFile(std::string_view name, const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(".", ec)) {
        const std::string n = entry.path().filename().string();
        if (n.size() == name.size() && n != name && ResolveFileName(std::string(name)) == n) fs::remove(entry.path(), ec);
    }
    std::ofstream f(std::string(name), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

void Run(std::string_view name, const std::uint8_t* data, std::size_t size, std::string_view script,
         const std::function<void()>& body) {
    Prepare();
    InGameFolder in;
    host.emplace();
    SetCurrentHost(&*host);
    // Each key comes 20 ms after the one before was read, as a player's would: the screens
    // throw away the keys typed while they draw.
    std::string paced;
    for (std::size_t at = 0; at < script.size();) {
        std::size_t end = script.find('\n', at);
        if (end == std::string_view::npos) end = script.size();
        const std::string_view line = script.substr(at, end - at);
        if (line.starts_with("key ") || line.starts_with("type ")) paced += "wait 20\n";
        paced.append(line).append("\n");
        at = end + 1;
    }
    std::string error;
    if (!host->script.Parse(paced, error)) {
        std::fprintf(stderr, "fuzz: %s\n", error.c_str());
        std::abort();
    }
    host->hasScript = true;
    ResetServices();
    ResetGameState();
    InitGraph(CgaDriver, CgaMode1, "");
    PutFile(name, data, size);
    int code = -1;
    try {
        body();
    } catch (const ProgramEnd& end) {
        // Every end the game chooses, a run-time error report and a script run out are fine.
        code = end.code;
    }
    // For a look at what a run did: ZT_FUZZ_SHOT=FILE.png keeps its last screen, and
    // ZT_FUZZ_VERBOSE says how it ended.
    if (const char* shot = std::getenv("ZT_FUZZ_SHOT")) WriteScreenPng(shot);
    if (std::getenv("ZT_FUZZ_VERBOSE"))
        std::fprintf(stderr, "fuzz: %zu bytes as %.*s, ended with %d after %lld ms of virtual time\n", size,
                     static_cast<int>(name.size()), name.data(), code, static_cast<long long>(host->NowUs() / 1000));
    ResetGameState();  // closes what the run left open and lets go of what it kept
    CloseGraph();
}

void GiveBuiltSprites() {
    Sprites() = builtSprites;
    State().game.spritesLoaded = true;
}

void BindBuiltBase() {
    GameState& s = State();
    s.game.baseName = "CIENCIAS";
    s.game.playerName = "ANA";
    OpenQuestionBase(s.game.baseName);
}

void ShowBuiltLabyrinth() {
    GameState& s = State();
    s.game.level = 1;
    s.labyrinth.levelText = "01";
    LoadLabyrinth(1, s.labyrinth.grid);
    s.labyrinth.sector = 1;
    ClearDevice();
    SetBkColor(s.labyrinth.backgroundColour);
    PlayFieldView();
    DrawSector();
    InitStatusLine();
}

}  // namespace zt::fuzz
