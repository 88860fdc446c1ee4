// Reading and writing the fields of a file record.
#include "formats/fields.h"

#include <algorithm>
#include <cassert>

#include "formats/text_scrambler.h"

namespace zt {

std::string GetText(RecordIn record, const FieldSpec& f) {
    assert(f.kind == FieldKind::Text && f.offset + f.width <= record.size());
    const std::size_t length = std::min<std::size_t>(record[f.offset], TextRoom(f));
    std::string text(reinterpret_cast<const char*>(record.data() + f.offset + 1), length);
    return f.scrambled ? TextScrambler(text) : text;
}

std::uint8_t StoredLength(RecordIn record, const FieldSpec& f) {
    assert(f.kind == FieldKind::Text && f.offset < record.size());
    return record[f.offset];
}

void PutText(RecordOut record, const FieldSpec& f, std::string_view text) {
    assert(f.kind == FieldKind::Text && f.offset + f.width <= record.size());
    const std::string stored = f.scrambled ? TextScrambler(text) : std::string(text);
    const std::size_t length = std::min(stored.size(), TextRoom(f));
    std::uint8_t* at = record.data() + f.offset;
    at[0] = static_cast<std::uint8_t>(length);
    std::fill(at + 1, at + f.width, std::uint8_t{0});
    std::copy_n(stored.begin(), length, at + 1);
}

std::uint32_t GetUnsigned(RecordIn record, const FieldSpec& f) {
    assert(f.kind == FieldKind::Integer && f.width <= 4 && f.offset + f.width <= record.size());
    std::uint32_t value = 0;
    for (std::size_t i = f.width; i-- > 0;) value = (value << 8) | record[f.offset + i];
    return value;
}

std::int32_t GetSigned(RecordIn record, const FieldSpec& f) {
    const std::uint32_t value = GetUnsigned(record, f);
    if (f.width >= 4) return static_cast<std::int32_t>(value);
    const std::uint32_t sign = std::uint32_t{1} << (8 * f.width - 1);
    return static_cast<std::int32_t>(value ^ sign) - static_cast<std::int32_t>(sign);
}

void PutInteger(RecordOut record, const FieldSpec& f, std::int64_t value) {
    assert(f.kind == FieldKind::Integer && f.width <= 4 && f.offset + f.width <= record.size());
    auto bits = static_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < f.width; ++i, bits >>= 8) record[f.offset + i] = static_cast<std::uint8_t>(bits & 0xFF);
}

RecordIn GetRaw(RecordIn record, const FieldSpec& f) {
    assert(f.kind == FieldKind::Raw && f.offset + f.width <= record.size());
    return record.subspan(f.offset, f.width);
}

void PutRaw(RecordOut record, const FieldSpec& f, RecordIn bytes) {
    assert(f.kind == FieldKind::Raw && f.offset + f.width <= record.size() && bytes.size() == f.width);
    std::copy_n(bytes.begin(), f.width, record.begin() + static_cast<std::ptrdiff_t>(f.offset));
}

}  // namespace zt
