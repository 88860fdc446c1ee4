// Question bases from their UTF-8 text: each becomes NAME.pgs (240-byte question records) and
// NAME.AUT (the 144-byte credits record, scrambled), both written through the game's own field
// lists (formats/question_records.h). Owns no state.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/question_records.h"
#include "zbuild/binary.h"
#include "zbuild/problems.h"

namespace zt::zbuild {

inline constexpr int kQuestionLine = 35;  // the question shows as two lines of this many

// The keys of the credits in the text format ("@descripcion ..."), in the order of the credits
// record's fields.
inline constexpr std::array<std::string_view, 4> kCreditKeys = {"descripcion", "autor", "centro", "fecha"};

struct QuestionBase {
    Bytes questions;  // NAME.pgs
    Bytes credits;    // NAME.AUT
    int count = 0;    // records in NAME.pgs
};

// A base name that the game's directory search lists: 1 to 8 letters, digits or underscores.
bool ValidBaseName(std::string_view name);

// UTF-8 text in code page 437, the capitals with an acute accent the code page lacks written
// plain (unless `exact`, as for the help text, which is shown as its author wrote it). False, with `fault` holding the kind and values of the first character that has no
// place there (a broken UTF-8 sequence, a control character, a character the code page lacks),
// when the text cannot be converted faithfully; the caller names the file and line.
bool TextToCp437(std::string_view utf8, std::string& out, Problem& fault, bool exact = false);

// The question as the dialog shows it: when it is longer than one line, the whole words that fit
// in 35 characters, padded with blanks to 35, followed by the rest. Runs of blanks count as one.
// False when the rest does not fit a second line (or the first word is longer than a line).
bool WrapQuestion(std::string_view text, std::string& stored);

// Reads the text of a base:
//   '#' comment lines anywhere;
//   the headers "@descripcion", "@autor", "@centro", "@fecha", each once, before the questions;
//   questions separated by empty lines, each an optional "T title", a "P question" and five
//   answer lines, "+ answer" for the right one (exactly one) and "- answer" for the others.
// Gives the two files, or nothing after adding what is wrong to `problems`.
std::optional<QuestionBase> BuildQuestionBase(const std::string& file, const std::vector<std::string>& lines,
                                              Problems& problems);

}  // namespace zt::zbuild
