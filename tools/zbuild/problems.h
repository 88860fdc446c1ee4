// What the data builder found wrong in the assets, collected so that an author sees every
// mistake of a run at once. Owns nothing global.
#pragma once
#include <string>
#include <vector>

namespace zt::zbuild {

// Each message reads "FILE:LINE: what" (or "FILE: what" when no line is to blame), in the order
// found.
struct Problems {
    std::vector<std::string> messages;

    void Add(const std::string& file, int line, const std::string& what) {
        messages.push_back(file + ":" + std::to_string(line) + ": " + what);
    }
    void Add(const std::string& file, const std::string& what) { messages.push_back(file + ": " + what); }
    bool Any() const { return !messages.empty(); }
    std::size_t Count() const { return messages.size(); }
};

}  // namespace zt::zbuild
