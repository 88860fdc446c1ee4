// An existing question base read as the game reads it and written back as the text format.
#include "zpreguntas/base_listing.h"

#include <array>
#include <filesystem>
#include <span>

#include "formats/question_records.h"
#include "game_state.h"
#include "platform/services.h"
#include "zbuild/problems.h"
#include "zbuild/questions.h"
#include "zpreguntas/spanish_problems.h"

namespace zt::zpreguntas {
namespace {

using zbuild::kCreditKeys;
using QuestionBytes = std::span<const std::uint8_t, kQuestionRecordSize>;

// Stand-ins that make a single question, or the credits alone, a whole base for the builder.
const std::vector<std::string> kProbeCredits = {"@descripcion a", "@autor a", "@centro a", "@fecha a", ""};
const std::vector<std::string> kProbeQuestion = {"", "P a", "+ a", "- b", "- c", "- d", "- e"};

// Code page 437 text as UTF-8. Zero bytes at the end (the padding that a length byte beyond its
// field takes in) are left out; the other control codes (which the game does not draw as letters,
// and which a terminal would obey) are written as '?', and `replaced` is then set.
std::string Readable(std::string_view cp437, bool& replaced) {
    while (!cp437.empty() && cp437.back() == '\0') cp437.remove_suffix(1);
    std::string safe(cp437);
    for (char& ch : safe) {
        const auto b = static_cast<std::uint8_t>(ch);
        if (b < 0x20 || b == 0x7F) {
            ch = '?';
            replaced = true;
        }
    }
    return Cp437ToUtf8(safe);
}

// The question as one line: the record keeps it as the two lines the dialog shows, the first
// padded to 35 characters.
std::string JoinQuestion(const std::string& stored) {
    const std::size_t line = zbuild::kQuestionLine;
    if (stored.size() <= line) return stored;
    std::string first = stored.substr(0, line);
    while (!first.empty() && first.back() == ' ') first.pop_back();
    const std::string rest = stored.substr(line);
    return first.empty() ? rest : first + " " + rest;
}

// The builder run over `lines`: the base, or nothing with its findings in Spanish.
std::optional<zbuild::QuestionBase> Rebuild(const std::vector<std::string>& lines, std::string& findings) {
    zbuild::Problems problems;
    auto base = zbuild::BuildQuestionBase("-", lines, problems);
    for (const zbuild::Problem& p : problems.found)
        findings += (findings.empty() ? "" : "; ") + SpanishProblem(p, [](int n) { return "la línea " + std::to_string(n); });
    return base;
}

std::string List(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i == 0 ? "" : i + 1 == items.size() ? " y " : ", ") + items[i];
    return out;
}

std::vector<std::string> Refusals(QuestionBytes r) {
    std::vector<std::string> why;
    const int title = StoredLength(r, Field(QuestionField::Title));
    const int question = StoredLength(r, Field(QuestionField::Question));
    const auto correct = GetUnsigned(r, Field(QuestionField::Correct));
    if (title > kTitleMax)
        why.push_back("el título dice tener " + std::to_string(title) + " caracteres; caben " + std::to_string(kTitleMax));
    if (question == 0) why.push_back("la pregunta está vacía");
    if (question > kQuestionMax)
        why.push_back("la pregunta dice tener " + std::to_string(question) + " caracteres; caben " +
                      std::to_string(kQuestionMax));
    if (correct < 1 || correct > static_cast<unsigned>(kAnswerCount))
        why.push_back("el número de la respuesta correcta es " + std::to_string(correct) + "; ha de ser de 1 a 5");
    return why;
}

// The words of a text, one blank between each two.
std::string Words(const std::string& text) {
    std::string words;
    for (char ch : text) {
        if (ch == ' ' && (words.empty() || words.back() == ' ')) continue;
        words += ch;
    }
    if (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
}

// What differs between a record and the one "crear" makes of its listing.
std::vector<std::string> Differences(const QuestionRecord& was, const QuestionRecord& made) {
    std::vector<std::string> fields;
    if (was.title != made.title) fields.push_back("el título");
    if (was.question != made.question)
        fields.push_back(Words(was.question) == Words(made.question) ? "el corte de la pregunta en dos líneas"
                                                                     : "la pregunta");
    for (int n = 1; n <= kAnswerCount; ++n)
        if (was.answers[n] != made.answers[n]) fields.push_back("la respuesta " + std::to_string(n));
    if (was.correct != made.correct) fields.push_back("el número de la correcta");
    return fields;
}

RecordView ViewOneRecord(QuestionBytes r, int number) {
    RecordView v;
    v.number = number;
    v.valid = QuestionRecordValid(r);
    if (!v.valid) v.refusals = Refusals(r);

    const QuestionRecord rec = DecodeQuestionRecord(r);
    for (int n = 1; n <= kAnswerCount; ++n) {
        const unsigned length = StoredLength(r, AnswerField(n));
        if (length > static_cast<unsigned>(kAnswerMax))
            v.notes.push_back("la respuesta " + std::to_string(n) + " dice tener " + std::to_string(length) +
                              " caracteres; el juego solo muestra los 30 primeros");
    }
    bool replaced = false;
    if (!rec.title.empty()) v.lines.push_back("T " + Readable(rec.title, replaced));
    v.lines.push_back("P " + Readable(JoinQuestion(rec.question), replaced));
    for (int n = 1; n <= kAnswerCount; ++n)
        v.lines.push_back((n == rec.correct ? "+ " : "- ") + Readable(rec.answers[n], replaced));
    if (replaced) v.notes.push_back("los caracteres de control se escriben aquí como «?»");
    if (!v.valid) return v;

    std::vector<std::string> probe = kProbeCredits;
    probe.insert(probe.end(), v.lines.begin(), v.lines.end());
    std::string findings;
    auto made = Rebuild(probe, findings);
    if (!made) {
        v.notes.push_back("«crear» no la aceptará tal como está: " + findings);
        return v;
    }
    v.sameBytes = std::equal(r.begin(), r.end(), made->questions.begin());
    if (!v.sameBytes) {
        const QuestionRecord again = DecodeQuestionRecord(std::span(made->questions).first<kQuestionRecordSize>());
        auto fields = Differences(rec, again);
        if (!fields.empty()) v.notes.push_back("«crear» no guardará igual " + List(fields));
    }
    return v;
}

CreditsView ViewCreditsHead(bool present, const FileBytes& head, std::size_t size) {
    CreditsView v;
    v.present = present;
    v.whole = v.present && size >= kBaseCreditsSize && head.size() >= kBaseCreditsSize;
    if (!v.present) {
        v.notes.push_back("no hay fichero de créditos: el juego no muestra créditos, y «crear» escribirá unos "
                          "vacíos si no se rellenan aquí");
    } else if (!v.whole) {
        v.fault = "el fichero de créditos tiene " + std::to_string(size) +
                  " bytes, menos que un registro (144): el juego se para con un error al leerlo";
    } else if (size > kBaseCreditsSize) {
        v.notes.push_back("el fichero de créditos tiene " + std::to_string(size) +
                          " bytes; el juego solo lee los 144 primeros");
    }
    std::array<std::string, 4> texts;
    if (v.whole) {
        const auto record = std::span(head).first<kBaseCreditsSize>();
        texts = CreditTexts(DecodeBaseCredits(record));
        for (std::size_t k = 0; k < texts.size(); ++k) {
            const int length = StoredLength(record, kCreditsFields[k]);
            if (length > kCreditMax)
                v.notes.push_back("@" + std::string(kCreditKeys[k]) + " dice tener " + std::to_string(length) +
                                  " caracteres; el juego solo muestra los 35 primeros");
        }
    }
    bool replaced = false;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const std::string text = Readable(texts[k], replaced);
        v.lines.push_back("@" + std::string(kCreditKeys[k]) + (text.empty() ? "" : " " + text));
    }
    if (replaced) v.notes.push_back("los caracteres de control de los créditos se escriben aquí como «?»");
    if (!v.whole) return v;

    std::vector<std::string> probe = v.lines;
    probe.insert(probe.end(), kProbeQuestion.begin(), kProbeQuestion.end());
    std::string findings;
    auto made = Rebuild(probe, findings);
    if (!made) {
        v.notes.push_back("«crear» no aceptará los créditos tal como están: " + findings);
        return v;
    }
    const auto againTexts = CreditTexts(DecodeBaseCredits(std::span(made->credits).first<kBaseCreditsSize>()));
    std::vector<std::string> fields;
    for (std::size_t k = 0; k < texts.size(); ++k)
        if (texts[k] != againTexts[k]) fields.push_back("@" + std::string(kCreditKeys[k]));
    if (!fields.empty()) v.notes.push_back("«crear» no guardará igual " + List(fields));
    return v;
}

// A file name as the heading writes it: no control code may break the comment line.
std::string SafeName(const std::string& name) {
    std::string out;
    for (char ch : name) out += (static_cast<std::uint8_t>(ch) < 0x20 || ch == 0x7F) ? '?' : ch;
    return out;
}

// "1 pregunta", "2 preguntas"; with a verb before the number when given ("queda 1 byte").
std::string Plural(std::size_t n, const char* one, const char* many, const char* verbOne = "",
                   const char* verbMany = "") {
    return (n == 1 ? verbOne : verbMany) + std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string BeyondTheGame() {
    const std::string most = std::to_string(kMaxQuestionRecords);
    return "el juego solo pregunta las " + most + " primeras preguntas, y «crear» no hace bases de más de " + most;
}

RecordView ViewRecord(const std::uint8_t* record, int number) {
    return ViewOneRecord(QuestionBytes(record, kQuestionRecordSize), number);
}

CreditsView ViewCredits(bool present, const FileBytes& head, std::size_t size) {
    return ViewCreditsHead(present, head, size);
}

BaseView ViewBase(const FileBytes& pgs, const std::optional<FileBytes>& aut) {
    BaseView view;
    const std::size_t count = pgs.size() / kQuestionRecordSize;
    view.tailBytes = pgs.size() % kQuestionRecordSize;
    for (std::size_t n = 0; n < count; ++n)
        view.records.push_back(ViewRecord(pgs.data() + n * kQuestionRecordSize, static_cast<int>(n + 1)));
    view.credits = aut ? ViewCredits(true, *aut, aut->size()) : ViewCredits(false, {}, 0);
    return view;
}

void CountRecord(const RecordView& r, ListingCounts& counts) {
    ++counts.records;
    if (!r.valid) ++counts.invalid;
    else if (!r.sameBytes && r.notes.empty()) ++counts.unusedOnly;
}

std::string ListingHeading(const std::string& pgsName, const std::string& autName, const ListingCounts& counts,
                           const CreditsView& credits) {
    const std::string pgs = SafeName(pgsName);
    const std::string txt = SafeName(std::filesystem::path(pgsName).stem().string()) + ".txt";
    std::string out;
    out += "# Base de preguntas " + pgs + ": " + Plural(counts.records, "pregunta", "preguntas");
    if (counts.invalid > 0) out += ", " + Plural(counts.invalid, "no válida", "no válidas");
    out += ".\n";
    out += "# Escrita por «zpreguntas ver»; «zpreguntas crear " + txt + "» vuelve a hacer la base.\n";
    if (credits.present) out += "# Créditos leídos de " + SafeName(autName) + ".\n";
    if (!credits.fault.empty()) out += "# ERROR: " + credits.fault + ".\n";
    for (const std::string& note : credits.notes) out += "# AVISO: " + note + ".\n";
    if (counts.records == 0) out += "# AVISO: la base no tiene ninguna pregunta entera; el juego no la abre.\n";
    if (counts.records > kMaxQuestionRecords)
        out += "# AVISO: " + BeyondTheGame() + ".\n";
    if (counts.tailBytes > 0)
        out += "# AVISO: tras la última pregunta " + Plural(counts.tailBytes, "byte", "bytes", "queda ", "quedan ") +
               " que el juego nunca lee.\n";
    if (counts.unusedOnly > 0)
        out += "# Nota: " + Plural(counts.unusedOnly, "pregunta guarda", "preguntas guardan") +
               " bytes que el juego no lee; «crear» los deja a cero.\n";
    for (const std::string& line : credits.lines) out += line + "\n";
    return out;
}

std::string RecordAsText(const RecordView& r) {
    std::string out = "\n";
    const std::string which = " (pregunta " + std::to_string(r.number) + "): ";
    if (!r.valid) out += "# NO VÁLIDA" + which + "el juego la rechaza: " + List(r.refusals) + ".\n";
    for (const std::string& note : r.notes) out += "# AVISO" + which + note + ".\n";
    for (const std::string& line : r.lines) out += line + "\n";
    return out;
}

std::string BaseAsText(const std::string& pgsName, const std::string& autName, const BaseView& view) {
    ListingCounts counts;
    for (const RecordView& r : view.records) CountRecord(r, counts);
    counts.records = view.records.size();
    counts.tailBytes = view.tailBytes;
    std::string out = ListingHeading(pgsName, autName, counts, view.credits);
    for (const RecordView& r : view.records) out += RecordAsText(r);
    return out;
}

}  // namespace zt::zpreguntas
