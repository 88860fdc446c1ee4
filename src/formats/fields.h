// The one way every record the game keeps in a file is read and written: a record is a field
// list (offset, width, kind, scrambled or not) checked at compile time to fill the record's size
// exactly, and each field is read and written at its offset, never by casting a struct onto the
// bytes. The records themselves (questions, credits, sprites, ranking, saved games, hall of fame)
// each have their own header beside this one. Owns no state.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zt {

enum class FieldKind : std::uint8_t {
    Integer,  // little-endian, 1 to 4 bytes
    Text,     // a PString: one length byte, then width - 1 character bytes (code page 437)
    Raw,      // bytes taken as they are
};

struct FieldSpec {
    std::string_view name;
    std::size_t offset = 0;
    std::size_t width = 0;
    FieldKind kind = FieldKind::Raw;
    bool scrambled = false;  // a text stored passed through TextScrambler
};

constexpr FieldSpec IntegerField(std::string_view name, std::size_t offset, std::size_t width) {
    return {name, offset, width, FieldKind::Integer, false};
}
// A PString of `chars` characters: chars + 1 bytes in the file.
constexpr FieldSpec TextField(std::string_view name, std::size_t offset, std::size_t chars, bool scrambled = false) {
    return {name, offset, chars + 1, FieldKind::Text, scrambled};
}
constexpr FieldSpec RawField(std::string_view name, std::size_t offset, std::size_t width) {
    return {name, offset, width, FieldKind::Raw, false};
}

// The characters a text field holds.
constexpr std::size_t TextRoom(const FieldSpec& f) { return f.width - 1; }

// True when the fields follow each other without gap or overlap and fill exactly `size` bytes;
// each record's field list carries a static_assert of it.
template <std::size_t N>
constexpr bool FieldsFill(const std::array<FieldSpec, N>& fields, std::size_t size) {
    std::size_t at = 0;
    for (const FieldSpec& f : fields) {
        if (f.offset != at || f.width == 0) return false;
        if (f.kind == FieldKind::Integer && f.width > 4) return false;
        if (f.kind != FieldKind::Text && f.scrambled) return false;
        at += f.width;
    }
    return at == size;
}

using RecordIn = std::span<const std::uint8_t>;
using RecordOut = std::span<std::uint8_t>;

// A text field, plain (unscrambled when the field is scrambled). A length byte beyond the
// field's room is cut to the room: the bytes after the field belong to the next one.
std::string GetText(RecordIn record, const FieldSpec& f);
// The length byte of a text field as it is stored, which may say more than the field holds.
std::uint8_t StoredLength(RecordIn record, const FieldSpec& f);
// A text field written with zeros in its unused tail (scrambled when the field is scrambled); a
// longer text is cut to the field's room.
void PutText(RecordOut record, const FieldSpec& f, std::string_view text);

// An integer field, little-endian: as it stands, or sign-extended from its width.
std::uint32_t GetUnsigned(RecordIn record, const FieldSpec& f);
std::int32_t GetSigned(RecordIn record, const FieldSpec& f);
// The low `width` bytes of the value (a negative value in two's complement).
void PutInteger(RecordOut record, const FieldSpec& f, std::int64_t value);

// A raw field: its bytes, and writing `bytes` (exactly the field's width) into it.
RecordIn GetRaw(RecordIn record, const FieldSpec& f);
void PutRaw(RecordOut record, const FieldSpec& f, RecordIn bytes);

}  // namespace zt
