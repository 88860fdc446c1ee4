// The run-length codec.
#include "world/rle.h"

#include <cstring>

namespace zt {

std::size_t RleUnpack(const std::uint8_t* src, std::uint8_t* dst, std::size_t srcLen, std::size_t dstCap,
                      bool* complete) {
    std::size_t in = 0, out = 0;
    bool ok = true;
    while (in < srcLen) {
        std::uint8_t c = src[in++];
        if (c < 0x80) {
            std::size_t n = c;
            if (in + n > srcLen || out + n > dstCap) {
                ok = false;
                break;
            }
            std::memcpy(dst + out, src + in, n);
            in += n;
            out += n;
        } else {
            std::size_t n = c - 0x80u;
            if (in + 1 > srcLen || out + n > dstCap) {
                ok = false;
                break;
            }
            std::memset(dst + out, src[in++], n);
            out += n;
        }
    }
    if (complete) *complete = ok;
    return out;
}

namespace {

struct Packer {
    std::uint8_t* dst;
    std::size_t out = 0;
    std::uint8_t literal[127];
    std::size_t literalLen = 0;

    void FlushLiteral() {
        if (literalLen == 0) return;
        dst[out++] = static_cast<std::uint8_t>(literalLen);
        std::memcpy(dst + out, literal, literalLen);
        out += literalLen;
        literalLen = 0;
    }
    void Run(std::size_t n, std::uint8_t value) {
        dst[out++] = static_cast<std::uint8_t>(0x80 + n);
        dst[out++] = value;
    }
};

}  // namespace

std::size_t RlePack(const std::uint8_t* src, std::uint8_t* dst, std::size_t srcLen) {
    if (srcLen == 0) return 0;
    Packer p{dst};
    std::uint8_t cur = src[0];
    std::size_t run = 1;
    for (std::size_t i = 1; i < srcLen; ++i) {
        std::uint8_t b = src[i];
        if (b == cur) {
            ++run;
            p.FlushLiteral();
            if (run == 127) {
                p.Run(127, cur);
                if (i + 1 >= srcLen) return p.out;
                cur = src[++i];
                run = 1;
            }
        } else if (run > 1) {
            p.Run(run, cur);
            cur = b;
            run = 1;
        } else {
            p.literal[p.literalLen++] = cur;
            cur = b;
            run = 1;
            if (p.literalLen == 127) p.FlushLiteral();
        }
    }
    if (p.literalLen > 0) {
        p.FlushLiteral();
        p.literal[p.literalLen++] = cur;
        p.FlushLiteral();
    } else {
        p.Run(run, cur);
    }
    return p.out;
}

}  // namespace zt
