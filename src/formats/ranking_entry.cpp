// The ranking's entry, read and written through its field list.
#include "formats/ranking_entry.h"

namespace zt {

RankingEntry DecodeRankingEntry(std::span<const std::uint8_t, kRankingEntrySize> bytes) {
    return {GetText(bytes, Field(RankingField::Name)), GetSigned(bytes, Field(RankingField::Score))};
}

RankingEntryBytes EncodeRankingEntry(const RankingEntry& entry) {
    RankingEntryBytes bytes{};
    PutText(bytes, Field(RankingField::Name), entry.name);
    PutInteger(bytes, Field(RankingField::Score), entry.score);
    return bytes;
}

}  // namespace zt
