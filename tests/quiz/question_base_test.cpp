// Question bases and credits: the record checks as the game makes them, the messages of a failed
// read, the empty base, and the credits read back through the scrambler; the built bases, once
// there. The records' own layouts are tested with the other file records.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <span>

#include "platform/fonts.h"
#include "quiz/question_base.h"
#include "support/test_support.h"
#include "ui/windows.h"

namespace zt::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Raw bytes of one record, laid out by hand: a text field is a length byte and the characters.
void PutRaw(Bytes& b, size_t at, std::uint8_t length, const std::string& chars) {
    b[at] = length;
    for (size_t i = 0; i < chars.size(); ++i) b[at + 1 + i] = static_cast<std::uint8_t>(chars[i]);
}

Bytes RawRecord(const std::string& title, const std::string& question, const std::array<std::string, 5>& answers,
                std::uint8_t correct) {
    Bytes b(240, 0xEE);  // tails full of rubbish: they must be ignored
    PutRaw(b, 0, static_cast<std::uint8_t>(title.size()), title);
    PutRaw(b, 13, static_cast<std::uint8_t>(question.size()), question);
    for (int i = 0; i < 5; ++i) PutRaw(b, 84 + 31 * i, static_cast<std::uint8_t>(answers[i].size()), answers[i]);
    b[239] = correct;
    return b;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const std::array<std::string, 5> kAnswers = {"Lima", "Quito", "Bogot\xA0", "Caracas", "La Paz"};

class QuestionBaseTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitGraph(CgaDriver, CgaMode1, "");
        SetTextStyle(DefaultFont, HorizDir, 1);
        // Every message box answered at once; its frame row (y 10) remembered.
        host.onWaitForKey = [this] {
            ++messages;
            int first = -1, last = -1;
            for (int x = 0; x < 320; ++x)
                if (ScreenPixel(x, 10) == 3) {
                    if (first < 0) first = x;
                    last = x;
                }
            messageWidth = last - first - 10;  // the box is the text's width and 10 more
            PushKey(13);
        };
    }
    // The width of the message box on screen now, as the box is the text's width and 10 more.
    static int messageWidthNow() {
        int first = -1, last = -1;
        for (int x = 0; x < 320; ++x)
            if (ScreenPixel(x, 10) == 3) {
                if (first < 0) first = x;
                last = x;
            }
        return last - first - 10;
    }
    // The width of a message in the font the boxes use.
    static int WidthOf(std::string_view text) { return TextWidth(text); }

    int messages = 0;
    int messageWidth = 0;
};

TEST_F(QuestionBaseTest, AFileOf481BytesHoldsTwoQuestionsAndItsLastByteIsNeverRead) {
    WriteFile("PAISES.pgs", Concat({RawRecord("GEOGRAF\xD6" "A", "\xA8" "Capital de Ecuador?", kAnswers, 2),
                                    RawRecord("", "Otra pregunta", kAnswers, 5), Bytes{0x42}}));
    ASSERT_EQ(OpenQuestionBase("paises"), 0);  // names are matched without regard to case
    EXPECT_EQ(QuestionCount(), 2);
    QuestionRecord rec;
    ASSERT_TRUE(ReadQuestion(0, rec));
    EXPECT_EQ(rec.title, "GEOGRAF\xD6" "A");
    EXPECT_EQ(rec.question, "\xA8" "Capital de Ecuador?");
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(rec.answers[i], kAnswers[i - 1]);
    EXPECT_EQ(rec.correct, 2);
    ASSERT_TRUE(ReadQuestion(1, rec));
    EXPECT_EQ(rec.title, "");
    EXPECT_EQ(rec.correct, 5);
    EXPECT_EQ(RunToEnd([&] { EXPECT_FALSE(ReadQuestion(2, rec)); }), -1);  // no whole record 2: nothing to retry
    EXPECT_EQ(messages, 0);
    CloseQuestionBase();
    EXPECT_FALSE(State().game.baseFile->IsOpen());
}

TEST_F(QuestionBaseTest, RecordChecks) {
    struct Case {
        int titleLength, questionLength, correct;
        bool valid;
    } cases[] = {
        {0, 10, 1, true},    // no title box
        {12, 10, 3, true},
        {13, 10, 3, false},  // title too long
        {4, 0, 3, false},    // no question
        {4, 70, 3, true},
        {4, 71, 3, false},
        {4, 10, 0, false},   // no right answer
        {4, 10, 5, true},
        {4, 10, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "title " << c.titleLength << ", question " << c.questionLength
                                        << ", correct " << c.correct);
        Bytes b = RawRecord(std::string(12, 'T'), std::string(70, 'Q'), kAnswers, static_cast<std::uint8_t>(c.correct));
        b[0] = static_cast<std::uint8_t>(c.titleLength);
        b[13] = static_cast<std::uint8_t>(c.questionLength);
        EXPECT_EQ(QuestionRecordValid(std::span(b).first<kQuestionRecordSize>()), c.valid);
        WriteFile("CHECK.pgs", b);
        ASSERT_EQ(OpenQuestionBase("CHECK"), 0);
        messages = 0;
        QuestionRecord rec;
        EXPECT_EQ(ReadQuestion(0, rec), c.valid);
        EXPECT_EQ(messages, c.valid ? 0 : 1);
        if (!c.valid) {
            EXPECT_NEAR(messageWidth, WidthOf("BASE DE DATOS NO HALLADA"), 1);
        }
        CloseQuestionBase();
    }
}

// A read error on the open base: "ERROR AL LEER LA BASE" and the read again after each key, until
// it succeeds; Esc gives the question up (the old game held the player there for ever once the
// base could no longer be read).
TEST_F(QuestionBaseTest, AReadErrorIsTriedAgainAfterEachKeyAndEscGivesItUp) {
    WriteFile("PAISES.pgs", Concat({RawRecord("", "Una", kAnswers, 1), RawRecord("", "Otra", kAnswers, 2)}));
    ASSERT_EQ(OpenQuestionBase("PAISES"), 0);
    QuestionRecord rec;
    for (bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "Enter");
        SetFileFaults({.readFailsAt = 100});  // the record's 101st byte cannot be read
        messages = 0;
        host.onWaitForKey = [&] {
            ++messages;
            EXPECT_NEAR(messageWidthNow(), WidthOf("ERROR AL LEER LA BASE"), 1);
            if (messages == 3) {
                PushKey(esc ? 27 : 13);
                SetFileFaults({});  // the disk is back
            } else {
                PushKey(13);
            }
        };
        EXPECT_EQ(RunToEnd([&] { EXPECT_EQ(ReadQuestion(1, rec), !esc); }), -1);
        EXPECT_EQ(messages, 3);
        if (!esc) {
            EXPECT_EQ(rec.question, "Otra");
        }
    }
}

TEST_F(QuestionBaseTest, AnAnswerLongerThanItsFieldIsCutTo30Characters) {
    Bytes b = RawRecord("", "Pregunta", kAnswers, 1);
    b[84] = 200;  // answers[1] claims 200 characters; its 30 are followed by answers[2]
    for (int i = 0; i < 30; ++i) b[85 + i] = static_cast<std::uint8_t>('a' + i % 26);
    b[115 + 31 - 1] = 0xFF;  // the last byte of answers[2]'s field is rubbish, well within the record
    WriteFile("LARGA.pgs", b);
    ASSERT_EQ(OpenQuestionBase("LARGA"), 0);
    QuestionRecord rec;
    ASSERT_TRUE(ReadQuestion(0, rec));  // answer lengths are not checked
    EXPECT_EQ(rec.answers[1].size(), 30u);
    EXPECT_EQ(rec.answers[1], std::string(reinterpret_cast<const char*>(&b[85]), 30));
    EXPECT_EQ(rec.answers[2], kAnswers[1]);
    EXPECT_EQ(rec.correct, 1);
}

TEST_F(QuestionBaseTest, AnEmptyBaseIsRefusedLikeOneThatCannotBeRead) {
    WriteFile("VACIA.pgs", {});
    WriteFile("CORTA.pgs", Bytes(239, 1));  // not one whole record
    for (const char* name : {"VACIA", "CORTA"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(OpenQuestionBase(name), 0);
        EXPECT_FALSE(State().game.baseFile->IsOpen());
        EXPECT_EQ(QuestionCount(), 0);
        QuestionRecord rec;
        EXPECT_EQ(RunToEnd([&] { EXPECT_FALSE(ReadQuestion(0, rec)); }), -1);
        EXPECT_EQ(messages, 0);
    }
    EXPECT_EQ(OpenQuestionBase("NINGUNA"), IoFileNotFound);
}

TEST_F(QuestionBaseTest, CreditsAreReadBackThroughTheScrambler) {
    // Written as a tool writes them: each text scrambled, blanks stored as blanks.
    const std::array<std::string, 4> plain = {"Preguntas de historia de Espa\xA4" "a", "Mar\xA1" "a L\xA2pez",
                                              "IES Zantiro  (Madrid)", "12/03/1994"};
    Bytes b(144, 0);
    for (int k = 0; k < 4; ++k) {
        std::string s = TextScrambler(plain[k]);
        PutRaw(b, 36 * k, static_cast<std::uint8_t>(s.size()), s);
    }
    EXPECT_EQ(b[36 * 2 + 1 + 3], ' ');  // "IES Zantiro": the blank is stored as it is
    EXPECT_NE(b[36 * 2 + 1], 'I');      // the letters are not
    WriteFile("HIST.AUT", b);
    BaseCredits credits;
    ASSERT_TRUE(ReadBaseCredits("HIST", credits));
    EXPECT_EQ(credits.description, plain[0]);
    EXPECT_EQ(credits.author, plain[1]);
    EXPECT_EQ(credits.centre, plain[2]);
    EXPECT_EQ(credits.date, plain[3]);

    const BaseCreditsBytes again = EncodeBaseCredits(credits);
    EXPECT_EQ(Bytes(again.begin(), again.begin() + 36 + 1 + plain[1].size()),
              Bytes(b.begin(), b.begin() + 36 + 1 + plain[1].size()));

    EXPECT_FALSE(ReadBaseCredits("OTRA", credits));  // no credits: nothing shown
    EXPECT_EQ(messages, 0);
    // A credits file one byte short of its record shows no credits either, and stops nothing.
    WriteFile("CORTA.AUT", Bytes(143, 0));
    bool read = true;
    EXPECT_EQ(RunToEnd([&] { read = ReadBaseCredits("CORTA", credits); }), -1);
    EXPECT_FALSE(read);
    EXPECT_EQ(messages, 0);
}

// The bases the game ships with: every record valid, within its lengths, with credits.
// Every character the dialog draws has a glyph in its font (the title in the default font, the
// question and the answers in the small one), the quotes are the Spanish « », and no question is
// asked twice, in one base or in two.
TEST_F(QuestionBaseTest, TheBuiltBasesAreWholeAndValid) {
    const std::vector<std::string> bases = BuiltBases();
    ASSERT_GE(bases.size(), 3u) << "the build made too few question bases in " << GameDir();
    const Glyph& noTitleGlyph = FindGlyph(DefaultFont, 1, 0x01);
    const Glyph& noTextGlyph = FindGlyph(SmallFont, 4, 0x01);
    auto drawable = [](const std::string& text, const Glyph& box, int font, int size) {
        for (char ch : text)
            if (&FindGlyph(font, size, static_cast<std::uint8_t>(ch)) == &box) return false;
        return true;
    };
    std::map<std::string, std::string> asked;  // the question, its blanks and case dropped -> where
    for (const std::string& base : bases) {
        SCOPED_TRACE(base);
        CopyGameFile(base + ".pgs");
        CopyGameFile(base + ".AUT");
        ASSERT_EQ(OpenQuestionBase(base), 0);
        EXPECT_GE(QuestionCount(), 150);
        EXPECT_EQ(std::filesystem::file_size(base + ".pgs") % 240, 0u);
        for (int n = 0; n < QuestionCount(); ++n) {
            QuestionRecord rec;
            ASSERT_TRUE(ReadQuestion(n, rec)) << "record " << n;
            std::string texts = rec.title + rec.question;
            for (int i = 1; i <= 5; ++i) {
                EXPECT_FALSE(rec.answers[i].empty()) << "record " << n;
                EXPECT_LE(rec.answers[i].size(), 30u) << "record " << n;
                EXPECT_TRUE(drawable(rec.answers[i], noTextGlyph, SmallFont, 4)) << "record " << n << ": " << rec.answers[i];
                texts += rec.answers[i];
            }
            EXPECT_TRUE(drawable(rec.title, noTitleGlyph, DefaultFont, 1)) << "record " << n << ": " << rec.title;
            EXPECT_TRUE(drawable(rec.question, noTextGlyph, SmallFont, 4)) << "record " << n << ": " << rec.question;
            EXPECT_EQ(texts.find('"'), std::string::npos) << "record " << n << ": straight quotes in " << texts;
            std::string key;
            for (char ch : rec.question)
                if (ch != ' ') key += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            const std::string where = base + " record " + std::to_string(n);
            const auto [it, fresh] = asked.emplace(key, where);
            EXPECT_TRUE(fresh) << where << " asks again what " << it->second << " asks: " << rec.question;
        }
        CloseQuestionBase();
        BaseCredits credits;
        ASSERT_TRUE(ReadBaseCredits(base, credits));
        EXPECT_FALSE(credits.description.empty());
    }
    EXPECT_EQ(messages, 0);
}

}  // namespace
}  // namespace zt::test
