// The browser edition's entry: the game's folder is the one the page keeps in the browser's
// storage, with the shipped files read from the page's package; the game runs on the web host, and its
// end is shown in the page. Also what the page asks of the program while the game sleeps: adding
// a teacher's base, the list of bases, a base's class results, and the state for the page's tests.
// Owns the list of shipped bases.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bases.h"
#include "game_state.h"
#include "platform/files.h"
#include "platform/program_end.h"
#include "platform/host_run.h"
#include "platform/services.h"
#include "platform/web_host.h"
#include "shell/startup.h"
#include "ui/keys.h"

namespace {

namespace fs = std::filesystem;

// Where the page put things before main: the shipped files (in memory, from the .data package),
// the folder kept in the browser's storage, and the teacher's files on their way in.
constexpr const char* kShipped = "/shipped";
constexpr const char* kGameFolder = "/zantiro";
constexpr const char* kIncoming = "/incoming";

std::vector<std::string> shippedBases;
std::string reply;  // the last answer handed to the page, alive until its next question

// The shipped files stay where the page put them, read only, and the game looks there for what its
// own folder does not hold, as an installed game does; the player's folder is the one the browser
// keeps. The shipped bases' names are noted: a teacher's base may not take one. Gives the folders
// the game is run in.
zt::FileFolders UseFolders() {
    std::error_code ec;
    fs::create_directories(kGameFolder, ec);
    for (fs::directory_iterator it(kShipped, ec), end; !ec && it != end; it.increment(ec)) {
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".pgs") shippedBases.push_back(it->path().stem().string());
    }
    fs::current_path(kGameFolder, ec);
    return {kGameFolder, kShipped};
}

std::string Json(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string JsonList(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + Json(items[i]);
    return out + "]";
}

// The game from its first state: what RunGame runs on the web host.
void Game() {
    zt::ResetGameState();
    // A gamepad the browser shows after the start is calibrated as the start calibrates one.
    zt::SetStickHook(zt::CalibrateJoystick);
    zt::RunProgram();
}

}  // namespace

EM_JS(void, zt_js_ended, (int code, const char* screen, int hasText),
      { Module.ztPage.ended(code, UTF8ToString(screen), hasText != 0); });

int main() {
    const zt::FileFolders folders = UseFolders();
    std::unique_ptr<zt::Host> host = zt::CreateWebHost();
    const int code = zt::RunGame(*host, folders, Game);
    // The text screen the program ended on, as the page shows it: the 80 x 25 cells in their colours.
    const bool hasText = !zt::TextScreenForTerminal(false).empty();
    zt::NotifyFilesChanged();
    zt_js_ended(code, zt::RenderTextScreen(zt::TextMarkup::Html).c_str(), hasText ? 1 : 0);
    // The host stays: the page may still add bases and download results after the game.
    host.release();
    return code;
}

// The teacher's files the page put into /incoming: built or checked, and added. Gives JSON:
// {"ok": bool, "added": [names], "messages": [lines]}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zt_web_add_bases() {
    const zt::web::AddReport r = zt::web::AddBases(kIncoming, kGameFolder, shippedBases);
    zt::NotifyFilesChanged();
    reply = std::string("{\"ok\":") + (r.ok ? "true" : "false") + ",\"added\":" + JsonList(r.added) +
            ",\"messages\":" + JsonList(r.messages) + "}";
    return reply.c_str();
}

// The page is going away (the tab closed, another page opened in it): what closing the desktop
// window does, done now while the page still runs: a labyrinth's score goes into the ranking.
extern "C" EMSCRIPTEN_KEEPALIVE void zt_web_leaving() {
    try {
        zt::WindowClosed();
    } catch (const zt::ProgramEnd&) {
        // The program's end is the page's; the game stays asleep where it was.
    }
}

// 1 while leaving the page would end a game whose score is at stake.
extern "C" EMSCRIPTEN_KEEPALIVE int zt_web_in_game() { return zt::CloseHookSet() ? 1 : 0; }

// {"bases": [names], "shipped": [names]}
extern "C" EMSCRIPTEN_KEEPALIVE const char* zt_web_bases() {
    // The game lists both folders' bases, a name once.
    std::vector<std::string> all = zt::web::BasesIn(kGameFolder);
    for (const std::string& b : shippedBases)
        if (std::find(all.begin(), all.end(), b) == all.end()) all.push_back(b);
    std::sort(all.begin(), all.end());
    reply = "{\"bases\":" + JsonList(all) + ",\"shipped\":" + JsonList(shippedBases) + "}";
    return reply.c_str();
}

// {"ok": true, "csv": text} or {"ok": false, "message": text}
extern "C" EMSCRIPTEN_KEEPALIVE const char* zt_web_results(const char* name) {
    std::string csv, error;
    if (zt::web::ClassResultsCsv(kGameFolder, name ? name : "", csv, error))
        reply = "{\"ok\":true,\"csv\":" + Json(csv) + "}";
    else
        reply = "{\"ok\":false,\"message\":" + Json(error) + "}";
    return reply.c_str();
}

// What the game reads from the player now, for the page's controls on a touch screen: 0 any key,
// 1 a line of text, 2 S or N, 3 a numbered option, 4 a name of a list (zt_web_reading_list), with
// the number of options times 16 added.
extern "C" EMSCRIPTEN_KEEPALIVE int zt_web_reading() {
    const zt::ReadingNow r = zt::CurrentReading();
    return static_cast<int>(r.what) | r.choices << 4;
}

// The list the game reads a name from, as zt_web_reading says: {"x1", "x2", "firstY", "rowStep",
// "rows", "top", "selected"}, in the game's pixels and counted from 1.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zt_web_reading_list() {
    const zt::ReadingList l = zt::CurrentReading().list;
    reply = "{\"x1\":" + std::to_string(l.x1) + ",\"x2\":" + std::to_string(l.x2) + ",\"firstY\":" + std::to_string(l.firstY) +
            ",\"rowStep\":" + std::to_string(l.rowStep) + ",\"rows\":" + std::to_string(l.rows) + ",\"top\":" +
            std::to_string(l.top) + ",\"selected\":" + std::to_string(l.selected) + "}";
    return reply.c_str();
}

// What the page's tests look at: the labyrinth, the sector and the player's cell in it, the score,
// the in-play loop's passes towards the next blink, the time used, whether the joystick is on, whether the title screen built the sprites,
// the base and the player's name, the grid.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zt_web_state() {
    const zt::GameState& s = zt::State();
    std::string grid(s.labyrinth.grid.begin(), s.labyrinth.grid.end());
    for (char& c : grid)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) c = '?';
    reply = "{\"level\":" + std::to_string(s.game.level) + ",\"sector\":" + std::to_string(s.labyrinth.sector) +
            ",\"row\":" + std::to_string(s.sector.playerRow) + ",\"col\":" + std::to_string(s.sector.playerCol) +
            ",\"score\":" + std::to_string(s.game.score) + ",\"passes\":" + std::to_string(s.labyrinth.idleCount) +
            ",\"time\":" + std::to_string(s.labyrinth.timeUsed) + ",\"stick\":" + (s.run.joystickEnabled ? "true" : "false") +
            ",\"sprites\":" + (s.game.spritesLoaded ? "true" : "false") + ",\"base\":" + Json(zt::Cp437ToUtf8(s.game.baseName)) +
            ",\"player\":" + Json(zt::Cp437ToUtf8(s.game.playerName)) + ",\"grid\":" + Json(grid) + "}";
    return reply.c_str();
}
