// Question bases from their UTF-8 text.
#include "zbuild/questions.h"

#include <array>

#include "platform/services.h"
#include "platform/utf8.h"

namespace zt::zbuild {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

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
            Refuse(lineNo, ProblemKind::ExpectedBaseLine);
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
            if (creditLine_[k] == 0) problems_.Add(file_, ProblemKind::MissingCredit, {}, std::string(kCreditKeys[k]));
        if (!problems_.Any() && count_ == 0) problems_.Add(file_, ProblemKind::NoQuestion);
    }

    QuestionBase Result() {
        QuestionBase base;
        base.questions = std::move(records_);
        base.count = count_;
        const BaseCreditsBytes credits = EncodeBaseCredits(CreditsFromTexts(credits_));
        base.credits.assign(credits.begin(), credits.end());
        return base;
    }

private:
    void Refuse(int lineNo, ProblemKind kind, std::array<int, 3> n = {}, std::string text = {}) {
        problems_.Add(file_, lineNo, kind, n, std::move(text));
        if (block_.Open()) block_.broken = true;
    }

    bool Convert(std::string_view utf8, int lineNo, std::string& out) {
        Problem fault;
        if (TextToCp437(utf8, out, fault)) return true;
        problems_.Add(file_, lineNo, fault.kind, fault.n, fault.text);
        return false;
    }

    void Header(std::string_view line, int lineNo) {
        if (sawBlock_) {
            Refuse(lineNo, ProblemKind::CreditAfterQuestion);
            return;
        }
        std::size_t space = line.find(' ');
        std::string_view key = line.substr(1, space == std::string_view::npos ? std::string_view::npos : space - 1);
        std::string_view value = space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space));
        std::size_t k = 0;
        while (k < kCreditKeys.size() && kCreditKeys[k] != key) ++k;
        if (k == kCreditKeys.size()) {
            Refuse(lineNo, ProblemKind::UnknownCredit, {}, std::string(key));
            return;
        }
        if (creditLine_[k] != 0) {
            Refuse(lineNo, ProblemKind::SecondCredit, {creditLine_[k]}, std::string(key));
            return;
        }
        creditLine_[k] = lineNo;
        std::string text;
        if (!Convert(value, lineNo, text)) return;
        if (text.size() > static_cast<std::size_t>(kCreditMax)) {
            Refuse(lineNo, ProblemKind::CreditTooLong, {static_cast<int>(text.size()), kCreditMax}, std::string(key));
            return;
        }
        credits_[k] = text;
    }

    void Title(const std::string& text, int lineNo) {
        if (block_.hasTitle || block_.questionLine != 0 || !block_.answers.empty()) {
            Refuse(lineNo, ProblemKind::TitleNotFirst);
            return;
        }
        block_.hasTitle = true;
        if (text.size() > static_cast<std::size_t>(kTitleMax)) {
            Refuse(lineNo, ProblemKind::TitleTooLong, {static_cast<int>(text.size()), kTitleMax});
            return;
        }
        block_.title = text;
    }

    void Question(const std::string& text, int lineNo) {
        if (block_.questionLine != 0 || !block_.answers.empty()) {
            Refuse(lineNo, block_.questionLine != 0 ? ProblemKind::SecondQuestionLine : ProblemKind::QuestionAfterAnswers);
            return;
        }
        block_.questionLine = lineNo;
        if (text.empty()) {
            Refuse(lineNo, ProblemKind::QuestionEmpty);
            return;
        }
        if (!WrapQuestion(text, block_.question)) {
            Refuse(lineNo, ProblemKind::QuestionTooLong, {kQuestionLine});
            return;
        }
    }

    void AnswerLine(const std::string& text, bool right, int lineNo) {
        if (block_.questionLine == 0) {
            // A question line refused already explains the answers that follow it.
            if (!block_.broken) Refuse(lineNo, ProblemKind::AnswerBeforeQuestion);
            return;
        }
        if (block_.answers.size() == static_cast<std::size_t>(kAnswerCount)) {
            if (!block_.tooMany) Refuse(lineNo, ProblemKind::SixthAnswer);
            block_.tooMany = true;
            return;
        }
        if (text.empty()) {
            Refuse(lineNo, ProblemKind::AnswerEmpty);
        } else if (text.size() > static_cast<std::size_t>(kAnswerMax)) {
            Refuse(lineNo, ProblemKind::AnswerTooLong, {static_cast<int>(text.size()), kAnswerMax});
        }
        if (right) {
            for (const Answer& a : block_.answers)
                if (a.right) {
                    Refuse(lineNo, ProblemKind::SecondRightAnswer, {a.line});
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
            problems_.Add(file_, b.firstLine, ProblemKind::QuestionLineMissing);
            return;
        }
        if (b.answers.size() != static_cast<std::size_t>(kAnswerCount)) {
            problems_.Add(file_, b.questionLine, ProblemKind::AnswerCount,
                          {static_cast<int>(b.answers.size()), kAnswerCount});
            return;
        }
        int correct = 0;
        for (int n = 1; n <= kAnswerCount; ++n)
            if (b.answers[n - 1].right) correct = n;
        if (correct == 0) {
            problems_.Add(file_, b.questionLine, ProblemKind::NoRightAnswer);
            return;
        }
        QuestionRecord rec;
        rec.title = b.title;
        rec.question = b.question;
        for (int n = 1; n <= kAnswerCount; ++n) rec.answers[n] = b.answers[n - 1].text;
        rec.correct = static_cast<std::uint8_t>(correct);
        const QuestionRecordBytes bytes = EncodeQuestionRecord(rec);
        records_.insert(records_.end(), bytes.begin(), bytes.end());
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

bool TextToCp437(std::string_view s, std::string& out, Problem& fault, bool exact) {
    std::string converted;
    for (std::size_t i = 0; i < s.size();) {
        const Utf8Char ch = DecodeUtf8(s.substr(i));
        switch (ch.fault) {
            case Utf8Fault::None: break;
            case Utf8Fault::NotUtf8Byte:
                fault = Problem{{}, 0, ProblemKind::NotUtf8Byte, {}, {static_cast<std::uint8_t>(s[i])}};
                return false;
            case Utf8Fault::Cut: fault = Problem{{}, 0, ProblemKind::CutUtf8Character, {}, {}}; return false;
            case Utf8Fault::Broken: fault = Problem{{}, 0, ProblemKind::BrokenUtf8Character, {}, {}}; return false;
        }
        const int cp = static_cast<int>(ch.cp);
        if (ch.cp < 0x20 || ch.cp == 0x7F) {
            fault = Problem{{}, 0, ProblemKind::ControlCharacter, {}, {cp}};
            return false;
        }
        const int c = exact ? UnicodeToCp437(ch.cp) : TextCharToCp437(ch.cp);
        if (c < 0) {
            fault = Problem{{}, 0, ProblemKind::NotInCodePage, std::string(s.substr(i, ch.size)), {cp}};
            return false;
        }
        converted.push_back(static_cast<char>(c));
        i += ch.size;
    }
    out = std::move(converted);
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
        for (Problem& p : mine.found) problems.found.push_back(std::move(p));
        return std::nullopt;
    }
    return reader.Result();
}

}  // namespace zt::zbuild
