// The hall of fame's record, read and written through its field list.
#include "formats/hall_of_fame_record.h"

namespace zt {

HallOfFameRecord DecodeHallOfFameRecord(std::span<const std::uint8_t, kHallOfFameRecordSize> bytes) {
    return {GetText(bytes, Field(HallOfFameField::Name)), GetText(bytes, Field(HallOfFameField::ScoreText))};
}

HallOfFameRecordBytes EncodeHallOfFameRecord(const HallOfFameRecord& record) {
    HallOfFameRecordBytes bytes{};
    PutText(bytes, Field(HallOfFameField::Name), record.name);
    PutText(bytes, Field(HallOfFameField::ScoreText), record.scoreText);
    return bytes;
}

std::string HallOfFameScoreText(std::int32_t score) {
    return std::to_string(score).substr(0, kHallScoreMax);
}

}  // namespace zt
