// Text files as a teacher's computer may save them: UTF-8, or one of the single-byte encodings of
// older spreadsheets and editors (Windows-1252, ISO-8859-1, and code page 850 of the old DOS
// tools), recognised by the letters they give and read into UTF-8. Owns only constant tables.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zt::zpreguntas {

enum class Encoding {
    Utf8,         // valid UTF-8 (plain ASCII among it)
    Windows1252,  // with bytes 0x80 to 0x9F that only Windows-1252 gives a meaning
    Latin1,       // ISO-8859-1, which Windows-1252 reads alike when no byte 0x80 to 0x9F is used
    Cp850,        // the code page of DOS in Western Europe
    Unknown,      // not UTF-8, and no single-byte reading gives a plausible text
};

// The name a teacher may meet in a "save as" dialog.
std::string EncodingName(Encoding e);

// The text in UTF-8 and the encoding it was found in. A text that is valid UTF-8, one that mixes
// UTF-8 characters with stray bytes (a file pasted together; the bytes are the thing to mend),
// and one that no single-byte encoding reads as plausible text come back unchanged (Utf8 for the
// first, Unknown for the others).
std::string ReadAsUtf8(std::string_view bytes, Encoding& found);

// The UTF-8 letters that were read as Windows-1252 and saved again ("Ã³" for "ó", "Â¿" for
// "¿"), found in a line of valid UTF-8: each such pair once, with the letter it was, in the
// order met.
struct Mangled {
    std::string seen;   // "Ã³"
    std::string meant;  // "ó"
};
std::vector<Mangled> MangledLetters(std::string_view utf8Line);

}  // namespace zt::zpreguntas
