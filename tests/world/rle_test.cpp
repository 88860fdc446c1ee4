// The run-length codec: the packing and unpacking vectors, the round trip, and a decoder that
// never writes past the room it was given.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "world/rle.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Pack(const Bytes& in) {
    Bytes out(RlePackBound(in.size()));
    out.resize(RlePack(in.data(), out.data(), in.size()));
    return out;
}

Bytes Unpack(const Bytes& in, std::size_t cap = 4096, bool* complete = nullptr) {
    Bytes out(cap);
    out.resize(RleUnpack(in.data(), out.data(), in.size(), cap, complete));
    return out;
}

TEST(Rle, PackingVectors) {
    struct Case {
        Bytes in, packed;
    } cases[] = {
        {{0x41, 0x41, 0x42}, {0x82, 0x41, 0x81, 0x42}},
        {{0x41, 0x42}, {0x01, 0x41, 0x01, 0x42}},
        {{0x41, 0x42, 0x43}, {0x02, 0x41, 0x42, 0x01, 0x43}},
        {{0x41}, {0x81, 0x41}},
        {Bytes(127, 0x30), {0xFF, 0x30}},
        {Bytes(128, 0x30), {0xFF, 0x30, 0x81, 0x30}},
        {{}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Pack(c.in), c.packed);
}

TEST(Rle, UnpackingVectors) {
    EXPECT_EQ(Unpack({0x03, 0x41, 0x42, 0x43, 0x85, 0x30}), (Bytes{0x41, 0x42, 0x43, 0x30, 0x30, 0x30, 0x30, 0x30}));
    EXPECT_TRUE(Unpack({0x00, 0x80, 0x30}).empty());
    EXPECT_TRUE(Unpack({}).empty());
}

TEST(Rle, EveryPackedOutputUnpacksToItsInput) {
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        Bytes in(rng() % 4000);
        int alphabet = 1 + static_cast<int>(rng() % 4);
        for (auto& b : in) b = static_cast<std::uint8_t>(rng() % 8 < 6 && &b != in.data() ? (&b)[-1] : '0' + rng() % alphabet);
        Bytes packed = Pack(in);
        EXPECT_LE(packed.size(), RlePackBound(in.size()));
        bool complete = false;
        EXPECT_EQ(Unpack(packed, in.size(), &complete), in);
        EXPECT_TRUE(complete);
    }
}

TEST(Rle, DecoderStopsAtTheRoomItWasGivenAndSaysSo) {
    bool complete = true;
    // A run of 127 into room for 100: nothing of the block is written.
    Bytes out = Unpack({0x83, 0x41, 0xFF, 0x30}, 100, &complete);
    EXPECT_EQ(out, (Bytes{0x41, 0x41, 0x41}));
    EXPECT_FALSE(complete);
    // A literal block that claims more bytes than the input holds.
    out = Unpack({0x02, 0x41, 0x42, 0x05, 0x43}, 100, &complete);
    EXPECT_EQ(out, (Bytes{0x41, 0x42}));
    EXPECT_FALSE(complete);
    // A run block cut before its value byte.
    out = Unpack({0x81, 0x41, 0x85}, 100, &complete);
    EXPECT_EQ(out, (Bytes{0x41}));
    EXPECT_FALSE(complete);
}

}  // namespace
}  // namespace zt
