// Question bases from their UTF-8 text.
#include "zbuild/questions.h"

#include <algorithm>
#include <cctype>
#include <array>
#include <map>

#include "platform/fonts.h"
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
    std::string plainQuestion;  // code page 437, as written
    std::vector<Answer> answers;
    bool Open() const { return firstLine != 0; }
};

// A question taken into the base, as the check for answers given away reads it.
struct Taken {
    int questionLine = 0;
    std::vector<std::string> words;  // of the question, folded (see Words)
    std::string right;               // the right answer, code page 437
};

// The words of a text with one blank between each two, as the dialog shows them.
std::string JoinedWords(std::string_view text) {
    std::string words;
    for (char ch : text) {
        if (ch == ' ' && (words.empty() || words.back() == ' ')) continue;
        words.push_back(ch);
    }
    if (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
}

// The words of an answer that name something: its folded words without the articles and
// prepositions it begins with.
std::vector<std::string> WordsThatName(std::string_view cp437);

// The byte of code page 437 folded for comparing: lower case, the vowels and ç without their
// accents; ñ stays a letter of its own.
char Folded(char ch) {
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b - 'A' + 'a');
    switch (b) {
        case 0x83: case 0x84: case 0x85: case 0x86: case 0x8E: case 0x8F: case 0xA0: return 'a';
        case 0x82: case 0x88: case 0x89: case 0x8A: case 0x90: return 'e';
        case 0x8B: case 0x8C: case 0x8D: case 0xA1: return 'i';
        case 0x93: case 0x94: case 0x95: case 0x99: case 0xA2: return 'o';
        case 0x81: case 0x96: case 0x97: case 0x9A: case 0xA3: return 'u';
        case 0x87: case 0x80: return 'c';
        case 0x98: return 'y';
        case 0xA5: return static_cast<char>(0xA4);  // Ñ as ñ
        default: return ch;
    }
}

// A letter or a digit of code page 437 (the accented letters 0x80 to 0xA5 among them).
bool WordByte(char ch) {
    const auto b = static_cast<unsigned char>(ch);
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= 0x80 && b <= 0xA5);
}

// The words of a text in code page 437, folded; whatever is not a letter or a digit parts them.
std::vector<std::string> Words(std::string_view cp437) {
    std::vector<std::string> words;
    std::string word;
    for (char ch : cp437) {
        if (WordByte(ch)) {
            word.push_back(Folded(ch));
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

std::vector<std::string> WordsThatName(std::string_view cp437) {
    static constexpr std::array<std::string_view, 16> kLeading = {
        "el", "la", "los", "las", "lo", "un", "una", "unos", "unas", "del", "al", "de", "en", "a", "por", "con",
    };
    std::vector<std::string> words = Words(cp437);
    std::size_t lead = 0;
    while (lead < words.size() && std::find(kLeading.begin(), kLeading.end(), words[lead]) != kLeading.end()) ++lead;
    words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(lead));
    return words;
}

class BaseReader {
public:
    BaseReader(const std::string& file, Problems& problems, Problems& warnings)
        : file_(file), problems_(problems), warnings_(warnings) {}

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
        WarnOfAnswersGivenAway();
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

    // A character of the code page that the game's faces have no drawing for (ë, °, ², ½) would
    // be shown as a blank box: the title is drawn in the default face, the question and its
    // answers in the small one.
    static bool Drawn(char c) {
        const auto code = static_cast<std::uint8_t>(c);
        return HasGlyph(DefaultFont, 1, code) && HasGlyph(SmallFont, 4, code);
    }

    bool Convert(std::string_view utf8, int lineNo, std::string& out) {
        std::vector<Problem> notes;
        const std::string plain = PlainTypography(utf8, notes);
        for (Problem& n : notes) warnings_.Add(file_, lineNo, n.kind, n.n, std::move(n.text));
        Problem fault;
        const bool converted = TextToCp437(plain, out, fault);
        if (converted && std::all_of(out.begin(), out.end(), [](char c) { return Drawn(c); })) return true;
        if (!converted && fault.kind != ProblemKind::NotInCodePage) {
            problems_.Add(file_, lineNo, fault.kind, fault.n, fault.text);
            return false;
        }
        // Every character the game lacks is named, each once, so that one pass mends the line.
        std::vector<char32_t> named;
        for (std::size_t i = 0; i < plain.size();) {
            const Utf8Char ch = DecodeUtf8(std::string_view(plain).substr(i));
            if (ch.fault != Utf8Fault::None) break;
            const int c = TextCharToCp437(ch.cp);
            if ((c < 0 || !Drawn(static_cast<char>(c))) && std::find(named.begin(), named.end(), ch.cp) == named.end()) {
                named.push_back(ch.cp);
                problems_.Add(file_, lineNo, ProblemKind::NotInCodePage, {static_cast<int>(ch.cp)}, plain.substr(i, ch.size));
            }
            i += ch.size;
        }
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
            const QuestionLines lines = BreakQuestion(text);
            if (!lines.longWord.empty()) {
                Refuse(lineNo, ProblemKind::QuestionWordTooLong, {static_cast<int>(lines.longWord.size()), kQuestionLine},
                       Cp437ToUtf8(lines.longWord));
                return;
            }
            Refuse(lineNo, ProblemKind::QuestionTooLong,
                   {static_cast<int>(JoinedWords(text).size()), kQuestionLine, static_cast<int>(lines.rest.size())},
                   Cp437ToUtf8(lines.first) + "\n" + Cp437ToUtf8(lines.second) + "\n" + Cp437ToUtf8(lines.rest));
            return;
        }
        block_.plainQuestion = text;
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
        // An answer that reads like another leaves the pupil two to choose between, or none. One
        // that differs from another only in capitals or accents is what a spelling question asks
        // about, and elsewhere most likely a slip: told, not refused.
        if (!text.empty()) {
            for (const Answer& a : block_.answers)
                if (SameAnswer(a.text, text)) {
                    Refuse(lineNo, ProblemKind::RepeatedAnswer, {a.line}, Cp437ToUtf8(text) + "\n" + Cp437ToUtf8(a.text));
                    break;
                } else if (SameButForCase(a.text, text)) {
                    warnings_.Add(file_, lineNo, ProblemKind::AnswersDifferInCase, {a.line},
                                  Cp437ToUtf8(text) + "\n" + Cp437ToUtf8(a.text));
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
        taken_.push_back(Taken{b.questionLine, Words(b.plainQuestion), b.answers[correct - 1].text});
    }

    // A right answer of two words or more that another question of the base names word for
    // word: a pupil who has met that question has the answer before reading the options. (One
    // word alone is too often a common one, and so are the articles and prepositions an answer
    // starts with: "La piel" counts as one word.) Said once for each pair, at the question that
    // names it.
    void WarnOfAnswersGivenAway() {
        // Where each word stands in the questions: question, position.
        std::map<std::string, std::vector<std::pair<std::size_t, std::size_t>>> at;
        for (std::size_t q = 0; q < taken_.size(); ++q)
            for (std::size_t w = 0; w < taken_[q].words.size(); ++w) at[taken_[q].words[w]].emplace_back(q, w);
        std::vector<std::pair<int, std::size_t>> said;  // (naming question's line, answer's question)
        for (std::size_t a = 0; a < taken_.size(); ++a) {
            const std::vector<std::string> answer = WordsThatName(taken_[a].right);
            // Only words of two letters or more name something: a number, a fraction or a formula
            // ("3/4", "10 000", "y = 3x") standing in another question is a figure of its working,
            // not its answer given away.
            const auto named = std::count_if(answer.begin(), answer.end(), [](const std::string& word) {
                return std::count_if(word.begin(), word.end(), [](char c) { return !std::isdigit(static_cast<unsigned char>(c)); }) >= 2;
            });
            if (answer.size() < 2 || named < 2) continue;
            auto first = at.find(answer[0]);
            if (first == at.end()) continue;
            for (const auto& [q, w] : first->second) {
                if (q == a) continue;
                const std::vector<std::string>& words = taken_[q].words;
                if (w + answer.size() > words.size() || !std::equal(answer.begin(), answer.end(), words.begin() + w))
                    continue;
                const std::pair<int, std::size_t> pair{taken_[q].questionLine, a};
                if (std::find(said.begin(), said.end(), pair) != said.end()) continue;
                said.push_back(pair);
                warnings_.Add(file_, taken_[q].questionLine, ProblemKind::AnswerNamedElsewhere, {taken_[a].questionLine},
                              Cp437ToUtf8(taken_[a].right));
            }
        }
    }

    const std::string& file_;
    Problems& problems_;
    Problems& warnings_;
    Block block_;
    std::vector<Taken> taken_;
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

QuestionLines BreakQuestion(std::string_view text) {
    const std::string words = JoinedWords(text);
    const std::size_t line = kQuestionLine;
    QuestionLines lines;
    // Each line takes the whole words that end within it.
    std::size_t at = 0;
    for (std::string* into : {&lines.first, &lines.second}) {
        std::size_t end = at;
        while (end < words.size()) {
            std::size_t next = words.find(' ', end == at ? at : end + 1);
            if (next == std::string::npos) next = words.size();
            if (next - at > line) break;
            end = next;
        }
        if (end == at && at < words.size()) {
            // Not even the first word fits.
            std::size_t next = words.find(' ', at);
            lines.longWord = words.substr(at, next == std::string::npos ? std::string::npos : next - at);
            break;
        }
        *into = words.substr(at, end - at);
        at = end < words.size() ? end + 1 : end;
    }
    lines.rest = words.substr(std::min(at, words.size()));
    return lines;
}

bool WrapQuestion(std::string_view text, std::string& stored) {
    const QuestionLines lines = BreakQuestion(text);
    if (!lines.rest.empty() || !lines.longWord.empty()) return false;
    if (lines.second.empty()) {
        stored = lines.first;
        return true;
    }
    stored = lines.first + std::string(kQuestionLine - lines.first.size(), ' ') + lines.second;
    return true;
}

namespace {

// The characters PlainTypography replaces, each with its plain form and the kind of its note.
struct Typographic {
    char32_t cp;
    const char* plain;
    ProblemKind kind;
};
constexpr std::array<Typographic, 15> kTypographic = {{
    {U'\u201C', "\u00AB", ProblemKind::TypographicQuotes},  // “ as «
    {U'\u201E', "\u00AB", ProblemKind::TypographicQuotes},  // „ as «
    {U'\u201D', "\u00BB", ProblemKind::TypographicQuotes},  // ” as »
    {U'\u2018', "'", ProblemKind::TypographicApostrophes},   // ‘
    {U'\u2019', "'", ProblemKind::TypographicApostrophes},   // ’
    {U'\u201A', "'", ProblemKind::TypographicApostrophes},   // ‚
    {U'\u2010', "-", ProblemKind::TypographicDashes},        // hyphen
    {U'\u2011', "-", ProblemKind::TypographicDashes},        // non-breaking hyphen
    {U'\u2012', "-", ProblemKind::TypographicDashes},        // figure dash
    {U'\u2013', "-", ProblemKind::TypographicDashes},        // –
    {U'\u2014', "-", ProblemKind::TypographicDashes},        // —
    {U'\u2015', "-", ProblemKind::TypographicDashes},        // horizontal bar
    {U'\u2212', "-", ProblemKind::TypographicDashes},        // minus sign
    {U'\u2026', "...", ProblemKind::TypographicEllipsis},    // …
    {U'\u20AC', "euros", ProblemKind::EuroSign},             // €
}};

bool LetterOrDigit(char ch) {
    const auto b = static_cast<unsigned char>(ch);
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b >= 0x80;
}

}  // namespace

std::string PlainTypography(std::string_view s, std::vector<Problem>& notes) {
    std::string out;
    // The characters met of each kind, in the order met.
    std::map<ProblemKind, std::vector<std::string>> met;
    std::vector<ProblemKind> order;
    for (std::size_t i = 0; i < s.size();) {
        // A line break of any kind (CR LF, LF, CR) is one.
        if (s[i] == '\r' || s[i] == '\n') {
            const std::size_t size = s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n' ? 2 : 1;
            if (met.find(ProblemKind::LineBreakInText) == met.end()) order.push_back(ProblemKind::LineBreakInText);
            met[ProblemKind::LineBreakInText];
            while (!out.empty() && out.back() == ' ') out.pop_back();
            if (!out.empty()) out.push_back(' ');
            i += size;
            while (i < s.size() && s[i] == ' ') ++i;
            continue;
        }
        const Utf8Char ch = DecodeUtf8(s.substr(i));
        const Typographic* t = nullptr;
        if (ch.fault == Utf8Fault::None)
            for (const Typographic& candidate : kTypographic)
                if (candidate.cp == ch.cp) t = &candidate;
        if (t == nullptr) {
            out.append(s.substr(i, ch.size));
            i += ch.size;
            continue;
        }
        const std::string written(s.substr(i, ch.size));
        auto [it, fresh] = met.try_emplace(t->kind);
        if (fresh) order.push_back(t->kind);
        if (std::find(it->second.begin(), it->second.end(), written) == it->second.end()) it->second.push_back(written);
        i += ch.size;
        if (t->kind == ProblemKind::EuroSign) {
            // "5€" and "5 €" alike read "5 euros"; "€5" reads "euros 5".
            if (!out.empty() && LetterOrDigit(out.back())) out.push_back(' ');
            out += t->plain;
            if (i < s.size() && LetterOrDigit(s[i])) out.push_back(' ');
        } else {
            out += t->plain;
        }
    }
    for (ProblemKind kind : order) {
        std::string found;
        for (const std::string& c : met[kind]) found += (found.empty() ? "" : " ") + c;
        notes.push_back(Problem{{}, 0, kind, found, {}});
    }
    return out;
}

namespace {
// The text with its blanks taken to one between each two words ("por qué" and "porqué" stay
// two answers), folded if asked.
std::string WithoutBlanks(std::string_view s, bool fold) {
    std::string f;
    for (char ch : s) {
        if (ch == ' ' || ch == '\t') {
            if (!f.empty() && f.back() != ' ') f.push_back(' ');
        } else {
            f.push_back(fold ? Folded(ch) : ch);
        }
    }
    if (!f.empty() && f.back() == ' ') f.pop_back();
    return f;
}
}  // namespace

bool SameAnswer(std::string_view a, std::string_view b) { return WithoutBlanks(a, false) == WithoutBlanks(b, false); }

bool SameButForCase(std::string_view a, std::string_view b) {
    return !SameAnswer(a, b) && WithoutBlanks(a, true) == WithoutBlanks(b, true);
}

std::optional<QuestionBase> BuildQuestionBase(const std::string& file, const std::vector<std::string>& lines,
                                              Problems& problems) {
    Problems ignored;
    return BuildQuestionBase(file, lines, problems, ignored);
}

std::optional<QuestionBase> BuildQuestionBase(const std::string& file, const std::vector<std::string>& lines,
                                              Problems& problems, Problems& warnings) {
    Problems mine;
    BaseReader reader(file, mine, warnings);
    for (std::size_t i = 0; i < lines.size(); ++i) reader.Line(lines[i], static_cast<int>(i + 1));
    reader.End();
    if (mine.Any()) {
        for (Problem& p : mine.found) problems.found.push_back(std::move(p));
        return std::nullopt;
    }
    return reader.Result();
}

}  // namespace zt::zbuild
