// The two records of a question base: QuestionRecord (240 bytes), the records of NAME.pgs one
// after another with no header, and BaseCredits (144 bytes), the one record of NAME.AUT. Owns no
// state.
//
//   QuestionRecord  offset width  field
//                      0    13    title       PString[12]: the heading above the question, empty for none
//                     13    71    question    PString[70]: two lines of 35 characters
//                     84    31    answers[1]  PString[30] (answers[2] at 115, [3] at 146, [4] at 177, [5] at 208)
//                    239     1    correct     the number of the right answer, 1 to 5
//
//   BaseCredits     offset width  field (each a PString[35], stored scrambled)
//                      0    36    description
//                     36    36    author
//                     72    36    centre
//                    108    36    date
//
// Decode gives the texts as the game uses them: a length byte beyond its field's room is cut to
// the room, and the credits come out plain. Encode writes zeros in every unused tail, cuts a text
// longer than its field, and scrambles the credits.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "formats/fields.h"

namespace zt {

inline constexpr std::size_t kQuestionRecordSize = 240;
inline constexpr std::size_t kBaseCreditsSize = 144;
inline constexpr int kTitleMax = 12;
inline constexpr int kQuestionMax = 70;
inline constexpr int kAnswerMax = 30;
inline constexpr int kAnswerCount = 5;
inline constexpr int kCreditMax = 35;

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

enum class QuestionField : std::size_t { Title, Question, Answer1, Answer2, Answer3, Answer4, Answer5, Correct };
inline constexpr std::array<FieldSpec, 8> kQuestionFields = {{
    TextField("title", 0, kTitleMax),
    TextField("question", 13, kQuestionMax),
    TextField("answers[1]", 84, kAnswerMax),
    TextField("answers[2]", 115, kAnswerMax),
    TextField("answers[3]", 146, kAnswerMax),
    TextField("answers[4]", 177, kAnswerMax),
    TextField("answers[5]", 208, kAnswerMax),
    IntegerField("correct", 239, 1),
}};
static_assert(FieldsFill(kQuestionFields, kQuestionRecordSize));
constexpr const FieldSpec& Field(QuestionField f) { return kQuestionFields[static_cast<std::size_t>(f)]; }
// The field of answer n, 1 to 5.
constexpr const FieldSpec& AnswerField(int n) {
    return kQuestionFields[static_cast<std::size_t>(QuestionField::Answer1) + static_cast<std::size_t>(n - 1)];
}

// In the order of the record, which is also the order of the lines the credits window shows.
enum class CreditsField : std::size_t { Description, Author, Centre, Date };
inline constexpr std::array<FieldSpec, 4> kCreditsFields = {{
    TextField("description", 0, kCreditMax, true),
    TextField("author", 36, kCreditMax, true),
    TextField("centre", 72, kCreditMax, true),
    TextField("date", 108, kCreditMax, true),
}};
static_assert(FieldsFill(kCreditsFields, kBaseCreditsSize));
constexpr const FieldSpec& Field(CreditsField f) { return kCreditsFields[static_cast<std::size_t>(f)]; }

using QuestionRecordBytes = std::array<std::uint8_t, kQuestionRecordSize>;
using BaseCreditsBytes = std::array<std::uint8_t, kBaseCreditsSize>;

QuestionRecord DecodeQuestionRecord(std::span<const std::uint8_t, kQuestionRecordSize> bytes);
QuestionRecordBytes EncodeQuestionRecord(const QuestionRecord& rec);
// The game's check before it asks a question: a title of at most 12 characters, a question of 1
// to 70, and a right answer 1 to 5. The answers' lengths are not checked.
bool QuestionRecordValid(std::span<const std::uint8_t, kQuestionRecordSize> bytes);

BaseCredits DecodeBaseCredits(std::span<const std::uint8_t, kBaseCreditsSize> bytes);
BaseCreditsBytes EncodeBaseCredits(const BaseCredits& credits);
// The four texts in the order of the record, for code that walks them (lists, the text format).
std::array<std::string, 4> CreditTexts(const BaseCredits& credits);
BaseCredits CreditsFromTexts(const std::array<std::string, 4>& texts);

}  // namespace zt
