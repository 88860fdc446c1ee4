// zdump: prints what the game's files and tables hold, read with the game's own code, for the
// end-to-end runs and for a look by hand. Nothing here decodes a file anew: every record is read
// through its field list, pictures through the game's codec and display-memory layout, glyphs
// from the game's fonts.
//
//   zdump records KIND FILE [FIELD...]   a line per whole record of FILE, its fields (all, or the
//                                        ones named) separated by tabs; KIND is questions (.pgs),
//                                        credits (.AUT), ranking (.rec), hall (.SDF) or saved (.CCL)
//   zdump fields KIND                    the field names of a record of KIND, one a line
//   zdump set KIND FILE RECORD FIELD VALUE
//                                        writes VALUE into FIELD of record RECORD (from 0) of FILE
//   zdump picture FILE N                 picture N (1 to 5) of a picture file: 200 lines of 320
//                                        colour numbers
//   zdump sprite FILE INDEX              sprite INDEX (from 0) of a sprite file: 15 lines of 10
//                                        colour numbers, as the game draws them
//   zdump font FACE                      a line per character code 0 to 255 of FACE (default,
//                                        small3 or small4): CODE WIDTH HEIGHT ADVANCE INK, INK the
//                                        glyph's rows one after another, '#' for ink and '.' for none
//   zdump palette                        colour numbers 1 to 3 as R,G,B
//   zdump cells                          the cell codes of the grid: NAME CODE
//   zdump thanks                         the freed prisoners' fifteen thanks messages, one a line
//   zdump riddles                        the riddles' lines as typed: N<tab>COLOUR<tab>TEXT
//
// Texts come out plain, in UTF-8; a tab, a line end and a backslash in them as \t, \n and \\.
// An integer field of four bytes is signed, a shorter one is not (as every record uses them); a
// raw field comes out byte for byte, a byte outside printable ASCII as \xNN. A file whose length
// is not a whole number of records has its tail named on standard error and left out.
// Exit code 0, 1 when a file cannot be read or holds no such record or picture, 2 for a wrong
// command line.
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "finale/riddles.h"
#include "formats/fields.h"
#include "formats/figure_record.h"
#include "formats/hall_of_fame_record.h"
#include "formats/question_records.h"
#include "formats/ranking_entry.h"
#include "formats/saved_game.h"
#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "world/pictures.h"
#include "world/cell_events.h"
#include "formats/grid.h"
#include "world/rle.h"

namespace {

constexpr char kUsage[] =
    "usage: zdump records KIND FILE [FIELD...] | fields KIND | set KIND FILE RECORD FIELD VALUE\n"
    "       zdump picture FILE N | sprite FILE INDEX | font default|small3|small4\n"
    "       zdump palette | cells | thanks | riddles\n"
    "KIND: questions, credits, ranking, hall or saved\n";

struct Failure {
    std::string what;
};
struct Usage {};

struct RecordKind {
    std::string_view name;
    std::size_t size;
    std::span<const zt::FieldSpec> fields;
};

constexpr std::array<RecordKind, 5> kKinds = {{
    {"questions", zt::kQuestionRecordSize, zt::kQuestionFields},
    {"credits", zt::kBaseCreditsSize, zt::kCreditsFields},
    {"ranking", zt::kRankingEntrySize, zt::kRankingFields},
    {"hall", zt::kHallOfFameRecordSize, zt::kHallOfFameFields},
    {"saved", zt::kSavedGameSize, zt::kSavedGameFields},
}};

const RecordKind& KindNamed(std::string_view name) {
    for (const RecordKind& k : kKinds)
        if (k.name == name) return k;
    throw Usage{};
}

const zt::FieldSpec& FieldNamed(const RecordKind& kind, std::string_view name) {
    for (const zt::FieldSpec& f : kind.fields)
        if (f.name == name) return f;
    throw Failure{"a record of " + std::string(kind.name) + " has no field " + std::string(name)};
}

int NumberArg(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) throw Usage{};
    return value;
}

std::vector<std::uint8_t> ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure{"cannot read " + path};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\\') out += "\\\\";
        else out += c;
    }
    return out;
}

std::string PlainText(std::string_view cp437) { return Escaped(zt::Cp437ToUtf8(cp437)); }

std::string FieldValue(zt::RecordIn record, const zt::FieldSpec& f) {
    switch (f.kind) {
        case zt::FieldKind::Text: return PlainText(zt::GetText(record, f));
        case zt::FieldKind::Integer:
            return f.width == 4 ? std::to_string(zt::GetSigned(record, f)) : std::to_string(zt::GetUnsigned(record, f));
        case zt::FieldKind::Raw: break;
    }
    std::string out;
    for (std::uint8_t b : zt::GetRaw(record, f)) {
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            out += static_cast<char>(b);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        }
    }
    return out;
}

// The whole records of a file; a tail shorter than a record is named on stderr.
std::size_t WholeRecords(const std::vector<std::uint8_t>& data, const RecordKind& kind, const std::string& path) {
    const std::size_t tail = data.size() % kind.size;
    if (tail)
        std::cerr << "zdump: " << path << " ends with " << tail << " bytes after its last whole record of "
                  << kind.size << "\n";
    return data.size() / kind.size;
}

void Records(const RecordKind& kind, const std::string& path, std::span<char* const> names) {
    std::vector<const zt::FieldSpec*> chosen;
    for (std::string_view name : names) chosen.push_back(&FieldNamed(kind, name));
    if (chosen.empty())
        for (const zt::FieldSpec& f : kind.fields) chosen.push_back(&f);
    const std::vector<std::uint8_t> data = ReadWhole(path);
    const std::size_t count = WholeRecords(data, kind, path);
    for (std::size_t r = 0; r < count; ++r) {
        const zt::RecordIn record(data.data() + r * kind.size, kind.size);
        for (std::size_t i = 0; i < chosen.size(); ++i)
            std::cout << (i ? "\t" : "") << FieldValue(record, *chosen[i]);
        std::cout << "\n";
    }
}

// Writes one field of one record in place; the rest of the file stays as it is.
void SetField(const RecordKind& kind, const std::string& path, int record, std::string_view name,
              std::string_view value) {
    const zt::FieldSpec& f = FieldNamed(kind, name);
    std::vector<std::uint8_t> data = ReadWhole(path);
    const std::size_t count = WholeRecords(data, kind, path);
    if (record < 0 || static_cast<std::size_t>(record) >= count)
        throw Failure{path + " holds no record " + std::to_string(record)};
    const zt::RecordOut bytes(data.data() + static_cast<std::size_t>(record) * kind.size, kind.size);
    switch (f.kind) {
        case zt::FieldKind::Text: zt::PutText(bytes, f, zt::Utf8ToCp437(value)); break;
        case zt::FieldKind::Integer: {
            long long number = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
            if (ec != std::errc{} || end != value.data() + value.size()) throw Usage{};
            zt::PutInteger(bytes, f, number);
            break;
        }
        case zt::FieldKind::Raw: {
            if (value.size() != f.width)
                throw Failure{std::string(name) + " takes exactly " + std::to_string(f.width) + " bytes"};
            zt::PutRaw(bytes, f, zt::RecordIn(reinterpret_cast<const std::uint8_t*>(value.data()), value.size()));
            break;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!out.flush()) throw Failure{"cannot write " + path};
}

// Picture n as the game unpacks it: its packed bytes at the picture's offset, through the codec,
// must fill the display memory exactly.
void Picture(const std::string& path, int n) {
    if (n < 1 || n > 5) throw Failure{"there is no picture " + std::to_string(n) + ", only 1 to 5"};
    const std::vector<std::uint8_t> data = ReadWhole(path);
    const auto offset = static_cast<std::size_t>(zt::PictureOffset(n));
    const auto length = static_cast<std::size_t>(zt::kPicturePackedLength[static_cast<std::size_t>(n)]);
    if (data.size() < offset + length)
        throw Failure{path + " is cut short: picture " + std::to_string(n) + " needs bytes up to " +
                      std::to_string(offset + length) + ", the file has " + std::to_string(data.size())};
    std::array<std::uint8_t, zt::kPictureBytes> memory{};
    bool complete = false;
    const std::size_t unpacked = zt::RleUnpack(data.data() + offset, memory.data(), length, memory.size(), &complete);
    if (!complete || unpacked != memory.size())
        throw Failure{"picture " + std::to_string(n) + " of " + path + " unpacks to " + std::to_string(unpacked) +
                      " bytes" + (complete ? "" : " and a broken block") + ", not " +
                      std::to_string(memory.size())};
    std::string row(zt::kScreenWidth, '0');
    for (int y = 0; y < zt::kScreenHeight; ++y) {
        for (int x = 0; x < zt::kScreenWidth; ++x)
            row[static_cast<std::size_t>(x)] = static_cast<char>('0' + zt::DisplayMemoryPixel(memory.data(), x, y));
        std::cout << row << "\n";
    }
}

void Sprite(const std::string& path, int index) {
    const std::vector<std::uint8_t> data = ReadWhole(path);
    if (index < 0 || (static_cast<std::size_t>(index) + 1) * zt::kFigureRecordSize > data.size())
        throw Failure{path + " holds no sprite " + std::to_string(index)};
    const zt::FigureRecord figure = zt::DecodeFigureRecord(
        std::span<const std::uint8_t, zt::kFigureRecordSize>(data.data() + index * zt::kFigureRecordSize,
                                                            zt::kFigureRecordSize));
    for (const auto& line : figure.pixels) {
        std::string row;
        for (std::uint8_t b : line) row += static_cast<char>('0' + zt::FigurePixelColour(b));
        std::cout << row << "\n";
    }
}

void Font(std::string_view face) {
    int font = 0, size = 0;
    if (face == "default") font = zt::DefaultFont, size = 1;
    else if (face == "small3") font = zt::SmallFont, size = 3;
    else if (face == "small4") font = zt::SmallFont, size = 4;
    else throw Usage{};
    for (int code = 0; code < 256; ++code) {
        const zt::Glyph& g = zt::FindGlyph(font, size, static_cast<std::uint8_t>(code));
        std::string ink;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) ink += g.Ink(x, y) ? '#' : '.';
        std::cout << code << ' ' << g.width << ' ' << g.height << ' ' << g.advance << ' ' << (ink.empty() ? "-" : ink)
                  << "\n";
    }
}

void Palette() {
    for (int n = 1; n <= 3; ++n) {
        const zt::Rgb c = zt::PaletteColour(n);
        std::cout << n << ' ' << int{c.r} << ',' << int{c.g} << ',' << int{c.b} << "\n";
    }
}

void Cells() {
    constexpr std::array<std::pair<std::string_view, zt::CellCode>, 12> kCells = {{
        {"Floor", zt::Floor},
        {"Wall", zt::Wall},
        {"ShotItem", zt::ShotItem},
        {"Exit", zt::Exit},
        {"OneTryDoor", zt::OneTryDoor},
        {"PlayerCell", zt::PlayerCell},
        {"KeyItem", zt::KeyItem},
        {"TimeItem", zt::TimeItem},
        {"RetryDoor", zt::RetryDoor},
        {"QuietWall", zt::QuietWall},
        {"Prisoner", zt::Prisoner},
        {"Figure", zt::Figure},
    }};
    for (auto [name, code] : kCells) std::cout << name << ' ' << static_cast<char>(code) << "\n";
}

void Thanks() {
    for (std::string_view message : zt::ThanksMessages) std::cout << PlainText(message) << "\n";
}

void Riddles() {
    for (int n = 1; n <= zt::kRiddleCount; ++n)
        for (const zt::RiddleLine& line : zt::RiddleLines(n))
            std::cout << n << '\t' << line.colour << '\t' << PlainText(line.text) << "\n";
}

void Run(int argc, char** argv) {
    if (argc < 2) throw Usage{};
    const std::string_view command = argv[1];
    const auto args = std::span<char* const>(argv + 2, static_cast<std::size_t>(argc - 2));
    if (command == "records" && args.size() >= 2) Records(KindNamed(args[0]), args[1], args.subspan(2));
    else if (command == "fields" && args.size() == 1)
        for (const zt::FieldSpec& f : KindNamed(args[0]).fields) std::cout << f.name << "\n";
    else if (command == "set" && args.size() == 5) SetField(KindNamed(args[0]), args[1], NumberArg(args[2]), args[3], args[4]);
    else if (command == "picture" && args.size() == 2) Picture(args[0], NumberArg(args[1]));
    else if (command == "sprite" && args.size() == 2) Sprite(args[0], NumberArg(args[1]));
    else if (command == "font" && args.size() == 1) Font(args[0]);
    else if (command == "palette" && args.empty()) Palette();
    else if (command == "cells" && args.empty()) Cells();
    else if (command == "thanks" && args.empty()) Thanks();
    else if (command == "riddles" && args.empty()) Riddles();
    else throw Usage{};
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Run(argc, argv);
    } catch (const Usage&) {
        std::cerr << kUsage;
        return 2;
    } catch (const Failure& f) {
        std::cerr << "zdump: " << f.what << "\n";
        return 1;
    }
    return std::cout.flush() ? 0 : 1;
}
