// The teacher's commands on one question base: crear (source -> NAME.pgs and NAME.AUT), ver
// (NAME.pgs -> the text format), comprobar (checks only) and resultados (the base's ranking and
// hall of fame). Owns no state.
#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace zt::zpreguntas {

// Exit codes of the commands.
inline constexpr int kDone = 0;
inline constexpr int kRefused = 1;   // a problem in the base, or a file that cannot be read or written
inline constexpr int kBadUsage = 2;  // a wrong command line

// Builds NAME.pgs and NAME.AUT from `input` (NAME.txt or NAME.csv) into `folder` (created when
// missing). Writes nothing at all when anything is wrong; then every problem goes to `err`.
int Create(const std::filesystem::path& input, const std::filesystem::path& folder, std::ostream& out,
           std::ostream& err);

// Prints NAME.pgs, and its credits from the NAME.AUT beside it, as the text format.
int Show(const std::filesystem::path& pgs, std::ostream& out, std::ostream& err);

// Checks `input` (NAME.txt, NAME.csv or NAME.pgs) and prints its question count and every problem.
int Check(const std::filesystem::path& input, std::ostream& out, std::ostream& err);

// Prints the ranking and the hall of fame of the base `base` (NAME or FOLDER/NAME) as tables, or
// with `csv` as one CSV sheet; a NAME alone is looked for in the current directory, then in
// `playerFolder`. Damaged files are said on `err` with what can be read of them shown.
int Results(const std::filesystem::path& base, bool csv, const std::string& playerFolder, std::ostream& out,
            std::ostream& err);

// The command line: the words after the program's name. `templatePath` is where the sheet
// template lies, for the help to name (empty when the program does not know).
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const std::string& templatePath = {});

// The help text (Spanish, UTF-8), naming the template's place.
std::string HelpText(const std::string& templatePath);

// The name of the sheet template, installed among the game's shipped files and put beside the
// game files of a build.
inline constexpr char kTemplateName[] = "plantilla.csv";

}  // namespace zt::zpreguntas
