// The file records, each defined once by its field list: every record's bytes laid out by hand
// (offsets, little-endian numbers, length bytes, scrambled texts, zeros after the texts) decode
// to the values they hold and are what encoding those values gives back; and the generic field
// reading that all of them share: texts cut to their field, signed numbers of each width.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>

#include "formats/figure_record.h"
#include "formats/grid.h"
#include "formats/hall_of_fame_record.h"
#include "formats/question_records.h"
#include "formats/ranking_entry.h"
#include "formats/saved_game.h"

namespace zt::test {
namespace {

// Writes characters, or bytes, at `at` of a hand-made record.
template <std::size_t N>
void Put(std::array<std::uint8_t, N>& b, std::size_t at, std::string_view chars) {
    for (std::size_t i = 0; i < chars.size(); ++i) b[at + i] = static_cast<std::uint8_t>(chars[i]);
}
template <std::size_t N>
void PutBytes(std::array<std::uint8_t, N>& b, std::size_t at, std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t v : bytes) b[at++] = v;
}

// "ANA" as the files keep it: 'A' (0x41) mirrored within '0'..'z' is 0x69, 'N' (0x4E) 0x5C.
constexpr std::string_view kAnaScrambled = "\x69\x5C\x69";

TEST(QuestionRecordLayout, FieldsLieAtTheirOffsets) {
    QuestionRecordBytes b{};
    PutBytes(b, 0, {8});
    Put(b, 1, "HISTORIA");
    PutBytes(b, 13, {48});
    Put(b, 14, std::string(35, 'x') + "segunda l\xA1nea");
    const std::array<std::string_view, 5> answers = {"uno", "dos", std::string_view("zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz"),
                                                     "cuatro", "cinco"};
    for (int i = 0; i < 5; ++i) {
        PutBytes(b, 84 + 31 * i, {static_cast<std::uint8_t>(answers[i].size())});
        Put(b, 85 + 31 * i, answers[i]);
    }
    PutBytes(b, 239, {4});

    const QuestionRecord rec = DecodeQuestionRecord(b);
    EXPECT_EQ(rec.title, "HISTORIA");
    EXPECT_EQ(rec.question, std::string(35, 'x') + "segunda l\xA1nea");
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(rec.answers[i], answers[i - 1]) << "answer " << i;
    EXPECT_EQ(rec.correct, 4);
    EXPECT_TRUE(QuestionRecordValid(b));
    EXPECT_EQ(EncodeQuestionRecord(rec), b);
}

TEST(BaseCreditsLayout, EachTextIsAScrambledPStringOf35) {
    BaseCreditsBytes b{};
    PutBytes(b, 0, {5});
    Put(b, 1, "\x69\x3C\x49 \x79");  // "Ana 1": letters and digits mirrored, the blank kept
    PutBytes(b, 36, {3});
    Put(b, 37, kAnaScrambled);
    PutBytes(b, 72, {0});
    PutBytes(b, 108, {4});
    Put(b, 109, "\x79\x71\x71\x76");  // "1994"

    const BaseCredits credits = DecodeBaseCredits(b);
    EXPECT_EQ(credits.description, "Ana 1");
    EXPECT_EQ(credits.author, "ANA");
    EXPECT_EQ(credits.centre, "");
    EXPECT_EQ(credits.date, "1994");
    EXPECT_EQ(EncodeBaseCredits(credits), b);
}

TEST(FigureRecordLayout, FifteenLinesOfTenPixelBytesWhateverTheLengthSays) {
    FigureRecordBytes b{};
    FigureRecord figure;
    for (int k = 0; k < kFigureLines; ++k) {
        PutBytes(b, 11 * k, {10});
        for (int j = 0; j < kFigureLineWidth; ++j) {
            const auto digit = static_cast<std::uint8_t>('0' + (k + j) % 4);
            b[11 * k + 1 + j] = digit;
            figure.pixels[k][j] = digit;
        }
    }
    EXPECT_EQ(DecodeFigureRecord(b).pixels, figure.pixels);
    EXPECT_EQ(EncodeFigureRecord(figure), b);

    // The game reads the ten pixels of a line even when its length byte says fewer.
    FigureRecordBytes shortLengths = b;
    for (int k = 0; k < kFigureLines; ++k) shortLengths[11 * k] = 0;
    EXPECT_EQ(DecodeFigureRecord(shortLengths).pixels, figure.pixels);

    const std::array<std::pair<std::uint8_t, int>, 6> colours = {{{'0', 0}, {'3', 3}, {'4', 0}, {'9', 1}, {' ', 0}, {0, 0}}};
    for (const auto& [byte, colour] : colours) EXPECT_EQ(FigurePixelColour(byte), colour) << int(byte);
}

TEST(RankingEntryLayout, AScrambledNameOf8AndASignedScore) {
    RankingEntryBytes b{};
    PutBytes(b, 0, {3});
    Put(b, 1, kAnaScrambled);
    PutBytes(b, 9, {0xFE, 0xFF, 0xFF, 0xFF});
    const RankingEntry entry = DecodeRankingEntry(b);
    EXPECT_EQ(entry.name, "ANA");
    EXPECT_EQ(entry.score, -2);
    EXPECT_EQ(EncodeRankingEntry(entry), b);

    // The placeholder of a new ranking: the full stops lie outside the scrambled range.
    RankingEntryBytes placeholder{};
    PutBytes(placeholder, 0, {8});
    Put(placeholder, 1, "........");
    EXPECT_EQ(EncodeRankingEntry({kRankingPlaceholder, 0}), placeholder);

    for (std::int32_t score : {0, 1, 12345, -1, INT32_MAX, INT32_MIN}) {
        const RankingEntry back = DecodeRankingEntry(EncodeRankingEntry({"JUAN", score}));
        EXPECT_EQ(back.score, score);
        EXPECT_EQ(back.name, "JUAN");
    }
}

static_assert(std::is_same_v<decltype(SavedGame::grid), Grid>, "a saved grid is the game's Grid");

TEST(SavedGameLayout, PasswordCountersScoreTimeAndTheWholeGrid) {
    SavedGameBytes b{};
    PutBytes(b, 0, {6});
    Put(b, 1, "\x67\x3E\x49\x34\x45\x79");  // "Clave1"
    PutBytes(b, 16, {5, 2, 1});
    PutBytes(b, 19, {0x39, 0x30, 0x00, 0x00});  // 12,345
    PutBytes(b, 23, {0x02, 0x01});              // 258
    for (std::size_t i = 25; i < kSavedGameSize; ++i) b[i] = '0';
    b[25] = '5';                 // row 1, column 1
    b[25 + 90 + 1] = '4';        // row 2, column 2
    b[kSavedGameSize - 1] = '3';  // row 36, column 90

    const SavedGame game = DecodeSavedGame(b);
    EXPECT_EQ(game.password, "Clave1");
    EXPECT_EQ(game.level, 5);
    EXPECT_EQ(game.keys, 2);
    EXPECT_EQ(game.shots, 1);
    EXPECT_EQ(game.score, 12345);
    EXPECT_EQ(game.timeUsed, 258);
    EXPECT_EQ(GridCell(game.grid, 1, 1), '5');
    EXPECT_EQ(GridCell(game.grid, 2, 2), '4');
    EXPECT_EQ(GridCell(game.grid, 36, 90), '3');
    EXPECT_EQ(GridCell(game.grid, 17, 40), '0');
    EXPECT_EQ(EncodeSavedGame(game), b);

    SavedGame negative = game;
    negative.score = -100;
    negative.timeUsed = 0xFFFF;
    const SavedGame back = DecodeSavedGame(EncodeSavedGame(negative));
    EXPECT_EQ(back.score, -100);
    EXPECT_EQ(back.timeUsed, 0xFFFF);
}

TEST(HallOfFameRecordLayout, AScrambledNameOf12AndAScrambledScoreTextOf10) {
    HallOfFameRecordBytes b{};
    PutBytes(b, 0, {3});
    Put(b, 1, kAnaScrambled);
    PutBytes(b, 13, {5});
    Put(b, 14, "\x79\x78\x75\x7A\x7A");  // "12500"
    const HallOfFameRecord record = DecodeHallOfFameRecord(b);
    EXPECT_EQ(record.name, "ANA");
    EXPECT_EQ(record.scoreText, "12500");
    EXPECT_EQ(EncodeHallOfFameRecord(record), b);

    EXPECT_EQ(HallOfFameScoreText(12500), "12500");
    EXPECT_EQ(HallOfFameScoreText(-7), "-7");
    EXPECT_EQ(HallOfFameScoreText(INT32_MIN), "-214748364") << "cut to the field's 10 characters";
}

// The shared field reading: texts cut to their room either way, numbers of each width.
TEST(RecordFields, TextsAreCutToTheirFieldAndNumbersKeepTheirSign) {
    constexpr FieldSpec kText = TextField("t", 0, 4, true);
    constexpr FieldSpec kNext = TextField("u", 5, 2);
    std::array<std::uint8_t, 8> b{};
    PutText(b, kText, "ABCDEFG");
    EXPECT_EQ(b[0], 4) << "a longer text is cut to the room";
    EXPECT_EQ(GetText(b, kText), "ABCD");
    b[0] = 200;  // a length byte beyond the room does not take in the next field
    PutText(b, kNext, "zz");
    EXPECT_EQ(GetText(b, kText), "ABCD");
    EXPECT_EQ(StoredLength(b, kText), 200);

    struct Case {
        std::size_t width;
        std::int64_t value;
        std::int32_t asSigned;
        std::uint32_t asUnsigned;
    };
    const Case cases[] = {
        {1, 200, -56, 200}, {1, -1, -1, 255},           {2, 0x8000, -32768, 0x8000},
        {2, 258, 258, 258}, {4, -2, -2, 0xFFFFFFFEu}, {4, INT32_MAX, INT32_MAX, 0x7FFFFFFFu},
    };
    for (const Case& c : cases) {
        const FieldSpec f = IntegerField("n", 1, c.width);
        std::array<std::uint8_t, 6> r{};
        r.fill(0xAA);
        PutInteger(r, f, c.value);
        EXPECT_EQ(GetSigned(r, f), c.asSigned) << c.width << " " << c.value;
        EXPECT_EQ(GetUnsigned(r, f), c.asUnsigned) << c.width << " " << c.value;
        EXPECT_EQ(r[0], 0xAA);
        EXPECT_EQ(r[1 + c.width], 0xAA) << "nothing written past the field";
    }
}

}  // namespace
}  // namespace zt::test
