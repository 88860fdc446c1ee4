// The script player shared by both hosts.
#include "platform/script.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/png.h"
#include "platform/services.h"

namespace zt {
namespace {

// The longest the waits of one script may add up to: the player works out each moment in
// microseconds of a 64-bit clock, from a start that may itself lie up to as far on, so a script
// never asks for a moment the clock cannot hold (about 146,000 years).
constexpr long long kMaxScriptWaitMs = std::numeric_limits<std::int64_t>::max() / 1000 / 2;

}  // namespace

std::optional<ScriptKey> KeyFromName(const std::string& name) {
    struct Named {
        const char* name;
        ScriptKey key;
    };
    static constexpr Named kNames[] = {
        {"Enter", {13, 0}},    {"Esc", {27, 0}},      {"Space", {32, 0}},    {"Backspace", {8, 0}},
        {"Tab", {9, 0}},       {"Up", {0, 0x48}},     {"Down", {0, 0x50}},   {"Left", {0, 0x4B}},
        {"Right", {0, 0x4D}},  {"Home", {0, 0x47}},   {"End", {0, 0x4F}},    {"PgUp", {0, 0x49}},
        {"PgDn", {0, 0x51}},   {"F1", {0, 0x3B}},     {"Alt+J", {0, 0x24}},
    };
    for (const auto& n : kNames)
        if (name == n.name) return n.key;
    std::string c = Utf8ToCp437(name);
    if (c.size() == 1 && c[0] != 0) return ScriptKey{static_cast<std::uint8_t>(c[0]), 0};
    return std::nullopt;
}

bool ScriptPlayer::Parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    long long waitedMs = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        line = line.substr(start);
        size_t sp = line.find(' ');
        std::string verb = line.substr(0, sp);
        std::string arg = sp == std::string::npos ? std::string() : line.substr(sp + 1);
        auto bad = [&](const std::string& why) {
            error = "script line " + std::to_string(number) + ": " + why;
            return false;
        };
        if (verb == "wait") {
            char* end = nullptr;
            errno = 0;
            long long ms = std::strtoll(arg.c_str(), &end, 10);
            if (arg.empty() || *end != '\0' || ms < 0) return bad("wait needs milliseconds");
            if (errno == ERANGE || ms > kMaxScriptWaitMs - waitedMs)
                return bad("wait " + arg + " ms is longer than the clock can hold");
            waitedMs += ms;
            commands_.push_back({Command::Wait, ms, {}, {}});
        } else if (verb == "key") {
            auto k = KeyFromName(arg);
            if (!k) return bad("unknown key '" + arg + "'");
            commands_.push_back({Command::Key, 0, *k, {}});
        } else if (verb == "type") {
            for (char ch : Utf8ToCp437(arg))
                commands_.push_back({Command::Key, 0, {static_cast<std::uint8_t>(ch), 0}, {}});
        } else if (verb == "close") {
            if (!arg.empty()) return bad("close takes nothing after it");
            commands_.push_back({Command::Close, 0, {}, {}});
        } else if (verb == "shot") {
            if (arg.empty()) return bad("shot needs a file name");
            commands_.push_back({Command::Shot, 0, {}, arg});
        } else {
            return bad("unknown command '" + verb + "'");
        }
    }
    return true;
}

bool ScriptPlayer::Load(const std::string& path, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot read script " + path;
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return Parse(ss.str(), error);
}

void ScriptPlayer::Step(std::int64_t nowUs) {
    while (next_ < commands_.size() && !keyOutstanding_) {
        Command& c = commands_[next_];
        if (c.kind == Command::Wait) {
            if (nowUs < baseUs_ + (waitedMs_ + c.ms) * 1000) return;
            waitedMs_ += c.ms;
            ++next_;
        } else if (c.kind == Command::Close) {
            ++next_;
            WindowClosed();
        } else if (c.kind == Command::Shot) {
            if (!WriteScreenPng(c.file)) std::fprintf(stderr, "script: cannot write %s\n", c.file.c_str());
            ++next_;
        } else {
            if (KeysWaiting() > 0) return;
            PushKey(c.key.ascii, c.key.scan);
            keyOutstanding_ = true;
            ++next_;
        }
    }
}

void ScriptPlayer::KeyConsumed(std::int64_t nowUs) {
    if (!keyOutstanding_) return;
    keyOutstanding_ = false;
    baseUs_ = nowUs;
    waitedMs_ = 0;
}

std::int64_t ScriptPlayer::NextDueUs(std::int64_t nowUs) const {
    if (keyOutstanding_ || next_ >= commands_.size()) return -1;
    const Command& c = commands_[next_];
    if (c.kind == Command::Wait) return baseUs_ + (waitedMs_ + c.ms) * 1000;
    if (c.kind == Command::Key && KeysWaiting() > 0) return -1;
    return nowUs;
}

}  // namespace zt
