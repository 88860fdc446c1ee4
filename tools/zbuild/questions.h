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

// The question as the dialog shows it, broken between words: the words of the first line, those
// of the second, and what is left over for want of room (empty when it fits). Runs of blanks count
// as one. `longWord` is set when a word is longer than a whole line, which no break can help.
struct QuestionLines {
    std::string first, second, rest;
    std::string longWord;
};
QuestionLines BreakQuestion(std::string_view text);

// The question as the record keeps it: when it is longer than one line, the whole words that fit
// in 35 characters, padded with blanks to 35, followed by the rest. False when the rest does not
// fit a second line (or a word is longer than a line).
bool WrapQuestion(std::string_view text, std::string& stored);

// The typographic characters a word processor or a spreadsheet puts in, in the plain forms the
// game can show: curly double quotes as « and », curly apostrophes as ', dashes and the minus sign
// as -, the ellipsis as three dots, the euro sign as the word "euros", a line break as a blank.
// Each kind that was met is added to `notes` (file and line left for the caller) once, naming the
// characters found.
std::string PlainTypography(std::string_view utf8, std::vector<Problem>& notes);

// Two answers that read the same to a pupil: the same letters, a run of blanks counted as one (an
// accented capital the game lacks is already its plain letter). Texts in code page 437.
bool SameAnswer(std::string_view a, std::string_view b);
// Two answers that differ only in capitals or accents (not the tilde of ñ): on
// purpose in a spelling question, else most likely one answer written twice.
bool SameButForCase(std::string_view a, std::string_view b);

// Reads the text of a base:
//   '#' comment lines anywhere;
//   the headers "@descripcion", "@autor", "@centro", "@fecha", each once, before the questions;
//   questions separated by empty lines, each an optional "T title", a "P question" and five
//   answer lines, "+ answer" for the right one (exactly one) and "- answer" for the others.
// Gives the two files, or nothing after adding what is wrong to `problems`. What the base keeps
// otherwise than it was written (typographic characters) and what may give an answer away (a
// right answer of two words or more that another question of the base names word for word) goes
// to `warnings`, which never stops the build.
std::optional<QuestionBase> BuildQuestionBase(const std::string& file, const std::vector<std::string>& lines,
                                              Problems& problems, Problems& warnings);
// The same, for a caller that has no use for the warnings.
std::optional<QuestionBase> BuildQuestionBase(const std::string& file, const std::vector<std::string>& lines,
                                              Problems& problems);

}  // namespace zt::zbuild
