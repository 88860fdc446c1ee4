// The help text's lines checked and turned into the game's DOS text file.
#include "zbuild/help.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/services.h"

namespace zt::zbuild {
namespace {

std::string CodePointName(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

// The line in code page 437, or false with `bad` saying what has no place in a help line.
bool HelpLineToCp437(std::string_view s, std::string& out, std::string& bad) {
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<std::uint8_t>(s[i]);
        char32_t cp = b;
        std::size_t len = 1;
        if (b >= 0xC2 && b <= 0xDF) {
            cp = b & 0x1F;
            len = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            cp = b & 0x0F;
            len = 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            cp = b & 0x07;
            len = 4;
        } else if (b >= 0x80) {
            char buf[48];
            std::snprintf(buf, sizeof buf, "byte 0x%02X is not UTF-8 text", b);
            bad = buf;
            return false;
        }
        if (i + len > s.size()) {
            bad = "the line ends inside a UTF-8 character";
            return false;
        }
        for (std::size_t k = 1; k < len; ++k) {
            const auto c = static_cast<std::uint8_t>(s[i + k]);
            if ((c & 0xC0) != 0x80) {
                bad = "a broken UTF-8 character";
                return false;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp < 0x20 || cp == 0x7F) {
            bad = "a control character (" + CodePointName(cp) + ") in the line";
            return false;
        }
        const int code = UnicodeToCp437(cp);
        if (code < 0) {
            bad = "'" + std::string(s.substr(i, len)) + "' (" + CodePointName(cp) +
                  ") is not a character of the game's code page";
            return false;
        }
        out.push_back(static_cast<char>(code));
        i += len;
    }
    return true;
}

}  // namespace

std::optional<Bytes> HelpFile(const std::string& file, const std::vector<std::string>& lines, Problems& problems) {
    Bytes out;
    bool ok = true;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const int lineNo = static_cast<int>(n) + 1;
        std::string text, bad;
        if (!HelpLineToCp437(lines[n], text, bad)) {
            problems.Add(file, lineNo, bad);
            ok = false;
            continue;
        }
        if (text.size() > static_cast<std::size_t>(kHelpLineMax)) {
            problems.Add(file, lineNo,
                         std::to_string(text.size()) + " characters; a help line holds at most " +
                             std::to_string(kHelpLineMax));
            ok = false;
            continue;
        }
        out.insert(out.end(), text.begin(), text.end());
        out.push_back('\r');
        out.push_back('\n');
    }
    if (!ok) return std::nullopt;
    out.push_back(0x1A);  // the end of a DOS text
    return out;
}

}  // namespace zt::zbuild
