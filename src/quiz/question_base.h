// Question bases (NAME.pgs, 240-byte records) and their credits (NAME.AUT, one 144-byte record).
// Owns the open base file through the game state's `baseFile`.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace zt {

inline constexpr unsigned kQuestionRecordSize = 240;
inline constexpr unsigned kCreditsRecordSize = 144;

struct QuestionRecord {
    std::string title;                   // PString[12]
    std::string question;                // PString[70]: two lines of 35 characters
    std::array<std::string, 6> answers;  // [1..5] used, PString[30] each
    std::uint8_t correct = 0;            // 1..5
};

// The plain texts; the file holds each passed through TextScrambler.
struct BaseCredits {
    std::string description, author, centre, date;  // PString[35] each
};

// Record layouts: one field list each, used for reading and writing. A text longer than its
// field is cut to the field (on reading too: a length byte beyond the field's room). The credits
// are scrambled by the encoder and unscrambled by the decoder, so a tool passes plain texts.
void DecodeQuestionRecord(const std::uint8_t* bytes, QuestionRecord& rec);
void EncodeQuestionRecord(const QuestionRecord& rec, std::uint8_t* bytes);
void DecodeBaseCredits(const std::uint8_t* bytes, BaseCredits& credits);
void EncodeBaseCredits(const BaseCredits& credits, std::uint8_t* bytes);
bool QuestionRecordValid(const std::uint8_t* bytes);

// Opens baseName + ".pgs" as `baseFile`; the I/O result, 0 on success. A base without one whole
// record is refused with a read error and left closed.
int OpenQuestionBase(const std::string& baseName);
// Whole records in the open base; 0 when none is open.
std::int32_t QuestionCount();
// Reads record n and checks it: true when `rec` holds a valid question. A read error is shown
// and retried until the read succeeds; an invalid record is shown and gives false. A record
// number the base does not hold gives false at once.
bool ReadQuestion(int n, QuestionRecord& rec);
void CloseQuestionBase();
// The credits of baseName + ".AUT", plain; false when the file cannot be opened.
bool ReadBaseCredits(const std::string& baseName, BaseCredits& credits);

}  // namespace zt
