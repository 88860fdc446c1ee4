// The help text's lines checked and turned into the game's DOS text file.
#include "zbuild/help.h"

#include "zbuild/questions.h"

namespace zt::zbuild {

std::optional<Bytes> HelpFile(const std::string& file, const std::vector<std::string>& lines, Problems& problems) {
    Bytes out;
    bool ok = true;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const int lineNo = static_cast<int>(n) + 1;
        std::string text;
        Problem fault;
        if (!TextToCp437(lines[n], text, fault, /*exact=*/true)) {
            fault.file = file;
            fault.line = lineNo;
            problems.found.push_back(fault);
            ok = false;
            continue;
        }
        if (text.size() > static_cast<std::size_t>(kHelpLineMax)) {
            problems.Add(file, lineNo, ProblemKind::HelpLineTooLong, {static_cast<int>(text.size()), kHelpLineMax});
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
