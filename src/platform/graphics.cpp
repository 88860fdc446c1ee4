// The framebuffer and the drawing operations. Coordinates passed in are relative to the viewport
// in force; drawing is clipped to it when clipping is on, and always to the screen.
#include "platform/graphics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/host.h"

namespace zt {
namespace {

struct Viewport {
    int x1 = 0, y1 = 0, x2 = kScreenWidth - 1, y2 = kScreenHeight - 1;
    bool clip = true;
};

struct GraphState {
    std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels{};
    bool open = false;
    int result = 0;
    int background = 0;
    int colour = 3;
    int fillStyle = SolidFill;
    int fillColour = 3;
    int font = DefaultFont;
    int textSize = 1;
    Viewport view;
    int cpX = 0, cpY = 0;
    // Counts the changes of what is shown, for the hosts: a drawing that leaves every pixel as it
    // was (the time bar blanked again at every pass of play) is no change, and costs a host
    // nothing. `drawn` is set by a plot that changed a pixel since the version was last counted.
    std::uint64_t version = 0;
    bool drawn = false;
};

GraphState g;

// The 8 x 8 patterns of the fill styles the game uses; a set bit takes the fill colour, a clear
// bit colour 0. Patterns are anchored to the screen, not to the bar.
constexpr std::array<std::uint8_t, 8> kEmptyPattern = {0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<std::uint8_t, 8> kSolidPattern = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr std::array<std::uint8_t, 8> kInterleavePattern = {0xCC, 0x33, 0xCC, 0x33,
                                                            0xCC, 0x33, 0xCC, 0x33};

const std::array<std::uint8_t, 8>& PatternOf(int style) {
    switch (style) {
        case EmptyFill: return kEmptyPattern;
        case InterleaveFill: return kInterleavePattern;
        default: return kSolidPattern;
    }
}

// The sixteen colours colour 0 can be shown in, and the three fixed colours of palette 1.
constexpr std::array<Rgb, 16> kBackgrounds = {{
    {0, 0, 0}, {0, 0, 170}, {0, 170, 0}, {0, 170, 170},
    {170, 0, 0}, {170, 0, 170}, {170, 85, 0}, {170, 170, 170},
    {85, 85, 85}, {85, 85, 255}, {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
}};
constexpr std::array<Rgb, 4> kPalette1 = {{{0, 0, 0}, {85, 255, 255}, {255, 85, 255}, {255, 255, 255}}};

// After a drawing: a new version when it changed a pixel. Changes made wholesale (a cleared
// screen, a new background colour) count without looking.
void Touch() {
    if (g.drawn) ++g.version;
    g.drawn = false;
}
void Changed() {
    g.drawn = true;
    Touch();
}

// Plots at absolute screen coordinates, honouring the viewport's clip rectangle.
inline void Plot(int ax, int ay, int colour) {
    if (ax < 0 || ay < 0 || ax >= kScreenWidth || ay >= kScreenHeight) return;
    if (g.view.clip && (ax < g.view.x1 || ax > g.view.x2 || ay < g.view.y1 || ay > g.view.y2)) return;
    std::uint8_t& pixel = g.pixels[ay * kScreenWidth + ax];
    const auto value = static_cast<std::uint8_t>(colour & 3);
    g.drawn |= pixel != value;
    pixel = value;
}

inline void PlotRel(int x, int y, int colour) { Plot(x + g.view.x1, y + g.view.y1, colour); }

// The screen rectangle drawing may touch (the screen, and within it the viewport when clipping),
// in absolute coordinates, bounds included. The drawings of whole areas (bars, images, text)
// clip once to it and then write their rows straight into the framebuffer.
struct Area {
    int x1, y1, x2, y2;
};
Area DrawableArea() {
    if (!g.view.clip) return {0, 0, kScreenWidth - 1, kScreenHeight - 1};
    return {std::max(g.view.x1, 0), std::max(g.view.y1, 0), std::min(g.view.x2, kScreenWidth - 1),
            std::min(g.view.y2, kScreenHeight - 1)};
}

std::uint8_t* Row(int ay) { return &g.pixels[static_cast<std::size_t>(ay) * kScreenWidth]; }

// Rows are written eight pixels at a time, a pixel a byte.
constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;
constexpr std::uint64_t kLow7Bits = 0x7F7F7F7F7F7F7F7FULL;
std::uint64_t Load8(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
void Store8(std::uint8_t* p, std::uint64_t v) { std::memcpy(p, &v, sizeof v); }
// 0xFF in each byte of `x` that is not zero, 0 in each that is.
std::uint64_t NonZeroBytes(std::uint64_t x) {
    const std::uint64_t high = ((x & kLow7Bits) + kLow7Bits) | x;  // a byte's top bit: the byte is not zero
    return ((high >> 7) & kEachByte) * 0xFF;
}

// Writes `n` pixels from `from` (colour numbers, masked to the palette's four) to `to`, noting
// whether any changed.
void WriteSpan(std::uint8_t* to, const std::uint8_t* from, int n) {
    std::uint64_t changed = 0;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t value = Load8(from + i) & (kEachByte * 3);
        changed |= Load8(to + i) ^ value;
        Store8(to + i, value);
    }
    for (; i < n; ++i) {
        const auto value = static_cast<std::uint8_t>(from[i] & 3);
        changed |= to[i] ^ value;
        to[i] = value;
    }
    g.drawn |= changed != 0;
}

void ResetSettings() {
    g.colour = 3;
    g.fillStyle = SolidFill;
    g.fillColour = 3;
    g.font = DefaultFont;
    g.textSize = 1;
    g.view = Viewport{};
    g.cpX = g.cpY = 0;
}

}  // namespace

void InitGraph(int driver, int mode, const std::string&) {
    if (driver != CgaDriver || mode != CgaMode1) {
        g.result = -10;  // invalid mode
        return;
    }
    g.result = 0;
    g.open = true;
    g.background = 0;
    ResetSettings();
    g.pixels.fill(0);
    Changed();
    CurrentHost().GraphicsMode(true);
}

void SetGraphMode(int mode) {
    if (mode != CgaMode1) {
        g.result = -10;
        return;
    }
    g.background = 0;
    ResetSettings();
    g.pixels.fill(0);
    Changed();
}

void CloseGraph() {
    if (!g.open) return;
    g.open = false;
    CurrentHost().GraphicsMode(false);
}

int GraphResult() {
    int r = g.result;
    g.result = 0;
    return r;
}

bool GraphicsOpen() { return g.open; }
bool MonochromeAdapter() { return false; }
int GetMaxX() { return kScreenWidth - 1; }
int GetMaxY() { return kScreenHeight - 1; }

void SetBkColor(int colour) {
    g.background = colour & 15;
    Changed();
}
int GetBkColor() { return g.background; }
void SetColor(int colour) { g.colour = colour & 3; }
int GetColor() { return g.colour; }

void SetFillStyle(int style, int colour) {
    g.fillStyle = style;
    g.fillColour = colour & 3;
}

void SetTextStyle(int font, int, int size) {
    g.font = font;
    g.textSize = size < 1 ? 1 : size;
}

void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
    if (x1 < 0 || y1 < 0 || x2 >= kScreenWidth || y2 >= kScreenHeight || x1 > x2 || y1 > y2) {
        g.result = -11;  // the library's "invalid viewport"; the settings stay as they were
        return;
    }
    g.view = Viewport{x1, y1, x2, y2, clip};
    g.cpX = g.cpY = 0;
}

void ClearDevice() {
    g.pixels.fill(0);
    g.cpX = g.cpY = 0;
    Changed();
}

void ClearViewPort() {
    for (int y = g.view.y1; y <= g.view.y2; ++y)
        std::memset(Row(y) + g.view.x1, 0, static_cast<std::size_t>(g.view.x2 - g.view.x1 + 1));
    g.cpX = g.cpY = 0;
    Changed();
}

void PutPixel(int x, int y, int colour) {
    PlotRel(x, y, colour);
    Touch();
}

int GetPixel(int x, int y) {
    int ax = x + g.view.x1, ay = y + g.view.y1;
    if (ax < 0 || ay < 0 || ax >= kScreenWidth || ay >= kScreenHeight) return 0;
    return g.pixels[ay * kScreenWidth + ax];
}

void Line(int x1, int y1, int x2, int y2) {
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        PlotRel(x1, y1, g.colour);
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x1 += sx; }
        if (e2 <= dx) { err += dx; y1 += sy; }
    }
    Touch();
}

void MoveTo(int x, int y) {
    g.cpX = x;
    g.cpY = y;
}

void LineTo(int x, int y) {
    Line(g.cpX, g.cpY, x, y);
    g.cpX = x;
    g.cpY = y;
}

void Rectangle(int x1, int y1, int x2, int y2) {
    Line(x1, y1, x2, y1);
    Line(x2, y1, x2, y2);
    Line(x2, y2, x1, y2);
    Line(x1, y2, x1, y1);
}

void Circle(int cx, int cy, int r) {
    if (r < 0) return;
    int x = r, y = 0, err = 1 - r;
    while (x >= y) {
        const int pts[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
        for (auto& p : pts) PlotRel(cx + p[0], cy + p[1], g.colour);
        ++y;
        if (err < 0) {
            err += 2 * y + 1;
        } else {
            --x;
            err += 2 * (y - x) + 1;
        }
    }
    Touch();
}

void Bar(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const auto& pattern = PatternOf(g.fillStyle);
    const Area area = DrawableArea();
    const int ax1 = std::max(x1 + g.view.x1, area.x1), ax2 = std::min(x2 + g.view.x1, area.x2);
    const int ay1 = std::max(y1 + g.view.y1, area.y1), ay2 = std::min(y2 + g.view.y1, area.y2);
    if (ax1 > ax2 || ay1 > ay2) return;
    // The pattern's row across the screen's width (it repeats every eight pixels from x 0), then
    // the bar's part of it written.
    static_assert(kScreenWidth % 8 == 0);
    std::array<std::uint8_t, kScreenWidth> line;
    for (int ay = ay1; ay <= ay2; ++ay) {
        const std::uint8_t bits = pattern[static_cast<unsigned>(ay) & 7];
        std::uint8_t eight[8];
        for (int k = 0; k < 8; ++k) eight[k] = ((bits >> (7 - k)) & 1) ? static_cast<std::uint8_t>(g.fillColour) : 0;
        const std::uint64_t octet = Load8(eight);
        for (int x = ax1 & ~7; x <= ax2; x += 8) Store8(line.data() + x, octet);
        WriteSpan(Row(ay) + ax1, line.data() + ax1, ax2 - ax1 + 1);
    }
    Touch();
}

namespace {

int GlyphScale() { return g.font == DefaultFont ? g.textSize : 1; }

int DrawChar(int x, int y, std::uint8_t code) {
    const Glyph& glyph = FindGlyph(g.font, g.textSize, code);
    const int s = GlyphScale();
    const Area area = DrawableArea();
    const auto colour = static_cast<std::uint8_t>(g.colour);
    bool changed = false;
    for (int gy = 0; gy < glyph.height; ++gy) {
        const std::uint8_t* ink = glyph.bits + gy * glyph.width;
        for (int sy = 0; sy < s; ++sy) {
            const int ay = y + g.view.y1 + gy * s + sy;
            if (ay < area.y1 || ay > area.y2) continue;
            std::uint8_t* row = Row(ay);
            int gx = 0;
            if (s == 1) {
                // Up to eight pixels of the glyph's row at a time while eight lie in the area.
                const std::uint64_t ink8 = kEachByte * colour;
                for (int ax = x + g.view.x1; gx < glyph.width && ax >= area.x1 && ax + 7 <= area.x2; gx += 8, ax += 8) {
                    std::uint64_t mask;
                    if (gx + 8 <= glyph.width) {
                        mask = NonZeroBytes(Load8(ink + gx));
                    } else {
                        std::uint8_t part[8] = {};
                        for (int k = 0; gx + k < glyph.width; ++k) part[k] = ink[gx + k] ? 0xFF : 0;
                        mask = Load8(part);
                    }
                    const std::uint64_t before = Load8(row + ax);
                    const std::uint64_t after = (before & ~mask) | (ink8 & mask);
                    changed |= before != after;
                    Store8(row + ax, after);
                }
            }
            for (; gx < glyph.width; ++gx) {
                if (!ink[gx]) continue;
                for (int sx = 0; sx < s; ++sx) {
                    const int ax = x + g.view.x1 + gx * s + sx;
                    if (ax < area.x1 || ax > area.x2) continue;
                    changed |= row[ax] != colour;
                    row[ax] = colour;
                }
            }
        }
    }
    g.drawn |= changed;
    return glyph.advance * s;
}

}  // namespace

void OutTextXY(int x, int y, std::string_view text) {
    for (char ch : text) x += DrawChar(x, y, static_cast<std::uint8_t>(ch));
    Touch();
}

void OutText(std::string_view text) {
    int x = g.cpX;
    for (char ch : text) x += DrawChar(x, g.cpY, static_cast<std::uint8_t>(ch));
    g.cpX = x;
    Touch();
}

int TextWidth(std::string_view text) {
    int w = 0;
    for (char ch : text) w += FindGlyph(g.font, g.textSize, static_cast<std::uint8_t>(ch)).advance;
    return w * GlyphScale();
}

int TextHeight(std::string_view) { return FontHeight(g.font, g.textSize) * GlyphScale(); }

unsigned ImageSize(int x1, int y1, int x2, int y2) {
    unsigned w = static_cast<unsigned>(std::abs(x2 - x1) + 1);
    unsigned h = static_cast<unsigned>(std::abs(y2 - y1) + 1);
    return 4 + ((w + 3) / 4) * h;  // two bits a pixel, rows padded to whole bytes, and a header
}

void GetImage(int x1, int y1, int x2, int y2, Image& image) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    image.width = x2 - x1 + 1;
    image.height = y2 - y1 + 1;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
    // Outside the screen an image holds colour 0; the viewport does not clip what is read.
    const int ax1 = x1 + g.view.x1, ay1 = y1 + g.view.y1;
    const int from = std::max(ax1, 0), to = std::min(ax1 + image.width - 1, kScreenWidth - 1);
    if (from > to) return;
    for (int y = 0; y < image.height; ++y) {
        const int ay = ay1 + y;
        if (ay < 0 || ay >= kScreenHeight) continue;
        std::copy_n(Row(ay) + from, to - from + 1, &image.pixels[static_cast<std::size_t>(y * image.width + (from - ax1))]);
    }
}

void PutImage(int x, int y, const Image& image, int) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return;
    const Area area = DrawableArea();
    const int ax1 = x + g.view.x1, ay1 = y + g.view.y1;
    const int from = std::max(ax1, area.x1), to = std::min(ax1 + image.width - 1, area.x2);
    if (from <= to) {
        for (int iy = 0; iy < image.height; ++iy) {
            const int ay = ay1 + iy;
            if (ay < area.y1 || ay > area.y2) continue;
            WriteSpan(Row(ay) + from, &image.pixels[static_cast<std::size_t>(iy * image.width + (from - ax1))], to - from + 1);
        }
    }
    Touch();
}

namespace {

// Where row y starts in display memory: the even rows in the first 8 KB, the odd ones in the
// second, 80 bytes a row.
int DisplayMemoryRow(int y) { return (y % 2) * 8192 + (y / 2) * 80; }

}  // namespace

int DisplayMemoryPixel(const std::uint8_t* memory, int x, int y) {
    int byte = memory[DisplayMemoryRow(y) + (x / 4)];
    return (byte >> (6 - 2 * (x % 4))) & 3;
}

void ShowDisplayMemory(const std::uint8_t* memory) {
    // Each byte holds four pixels, the leftmost in its top bits.
    for (int y = 0; y < kScreenHeight; ++y) {
        const std::uint8_t* bytes = memory + DisplayMemoryRow(y);
        std::uint8_t* row = Row(y);
        for (int b = 0; b < kScreenWidth / 4; ++b) {
            const unsigned byte = bytes[b];
            const std::uint8_t four[4] = {static_cast<std::uint8_t>(byte >> 6), static_cast<std::uint8_t>((byte >> 4) & 3),
                                          static_cast<std::uint8_t>((byte >> 2) & 3), static_cast<std::uint8_t>(byte & 3)};
            std::memcpy(row + 4 * b, four, sizeof four);
        }
    }
    Changed();
}

void ReadDisplayMemory(std::uint8_t* memory) {
    std::fill_n(memory, kPictureBytes, 0);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            int i = DisplayMemoryRow(y) + (x / 4);
            memory[i] = static_cast<std::uint8_t>(memory[i] | (g.pixels[y * kScreenWidth + x] << (6 - 2 * (x % 4))));
        }
}

const std::array<std::uint8_t, kScreenWidth * kScreenHeight>& Framebuffer() { return g.pixels; }

Rgb PaletteColour(int colourNumber) {
    return colourNumber == 0 ? kBackgrounds[g.background] : kPalette1[colourNumber & 3];
}

void RenderRgb(std::vector<Rgb>& out) {
    out.resize(g.pixels.size());
    std::array<Rgb, 4> lut = {PaletteColour(0), PaletteColour(1), PaletteColour(2), PaletteColour(3)};
    for (size_t i = 0; i < g.pixels.size(); ++i) out[i] = lut[g.pixels[i]];
}

std::uint64_t FrameVersion() { return g.version; }

}  // namespace zt
