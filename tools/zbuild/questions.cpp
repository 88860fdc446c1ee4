// Question bases from their UTF-8 text.
#include "zbuild/questions.h"

#include <array>
#include <cstdio>

#include "platform/services.h"
#include "ui/windows.h"

namespace zt::zbuild {
namespace {

// QuestionRecord: one question of NAME.pgs.
constexpr std::array<Field, 8> kQuestionRecord = {{
    {"title", 0, kTitleMax + 1},
    {"question", 13, kQuestionMax + 1},
    {"answers[1]", 84, kAnswerMax + 1},
    {"answers[2]", 115, kAnswerMax + 1},
    {"answers[3]", 146, kAnswerMax + 1},
    {"answers[4]", 177, kAnswerMax + 1},
    {"answers[5]", 208, kAnswerMax + 1},
    {"correct", 239, 1},
}};
static_assert(FieldsFill(kQuestionRecord, kQuestionRecordSize));
constexpr const Field& kTitleField = kQuestionRecord[0];
constexpr const Field& kQuestionField = kQuestionRecord[1];
constexpr const Field& kCorrectField = kQuestionRecord[7];
const Field& AnswerField(int n) { return kQuestionRecord[1 + n]; }  // n from 1

// BaseCredits: the only record of NAME.AUT; each text is stored scrambled. The header keys of the
// text format, in the same order.
constexpr std::array<Field, 4> kBaseCredits = {{
    {"description", 0, kCreditMax + 1},
    {"author", 36, kCreditMax + 1},
    {"centre", 72, kCreditMax + 1},
    {"date", 108, kCreditMax + 1},
}};
static_assert(FieldsFill(kBaseCredits, kBaseCreditsSize));
constexpr std::array<std::string_view, 4> kCreditKeys = {"descripcion", "autor", "centro", "fecha"};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string CodePoint(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

bool IsAcuteCapitalWrittenPlain(char32_t cp) { return cp == U'Á' || cp == U'Í' || cp == U'Ó' || cp == U'Ú'; }

struct Answer {
    std::string text;  // code page 437
    bool right = false;
    int line = 0;
};

// One question being read.
struct Block {
    int firstLine = 0;
    int questionLine = 0;  // 0 until the P line is read
    bool hasTitle = false;
    bool broken = false;   // a line of it was refused already: no further complaints about it
    bool tooMany = false;  // the sixth answer was reported
    std::string title;     // code page 437
    std::string question;  // code page 437, wrapped
    std::vector<Answer> answers;
    bool Open() const { return firstLine != 0; }
};

class BaseReader {
public:
    BaseReader(const std::string& file, Problems& problems) : file_(file), problems_(problems) {}

    void Line(const std::string& raw, int lineNo) {
        std::string_view line = raw;
        if (!line.empty() && line[0] == '#') return;
        if (Trim(line).empty()) {
            FinishBlock();
            return;
        }
        if (line[0] == '@') return Header(line, lineNo);
        const char kind = line[0];
        if ((kind != 'T' && kind != 'P' && kind != '+' && kind != '-') || (line.size() > 1 && line[1] != ' ')) {
            Refuse(lineNo, "expected a line \"T title\", \"P question\", \"+ answer\" or \"- answer\"");
            return;
        }
        if (!block_.Open()) block_.firstLine = lineNo;
        sawBlock_ = true;
        std::string text;
        if (!Convert(Trim(line.substr(1)), lineNo, text)) {
            block_.broken = true;
            return;
        }
        switch (kind) {
            case 'T': return Title(text, lineNo);
            case 'P': return Question(text, lineNo);
            default: return AnswerLine(text, kind == '+', lineNo);
        }
    }

    void End() {
        FinishBlock();
        for (std::size_t k = 0; k < kCreditKeys.size(); ++k)
            if (creditLine_[k] == 0) problems_.Add(file_, "no @" + std::string(kCreditKeys[k]) + " line");
        if (!problems_.Any() && count_ == 0) problems_.Add(file_, "the base holds no question");
    }

    QuestionBase Result() {
        QuestionBase base;
        base.questions = std::move(records_);
        base.count = count_;
        base.credits.assign(kBaseCreditsSize, 0);
        for (std::size_t k = 0; k < kBaseCredits.size(); ++k)
            PutPString(base.credits, 0, kBaseCredits[k], TextScrambler(credits_[k]));
        return base;
    }

private:
    void Refuse(int lineNo, const std::string& what) {
        problems_.Add(file_, lineNo, what);
        if (block_.Open()) block_.broken = true;
    }

    bool Convert(std::string_view utf8, int lineNo, std::string& out) {
        std::string bad;
        if (TextToCp437(utf8, out, bad)) return true;
        problems_.Add(file_, lineNo, bad);
        return false;
    }

    void Header(std::string_view line, int lineNo) {
        if (sawBlock_) {
            Refuse(lineNo, "the @ lines come before the first question");
            return;
        }
        std::size_t space = line.find(' ');
        std::string_view key = line.substr(1, space == std::string_view::npos ? std::string_view::npos : space - 1);
        std::string_view value = space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space));
        std::size_t k = 0;
        while (k < kCreditKeys.size() && kCreditKeys[k] != key) ++k;
        if (k == kCreditKeys.size()) {
            Refuse(lineNo, "unknown header \"@" + std::string(key) + "\" (known: @descripcion, @autor, @centro, @fecha)");
            return;
        }
        if (creditLine_[k] != 0) {
            Refuse(lineNo, "a second @" + std::string(key) + " line (the first is line " +
                               std::to_string(creditLine_[k]) + ")");
            return;
        }
        creditLine_[k] = lineNo;
        std::string text;
        if (!Convert(value, lineNo, text)) return;
        if (text.size() > static_cast<std::size_t>(kCreditMax)) {
            Refuse(lineNo, "@" + std::string(key) + " is " + std::to_string(text.size()) +
                               " characters long; at most " + std::to_string(kCreditMax));
            return;
        }
        credits_[k] = text;
    }

    void Title(const std::string& text, int lineNo) {
        if (block_.hasTitle || block_.questionLine != 0 || !block_.answers.empty()) {
            Refuse(lineNo, "the title line comes first in a question, and only once");
            return;
        }
        block_.hasTitle = true;
        if (text.size() > static_cast<std::size_t>(kTitleMax)) {
            Refuse(lineNo, "the title is " + std::to_string(text.size()) + " characters long; at most " +
                               std::to_string(kTitleMax));
            return;
        }
        block_.title = text;
    }

    void Question(const std::string& text, int lineNo) {
        if (block_.questionLine != 0 || !block_.answers.empty()) {
            Refuse(lineNo, block_.questionLine != 0
                               ? "a second question line; questions are separated by an empty line"
                               : "the question line comes before its answers");
            return;
        }
        block_.questionLine = lineNo;
        if (text.empty()) {
            Refuse(lineNo, "the question is empty");
            return;
        }
        if (!WrapQuestion(text, block_.question)) {
            Refuse(lineNo, "the question does not fit two lines of " + std::to_string(kQuestionLine) +
                               " characters (broken at whole words)");
            return;
        }
    }

    void AnswerLine(const std::string& text, bool right, int lineNo) {
        if (block_.questionLine == 0) {
            // A question line refused already explains the answers that follow it.
            if (!block_.broken) Refuse(lineNo, "an answer before the question line");
            return;
        }
        if (block_.answers.size() == static_cast<std::size_t>(kAnswerCount)) {
            if (!block_.tooMany) Refuse(lineNo, "a sixth answer; a question has exactly five");
            block_.tooMany = true;
            return;
        }
        if (text.empty()) {
            Refuse(lineNo, "the answer is empty");
        } else if (text.size() > static_cast<std::size_t>(kAnswerMax)) {
            Refuse(lineNo, "the answer is " + std::to_string(text.size()) + " characters long; at most " +
                               std::to_string(kAnswerMax));
        }
        if (right) {
            for (const Answer& a : block_.answers)
                if (a.right) {
                    Refuse(lineNo, "a second right answer ('+'; line " + std::to_string(a.line) +
                                       " is one); exactly one is right");
                    break;
                }
        }
        block_.answers.push_back(Answer{text, right, lineNo});
    }

    void FinishBlock() {
        if (!block_.Open()) return;
        Block b = std::move(block_);
        block_ = Block{};
        if (b.broken) return;
        if (b.questionLine == 0) {
            problems_.Add(file_, b.firstLine, "a question without its \"P question\" line");
            return;
        }
        if (b.answers.size() != static_cast<std::size_t>(kAnswerCount)) {
            problems_.Add(file_, b.questionLine,
                          "the question has " + std::to_string(b.answers.size()) + " answers; it needs exactly " +
                              std::to_string(kAnswerCount));
            return;
        }
        int correct = 0;
        for (int n = 1; n <= kAnswerCount; ++n)
            if (b.answers[n - 1].right) correct = n;
        if (correct == 0) {
            problems_.Add(file_, b.questionLine, "the question has no right answer ('+')");
            return;
        }
        std::size_t at = records_.size();
        records_.resize(at + kQuestionRecordSize, 0);
        PutPString(records_, at, kTitleField, b.title);
        PutPString(records_, at, kQuestionField, b.question);
        for (int n = 1; n <= kAnswerCount; ++n) PutPString(records_, at, AnswerField(n), b.answers[n - 1].text);
        PutByte(records_, at + kCorrectField.offset, static_cast<std::uint8_t>(correct));
        ++count_;
    }

    const std::string& file_;
    Problems& problems_;
    Block block_;
    bool sawBlock_ = false;  // a question has begun: no more @ lines
    std::array<int, 4> creditLine_{};
    std::array<std::string, 4> credits_;
    Bytes records_;
    int count_ = 0;
};

}  // namespace

bool ValidBaseName(std::string_view name) {
    if (name.empty() || name.size() > 8) return false;
    for (char ch : name) {
        bool ok = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
        if (!ok) return false;
    }
    return true;
}

bool TextToCp437(std::string_view s, std::string& out, std::string& bad) {
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<std::uint8_t>(s[i]);
        char32_t cp;
        std::size_t len;
        if (b < 0x80) { cp = b; len = 1; }
        else if (b >= 0xC2 && b <= 0xDF) { cp = b & 0x1F; len = 2; }
        else if ((b & 0xF0) == 0xE0) { cp = b & 0x0F; len = 3; }
        else if (b >= 0xF0 && b <= 0xF4) { cp = b & 0x07; len = 4; }
        else {
            char buf[48];
            std::snprintf(buf, sizeof buf, "byte 0x%02X is not UTF-8 text", b);
            bad = buf;
            return false;
        }
        if (i + len > s.size()) {
            bad = "the text ends inside a UTF-8 character";
            return false;
        }
        for (std::size_t k = 1; k < len; ++k) {
            auto c = static_cast<std::uint8_t>(s[i + k]);
            if ((c & 0xC0) != 0x80) {
                bad = "a broken UTF-8 character";
                return false;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp < 0x20 || cp == 0x7F) {
            bad = "a control character (" + CodePoint(cp) + ") in the text";
            return false;
        }
        if (!IsAcuteCapitalWrittenPlain(cp) && UnicodeToCp437(cp) < 0) {
            bad = "'" + std::string(s.substr(i, len)) + "' (" + CodePoint(cp) +
                  ") is not a character of the game's code page";
            return false;
        }
        i += len;
    }
    out = Utf8ToCp437(s);
    return true;
}

bool WrapQuestion(std::string_view text, std::string& stored) {
    // The words, one blank between each two.
    std::string words;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ' && (words.empty() || words.back() == ' ')) continue;
        words.push_back(text[i]);
    }
    if (!words.empty() && words.back() == ' ') words.pop_back();

    const std::size_t line = kQuestionLine;
    if (words.size() <= line) {
        stored = words;
        return true;
    }
    // The blank after the last word that still ends within the first line.
    std::size_t cut = words.rfind(' ', line);
    if (cut == std::string::npos || cut == 0) return false;
    std::string rest = words.substr(cut + 1);
    if (rest.size() > line) return false;
    stored = words.substr(0, cut) + std::string(line - cut, ' ') + rest;
    return true;
}

std::optional<QuestionBase> BuildQuestionBase(const std::string& file, const std::vector<std::string>& lines,
                                              Problems& problems) {
    Problems mine;
    BaseReader reader(file, mine);
    for (std::size_t i = 0; i < lines.size(); ++i) reader.Line(lines[i], static_cast<int>(i + 1));
    reader.End();
    if (mine.Any()) {
        for (auto& m : mine.messages) problems.messages.push_back(std::move(m));
        return std::nullopt;
    }
    return reader.Result();
}

}  // namespace zt::zbuild
