// Key scripts: one command a line (wait MS, key NAME, type TEXT, shot FILE.png, close, # comment),
// fed to the game as if typed; `close` is the player closing the window. Both hosts play them; a
// key is given only once the previous one was read, and `wait` counts from that moment (or from
// the start).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zt {

struct ScriptKey {
    std::uint8_t ascii = 0;
    std::uint8_t scan = 0;
};

// A key name of the script (Enter, Esc, Space, Backspace, Tab, Up, Down, Left, Right, Home, End,
// PgUp, PgDn, F1, Alt+J, or one character written in UTF-8).
std::optional<ScriptKey> KeyFromName(const std::string& name);

class ScriptPlayer {
public:
    // Parses a script; false with a message naming the line on a bad command.
    bool Parse(const std::string& text, std::string& error);
    bool Load(const std::string& path, std::string& error);
    // Runs what is due at `nowUs`: pushes the next key when the buffer is empty, takes screenshots.
    void Step(std::int64_t nowUs);
    // The game read the last key byte waiting.
    void KeyConsumed(std::int64_t nowUs);
    // Nothing more will ever come from the script.
    bool Exhausted() const { return next_ >= commands_.size() && !keyOutstanding_; }
    // When Step next has something to do: the end of the wait under way, or `nowUs` for a command
    // it can run at once; -1 while it waits for the game to read a key, and when it is done. A host
    // that sleeps wakes for it.
    std::int64_t NextDueUs(std::int64_t nowUs) const;

private:
    struct Command {
        enum Kind { Wait, Key, Shot, Close } kind;
        std::int64_t ms = 0;
        ScriptKey key;
        std::string file;
    };
    std::vector<Command> commands_;
    size_t next_ = 0;
    std::int64_t baseUs_ = 0;     // when the previous key was read, or the start
    std::int64_t waitedMs_ = 0;   // waits passed since then
    bool keyOutstanding_ = false;
};

}  // namespace zt
