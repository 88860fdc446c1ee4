// Little helpers for writing the game's records byte by byte: a field list entry (offset, width)
// and writers for bytes, 16-bit little-endian words and PStrings. Owns no state.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zt::zbuild {

using Bytes = std::vector<std::uint8_t>;

// One field of a record as it lies in the file. A PString field of N characters is N + 1 wide.
struct Field {
    std::string_view name;
    int offset;
    int width;
};

// True when the fields follow each other without gap or overlap and fill exactly `size` bytes;
// used in static_asserts next to each record's table.
constexpr bool FieldsFill(std::span<const Field> fields, int size) {
    int at = 0;
    for (const Field& f : fields) {
        if (f.offset != at || f.width <= 0) return false;
        at += f.width;
    }
    return at == size;
}

inline void PutByte(Bytes& out, std::size_t at, std::uint8_t value) { out[at] = value; }

inline void PutWord(Bytes& out, std::size_t at, std::uint16_t value) {
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// A PString into `field` of the record that starts at `record`: the length byte, the characters,
// and zeros in the unused tail. The caller has checked that the text fits.
inline void PutPString(Bytes& out, std::size_t record, const Field& field, std::string_view text) {
    std::size_t at = record + static_cast<std::size_t>(field.offset);
    out[at] = static_cast<std::uint8_t>(text.size());
    for (int i = 1; i < field.width; ++i)
        out[at + i] = static_cast<std::size_t>(i - 1) < text.size() ? static_cast<std::uint8_t>(text[i - 1]) : 0;
}

}  // namespace zt::zbuild
