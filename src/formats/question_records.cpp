// The question base's two records, read and written through their field lists.
#include "formats/question_records.h"

namespace zt {

QuestionRecord DecodeQuestionRecord(std::span<const std::uint8_t, kQuestionRecordSize> bytes) {
    QuestionRecord rec;
    rec.title = GetText(bytes, Field(QuestionField::Title));
    rec.question = GetText(bytes, Field(QuestionField::Question));
    // An answer whose length byte says more than 30 used to take in the bytes of the next field
    // (the next answer, or the right answer's number); it is cut to its 30 characters instead.
    for (int n = 1; n <= kAnswerCount; ++n) rec.answers[n] = GetText(bytes, AnswerField(n));
    rec.correct = static_cast<std::uint8_t>(GetUnsigned(bytes, Field(QuestionField::Correct)));
    return rec;
}

QuestionRecordBytes EncodeQuestionRecord(const QuestionRecord& rec) {
    QuestionRecordBytes bytes{};
    PutText(bytes, Field(QuestionField::Title), rec.title);
    PutText(bytes, Field(QuestionField::Question), rec.question);
    for (int n = 1; n <= kAnswerCount; ++n) PutText(bytes, AnswerField(n), rec.answers[n]);
    PutInteger(bytes, Field(QuestionField::Correct), rec.correct);
    return bytes;
}

bool QuestionRecordValid(std::span<const std::uint8_t, kQuestionRecordSize> bytes) {
    const unsigned title = StoredLength(bytes, Field(QuestionField::Title));
    const unsigned question = StoredLength(bytes, Field(QuestionField::Question));
    const unsigned correct = GetUnsigned(bytes, Field(QuestionField::Correct));
    return title <= kTitleMax && question >= 1 && question <= kQuestionMax && correct >= 1 &&
           correct <= kAnswerCount;
}

std::array<std::string, 4> CreditTexts(const BaseCredits& c) { return {c.description, c.author, c.centre, c.date}; }

BaseCredits CreditsFromTexts(const std::array<std::string, 4>& t) {
    return {t[0], t[1], t[2], t[3]};
}

BaseCredits DecodeBaseCredits(std::span<const std::uint8_t, kBaseCreditsSize> bytes) {
    std::array<std::string, 4> texts;
    for (std::size_t k = 0; k < texts.size(); ++k) texts[k] = GetText(bytes, kCreditsFields[k]);
    return CreditsFromTexts(texts);
}

BaseCreditsBytes EncodeBaseCredits(const BaseCredits& credits) {
    BaseCreditsBytes bytes{};
    const auto texts = CreditTexts(credits);
    for (std::size_t k = 0; k < texts.size(); ++k) PutText(bytes, kCreditsFields[k], texts[k]);
    return bytes;
}

}  // namespace zt
