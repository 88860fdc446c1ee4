// The teacher's bases in the browser edition: files dropped on the page or chosen with its button
// become bases in the game's folder, by the teacher's tool's own code and with its checks and
// messages; and the class results of a base for the page to download. Owns no state.
#pragma once
#include <string>
#include <vector>

namespace zt::web {

struct AddReport {
    bool ok = false;                    // every file given made or brought a base
    std::vector<std::string> added;     // the bases now in the folder, by name
    std::vector<std::string> messages;  // Spanish, one finding or result a line, in order
};

// Takes every file in `incoming` (the files as the teacher gave them, by their own names): a
// NAME.txt or NAME.csv is built into NAME.pgs and NAME.AUT as `zpreguntas crear` builds it; a
// NAME.pgs comes with its NAME.AUT and is checked as `zpreguntas comprobar` checks it. A base is
// put into `gameFolder` only whole and only when nothing is wrong with it; a base of the same
// name there is replaced, but not one of `shippedBases` (names, without regard to case). Empties
// `incoming`.
AddReport AddBases(const std::string& incoming, const std::string& gameFolder,
                   const std::vector<std::string>& shippedBases);

// The names of the bases in `folder` (NAME of each NAME.pgs), in the order the game lists them.
std::vector<std::string> BasesIn(const std::string& folder);

// The class results of base `name` in `folder` as a CSV sheet (UTF-8, ';'), or false with a
// Spanish message.
bool ClassResultsCsv(const std::string& folder, const std::string& name, std::string& csv, std::string& error);

}  // namespace zt::web
