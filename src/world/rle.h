// The run-length codec of the labyrinth and picture files: blocks of a control byte, either n
// literal bytes (0x00-0x7F) or n copies of one value byte (0x80 + n).
#pragma once
#include <cstddef>
#include <cstdint>

namespace zt {

// Decodes `srcLen` packed bytes into `dst`, writing at most `dstCap` bytes, and gives the number
// written. Where a block would run past `dstCap` or past the end of the source, decoding stops
// there; `complete` (when given) says whether the input ended exactly at the end of a block and
// fitted. (The old decoder trusted its input and wrote wherever the blocks told it.)
std::size_t RleUnpack(const std::uint8_t* src, std::uint8_t* dst, std::size_t srcLen, std::size_t dstCap,
                      bool* complete = nullptr);

// Encodes `srcLen` bytes into `dst` (room for RlePackBound(srcLen) bytes) and gives the packed
// length. Runs of 2 to 127 equal bytes become run blocks, everything else
// literal blocks; the last byte of the input always ends the output as a block of its own.
std::size_t RlePack(const std::uint8_t* src, std::uint8_t* dst, std::size_t srcLen);

// The room RlePack may need for `srcLen` bytes: "AAB" repeated packs to four bytes for every three,
// and a lone last byte costs two.
constexpr std::size_t RlePackBound(std::size_t srcLen) { return 2 * srcLen + 4; }

}  // namespace zt
