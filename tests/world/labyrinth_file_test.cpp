// Loading labyrinths from ZT.LAB: finding a record, and a damaged or missing file.
#include <gtest/gtest.h>

#include "support/test_support.h"
#include "world/labyrinth_file.h"
#include "world/rle.h"

namespace zt::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One record: the length word and a grid of `fill` packed as 3,240 bytes.
Bytes Record(std::uint8_t fill, std::uint8_t first = 0) {
    Bytes grid(kGridCells, fill);
    if (first) grid[0] = first;
    Bytes packed(RlePackBound(grid.size()));
    packed.resize(RlePack(grid.data(), packed.data(), grid.size()));
    Bytes rec = {static_cast<std::uint8_t>(packed.size() & 0xFF), static_cast<std::uint8_t>(packed.size() >> 8)};
    rec.insert(rec.end(), packed.begin(), packed.end());
    return rec;
}

// A record of exactly `len` packed bytes: a whole grid in run blocks, then empty literal blocks.
Bytes PaddedRecord(std::uint8_t fill, std::size_t len) {
    Bytes body;
    for (int left = kGridCells; left > 0; left -= 127) {
        body.push_back(static_cast<std::uint8_t>(0x80 + std::min(left, 127)));
        body.push_back(fill);
    }
    body.resize(len, 0x00);
    Bytes rec = {static_cast<std::uint8_t>(len & 0xFF), static_cast<std::uint8_t>(len >> 8)};
    rec.insert(rec.end(), body.begin(), body.end());
    return rec;
}

class LabyrinthFileTest : public GameTest {
protected:
    void Lab(const std::vector<Bytes>& records) {
        Bytes all;
        for (const auto& r : records) all.insert(all.end(), r.begin(), r.end());
        WriteFile("zt.lab", all);
    }
    Grid grid{};
};

TEST_F(LabyrinthFileTest, FindsRecordsByTheirLengthWords) {
    Lab({PaddedRecord('1', 100), PaddedRecord('2', 200), Record('3'), Record('4')});
    LoadLabyrinth(3, grid);  // its length word is at 102 + 202 = 304
    EXPECT_EQ(grid[0], '3');
    EXPECT_EQ(grid[kGridCells - 1], '3');
    LoadLabyrinth(1, grid);
    EXPECT_EQ(grid[0], '1');
    LoadLabyrinth(0, grid);
    EXPECT_EQ(grid[0], '1');
    LoadLabyrinth(4, grid);
    EXPECT_EQ(grid[5], '4');
}

TEST_F(LabyrinthFileTest, ARunOf127FloorCellsFillsRowOneAndPartOfRowTwo) {
    Bytes body = {0xFF, '0'};
    for (int left = kGridCells - 127; left > 0; left -= 127) body.insert(body.end(), {static_cast<std::uint8_t>(0x80 + std::min(left, 127)), '1'});
    Bytes rec = {static_cast<std::uint8_t>(body.size()), 0};
    rec.insert(rec.end(), body.begin(), body.end());
    Lab({rec});
    LoadLabyrinth(1, grid);
    EXPECT_EQ(GridCell(grid, 1, 90), '0');
    EXPECT_EQ(GridCell(grid, 2, 37), '0');
    EXPECT_EQ(GridCell(grid, 2, 38), '1');
}

TEST_F(LabyrinthFileTest, MissingFileStopsWithTheDataFileMessage) {
    EXPECT_EQ(RunToEnd([&] { LoadLabyrinth(1, grid); }), 0);
    EXPECT_EQ(TextScreenRow(1), " Hubo problemas durante la lectura del fichero ZT.LAB. Programa abortado. ");
}

TEST_F(LabyrinthFileTest, DamagedRecordsStopWithTheDataFileMessage) {
    struct Case {
        const char* what;
        Bytes file;
    } cases[] = {
        {"length word over 3,290", Bytes{0xDB, 0x0C, 0x81, '0'}},
        {"a block reaching past the record", Bytes{0x03, 0x00, 0x85, '0', 0x05}},
        {"fewer than 3,240 cells", Bytes{0x02, 0x00, 0xFF, '0'}},
        {"more than 3,290 bytes unpacked", [] {
             Bytes f = {52, 0x00};  // 26 runs of 127: 3,302 bytes
             for (int i = 0; i < 26; ++i) f.insert(f.end(), {0xFF, '0'});
             return f;
         }()},
    };
    for (const auto& c : cases) {
        WriteFile("ZT.LAB", c.file);
        ClrScr();
        Bytes padded = c.file;
        padded.resize(c.file.size() + 4000, 0);  // so the read itself succeeds
        WriteFile("ZT.LAB", padded);
        EXPECT_EQ(RunToEnd([&] { LoadLabyrinth(1, grid); }), 0) << c.what;
        EXPECT_NE(TextScreenRow(1).find("ZT.LAB"), std::string::npos) << c.what;
    }
}

TEST_F(LabyrinthFileTest, ANumberBeyondTheLastRecordIsARunTimeError) {
    Lab({Record('1'), Record('2')});
    EXPECT_EQ(RunToEnd([&] { LoadLabyrinth(3, grid); }), IoDiskReadError);
    Bytes cut = Record('1');
    cut.resize(cut.size() - 3);
    Lab({cut});
    EXPECT_EQ(RunToEnd([&] { LoadLabyrinth(1, grid); }), IoDiskReadError);
}

}  // namespace
}  // namespace zt::test
