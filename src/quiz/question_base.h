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

struct BaseCredits {
    std::string description, author, centre, date;  // PString[35] each, stored scrambled
};

// Record layouts: one field list each, used for reading and writing.
void DecodeQuestionRecord(const std::uint8_t* bytes, QuestionRecord& rec);
void EncodeQuestionRecord(const QuestionRecord& rec, std::uint8_t* bytes);
void DecodeBaseCredits(const std::uint8_t* bytes, BaseCredits& credits);
void EncodeBaseCredits(const BaseCredits& credits, std::uint8_t* bytes);
bool QuestionRecordValid(const std::uint8_t* bytes);

int OpenQuestionBase(const std::string& baseName);
std::int32_t QuestionCount();
bool ReadQuestion(int n, QuestionRecord& rec);
void CloseQuestionBase();
bool ReadBaseCredits(const std::string& baseName, BaseCredits& credits);

}  // namespace zt
