// Text files in the encodings a teacher's computer may save them in.
#include "zpreguntas/text_encoding.h"

#include <algorithm>
#include <array>

#include "platform/utf8.h"

namespace zt::zpreguntas {
namespace {

// Code page 850, bytes 0x80 to 0xFF.
constexpr std::array<char32_t, 128> kCp850 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Windows-1252, bytes 0x80 to 0x9F (0 where it defines none); from 0xA0 on it is ISO-8859-1.
constexpr std::array<char32_t, 32> kWindows1252 = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x0000, 0x017D, 0x0000,
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178,
};

char32_t FromWindows1252(unsigned char b) { return b < 0x80 ? b : b < 0xA0 ? kWindows1252[b - 0x80] : b; }

// The letters and signs of Spanish, which a text in the right encoding is full of.
bool SpanishLetter(char32_t cp) {
    constexpr std::u32string_view kLetters = U"áéíóúüñÁÉÍÓÚÜÑ";
    return kLetters.find(cp) != std::u32string_view::npos;
}
bool SpanishSign(char32_t cp) {
    constexpr std::u32string_view kSigns = U"¿¡«»ºª";
    return kSigns.find(cp) != std::u32string_view::npos;
}

// A character a text may hold: not a control character, not the box-drawing and block
// characters that a wrong code page turns letters into.
bool Plausible(char32_t cp) {
    if (cp == 0 || (cp >= 0x80 && cp < 0xA0)) return false;
    if (cp >= 0x2500 && cp <= 0x25FF) return false;
    return true;
}

// How Spanish the high bytes read through `decode`: 2 for a letter, 1 for a sign; -1 when one of
// them reads as nothing a text holds.
template <typename Decode>
int Score(std::string_view bytes, Decode decode) {
    int score = 0;
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) continue;
        const char32_t cp = decode(b);
        if (!Plausible(cp)) return -1;
        score += SpanishLetter(cp) ? 2 : SpanishSign(cp) ? 1 : 0;
    }
    return score;
}

template <typename Decode>
std::string Decoded(std::string_view bytes, Decode decode) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) AppendUtf8(out, decode(static_cast<unsigned char>(ch)));
    return out;
}

// The byte Windows-1252 writes `cp` with; -1 when it has none.
int ToWindows1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kWindows1252[i] == cp && cp != 0) return 0x80 + i;
    return -1;
}

}  // namespace

std::string EncodingName(Encoding e) {
    switch (e) {
        case Encoding::Utf8: return "UTF-8";
        case Encoding::Windows1252: return "Windows-1252";
        case Encoding::Latin1: return "ISO-8859-1 (Latin-1)";
        case Encoding::Cp850: return "la página de códigos 850 de MS-DOS";
        case Encoding::Unknown: break;
    }
    return "una codificación desconocida";
}

std::string ReadAsUtf8(std::string_view bytes, Encoding& found) {
    bool utf8Characters = false, strayBytes = false, windowsBytes = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const Utf8Char ch = DecodeUtf8(bytes.substr(i));
        if (ch.fault != Utf8Fault::None) {
            strayBytes = true;
            i += 1;
            continue;
        }
        utf8Characters = utf8Characters || ch.cp >= 0x80;
        i += ch.size;
    }
    if (!strayBytes) {
        found = Encoding::Utf8;
        return std::string(bytes);
    }
    found = Encoding::Unknown;
    if (utf8Characters) return std::string(bytes);
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        windowsBytes = windowsBytes || (b >= 0x80 && b < 0xA0);
    }
    const int windows = Score(bytes, FromWindows1252);
    const int dos = Score(bytes, [](unsigned char b) { return b < 0x80 ? char32_t{b} : kCp850[b - 0x80]; });
    if (windows < 0 && dos < 0) return std::string(bytes);
    // A tie goes to Windows, by far the likelier on a school's computer.
    if (windows >= dos) {
        found = windowsBytes ? Encoding::Windows1252 : Encoding::Latin1;
        return Decoded(bytes, FromWindows1252);
    }
    found = Encoding::Cp850;
    return Decoded(bytes, [](unsigned char b) { return b < 0x80 ? char32_t{b} : kCp850[b - 0x80]; });
}

std::vector<Mangled> MangledLetters(std::string_view line) {
    std::vector<Mangled> found;
    for (std::size_t i = 0; i < line.size();) {
        const Utf8Char lead = DecodeUtf8(line.substr(i));
        i += lead.size;
        // A two-byte UTF-8 letter of Latin-1 begins with 0xC2 or 0xC3, which Windows-1252 shows
        // as Â or Ã; its second byte, 0x80 to 0xBF, as one more character.
        if (lead.fault != Utf8Fault::None || (lead.cp != U'\u00C2' && lead.cp != U'\u00C3') || i >= line.size())
            continue;
        const Utf8Char next = DecodeUtf8(line.substr(i));
        if (next.fault != Utf8Fault::None) continue;
        const int second = ToWindows1252(next.cp);
        if (second < 0x80 || second > 0xBF) continue;
        const std::string bytes = {static_cast<char>(lead.cp == U'\u00C2' ? 0xC2 : 0xC3), static_cast<char>(second)};
        const Utf8Char meant = DecodeUtf8(bytes);
        if (meant.fault != Utf8Fault::None) continue;
        Mangled m{std::string(line.substr(i - lead.size, lead.size + next.size)), bytes};
        if (std::none_of(found.begin(), found.end(), [&m](const Mangled& f) { return f.seen == m.seen; }))
            found.push_back(m);
        i += next.size;
    }
    return found;
}

}  // namespace zt::zpreguntas
