// Question bases (NAME.pgs) and their credits (NAME.AUT): opening and reading the base, and the
// credits. The two records' layouts are in formats/question_records.h. Owns the open base file
// through the game state's `baseFile`.
#pragma once
#include <cstdint>
#include <string>

#include "formats/question_records.h"

namespace zt {

// Opens baseName + ".pgs" as `baseFile`; the I/O result, 0 on success. A base without one whole
// record is refused with a read error and left closed.
int OpenQuestionBase(const std::string& baseName);
// Whole records in the open base; 0 when none is open.
std::int32_t QuestionCount();
// Reads record n and checks it: true when `rec` holds a valid question. A read error is shown
// and retried after each key until the read succeeds, or gives false when the key is Esc; an
// invalid record is shown and gives false. A record number the base does not hold gives false
// at once.
bool ReadQuestion(int n, QuestionRecord& rec);
void CloseQuestionBase();
// The credits of baseName + ".AUT", plain; false when the file cannot be opened or holds no
// whole record.
bool ReadBaseCredits(const std::string& baseName, BaseCredits& credits);

}  // namespace zt
