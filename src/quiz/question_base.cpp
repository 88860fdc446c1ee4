// Question bases (NAME.pgs) and their credits (NAME.AUT): the two record layouts, opening and
// reading the base, and the credits. The open base is the game state's `baseFile`; nothing else
// is kept here.
#include "quiz/question_base.h"

#include <algorithm>
#include <string_view>

#include "game_state.h"
#include "ui/windows.h"

namespace zt {
namespace {

// One field of a record as it lies in the file. A text field of N characters is N + 1 wide: the
// length byte, then the characters; the bytes after the length are ignored.
struct RecordField {
    std::string_view name;
    unsigned offset;
    unsigned width;
};

// True when the fields follow each other without gap or overlap and fill exactly `size` bytes.
template <std::size_t N>
constexpr bool FieldsFill(const std::array<RecordField, N>& fields, unsigned size) {
    unsigned at = 0;
    for (const RecordField& f : fields) {
        if (f.offset != at) return false;
        at += f.width;
    }
    return at == size;
}

// QuestionRecord, 240 bytes.
enum QuestionField { Title, Question, Answer1, Answer2, Answer3, Answer4, Answer5, Correct };
constexpr std::array<RecordField, 8> kQuestionFields = {{
    //  field         offset width
    {"title",          0,    13},  // PString[12]: the heading above the question, empty for none
    {"question",       13,   71},  // PString[70]: two lines of 35 characters
    {"answers[1]",     84,   31},  // PString[30]
    {"answers[2]",     115,  31},
    {"answers[3]",     146,  31},
    {"answers[4]",     177,  31},
    {"answers[5]",     208,  31},
    {"correct",        239,  1},   // byte: number of the right answer, 1 to 5
}};
static_assert(FieldsFill(kQuestionFields, kQuestionRecordSize));

// BaseCredits, 144 bytes; every text is stored passed through the scrambler.
enum CreditsField { Description, Author, Centre, Date };
constexpr std::array<RecordField, 4> kCreditsFields = {{
    //  field          offset width
    {"description",    0,    36},  // PString[35], shown after "DESCRIPCION: "
    {"author",         36,   36},  // after "AUTOR: "
    {"centre",         72,   36},  // after "CENTRO: "
    {"date",           108,  36},  // after "FECHA: "
}};
static_assert(FieldsFill(kCreditsFields, kCreditsRecordSize));

constexpr const RecordField& Field(QuestionField f) { return kQuestionFields[f]; }
constexpr const RecordField& Field(CreditsField f) { return kCreditsFields[f]; }
constexpr const RecordField& AnswerField(int i) { return kQuestionFields[Answer1 + i - 1]; }  // i from 1
constexpr unsigned Room(const RecordField& f) { return f.width - 1; }

// A text field. A length byte beyond the field's room is cut to the room: the characters after
// it belong to the next field.
std::string GetText(const std::uint8_t* record, const RecordField& f) {
    const std::uint8_t* at = record + f.offset;
    unsigned length = std::min<unsigned>(at[0], Room(f));
    return std::string(reinterpret_cast<const char*>(at + 1), length);
}

// A text field written with zeros in its unused tail; a longer text is cut to the field's room.
void PutText(std::uint8_t* record, const RecordField& f, const std::string& text) {
    std::uint8_t* at = record + f.offset;
    std::size_t length = std::min<std::size_t>(text.size(), Room(f));
    at[0] = static_cast<std::uint8_t>(length);
    std::fill(at + 1, at + f.width, std::uint8_t{0});
    std::copy_n(text.begin(), length, at + 1);
}

}  // namespace

void DecodeQuestionRecord(const std::uint8_t* bytes, QuestionRecord& rec) {
    rec.title = GetText(bytes, Field(Title));
    rec.question = GetText(bytes, Field(Question));
    rec.answers[0].clear();
    // An answer whose length byte says more than 30 used to take in the bytes of the next field
    // (the next answer, or the right answer's number); it is cut to its 30 characters instead.
    for (int i = 1; i <= 5; ++i) rec.answers[i] = GetText(bytes, AnswerField(i));
    rec.correct = bytes[Field(Correct).offset];
}

void EncodeQuestionRecord(const QuestionRecord& rec, std::uint8_t* bytes) {
    PutText(bytes, Field(Title), rec.title);
    PutText(bytes, Field(Question), rec.question);
    for (int i = 1; i <= 5; ++i) PutText(bytes, AnswerField(i), rec.answers[i]);
    bytes[Field(Correct).offset] = rec.correct;
}

void DecodeBaseCredits(const std::uint8_t* bytes, BaseCredits& credits) {
    credits.description = TextScrambler(GetText(bytes, Field(Description)));
    credits.author = TextScrambler(GetText(bytes, Field(Author)));
    credits.centre = TextScrambler(GetText(bytes, Field(Centre)));
    credits.date = TextScrambler(GetText(bytes, Field(Date)));
}

void EncodeBaseCredits(const BaseCredits& credits, std::uint8_t* bytes) {
    PutText(bytes, Field(Description), TextScrambler(credits.description));
    PutText(bytes, Field(Author), TextScrambler(credits.author));
    PutText(bytes, Field(Centre), TextScrambler(credits.centre));
    PutText(bytes, Field(Date), TextScrambler(credits.date));
}

bool QuestionRecordValid(const std::uint8_t* bytes) {
    const unsigned title = bytes[Field(Title).offset];
    const unsigned question = bytes[Field(Question).offset];
    const unsigned correct = bytes[Field(Correct).offset];
    return title <= Room(Field(Title)) && question >= 1 && question <= Room(Field(Question)) && correct >= 1 &&
           correct <= 5;
}

int OpenQuestionBase(const std::string& baseName) {
    RecordFile& f = State().baseFile;
    f.Assign(baseName + ".pgs");
    f.Reset(kQuestionRecordSize, false);
    int result = f.IoResult();
    if (result != IoOk) return result;
    // A base without one whole record used to pass here, and every read of it then failed and
    // was retried for ever. It is refused like a base that cannot be read.
    if (f.FileSize() == 0) {
        f.Close();
        return IoDiskReadError;
    }
    return IoOk;
}

std::int32_t QuestionCount() { return static_cast<std::int32_t>(State().baseFile.FileSize()); }

bool ReadQuestion(int n, QuestionRecord& rec) {
    RecordFile& f = State().baseFile;
    std::array<std::uint8_t, kQuestionRecordSize> bytes{};
    for (;;) {
        // No whole record n in the base (an empty base, or a number beyond its end): reading again
        // could never succeed, so the question is simply not there.
        if (n < 0 || n >= QuestionCount()) return false;
        // The read is repeated until it succeeds, so that a disk that was not ready can be put
        // back. The old game read again from where the file stood; a failed read may have moved
        // our file on, so the record is positioned anew each time.
        f.Seek(n);
        f.Read(bytes.data(), false);
        if (f.IoResult() == IoOk) break;
        ShowMessage(10, 3, 2, 0, "ERROR AL LEER LA BASE");
    }
    if (!QuestionRecordValid(bytes.data())) {
        ShowMessage(10, 3, 2, 0, "BASE DE DATOS NO HALLADA");
        return false;
    }
    DecodeQuestionRecord(bytes.data(), rec);
    return true;
}

void CloseQuestionBase() { State().baseFile.Close(); }

bool ReadBaseCredits(const std::string& baseName, BaseCredits& credits) {
    RecordFile f;
    f.Assign(baseName + ".AUT");
    f.Reset(kCreditsRecordSize, false);
    if (f.IoResult() != IoOk) return false;
    std::array<std::uint8_t, kCreditsRecordSize> bytes{};
    f.Read(bytes.data());  // a file shorter than one record stops with the run-time error report
    f.Close();
    DecodeBaseCredits(bytes.data(), credits);
    return true;
}

}  // namespace zt
