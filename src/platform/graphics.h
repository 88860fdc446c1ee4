// Graphics services in the style of the old DOS graphics library: one 320 x 200 mode with four
// colours, where colour 0 shows in the background colour chosen with SetBkColor at the moment a
// frame is presented. Owns the framebuffer and every drawing setting.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fonts.h"

namespace zt {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr int kPictureBytes = 16192;  // CGA display memory of the 320 x 200 mode

enum FillStyle : int { EmptyFill = 0, SolidFill = 1, InterleaveFill = 9 };
enum TextDirection : int { HorizDir = 0 };
enum PutMode : int { NormalPut = 0 };
inline constexpr bool ClipOn = true;
inline constexpr int CgaDriver = 1;
inline constexpr int CgaMode1 = 1;

// An area of the screen taken with GetImage: its own copy of the pixels.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

struct Rgb {
    std::uint8_t r, g, b;
};

// --- mode ---
void InitGraph(int driver, int mode, const std::string& path);
void SetGraphMode(int mode);
void CloseGraph();
int GraphResult();
bool GraphicsOpen();
bool MonochromeAdapter();
int GetMaxX();
int GetMaxY();

// --- settings ---
void SetBkColor(int colour);
int GetBkColor();
void SetColor(int colour);
int GetColor();
void SetFillStyle(int style, int colour);
void SetTextStyle(int font, int direction, int size);
void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void ClearDevice();
void ClearViewPort();

// --- drawing in the current colour, viewport-relative ---
void PutPixel(int x, int y, int colour);
int GetPixel(int x, int y);
void Line(int x1, int y1, int x2, int y2);
void MoveTo(int x, int y);
void LineTo(int x, int y);
void Rectangle(int x1, int y1, int x2, int y2);
void Circle(int x, int y, int radius);
void Bar(int x1, int y1, int x2, int y2);
void OutTextXY(int x, int y, std::string_view text);
void OutText(std::string_view text);
int TextWidth(std::string_view text);
int TextHeight(std::string_view text);

// --- images ---
unsigned ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, Image& image);
void PutImage(int x, int y, const Image& image, int mode);

// --- display memory ---
// Decodes 16,192 bytes of CGA display memory (even rows first, four pixels a byte) onto the screen.
void ShowDisplayMemory(const std::uint8_t* memory);
// The pixel (x, y) of such a memory image.
int DisplayMemoryPixel(const std::uint8_t* memory, int x, int y);
// The screen encoded the other way, for the tools that make pictures.
void ReadDisplayMemory(std::uint8_t* memory);

// --- for the hosts ---
// The colour numbers of the whole screen, row by row.
const std::array<std::uint8_t, kScreenWidth * kScreenHeight>& Framebuffer();
// The colour numbers turned into RGB with the current background colour.
void RenderRgb(std::vector<Rgb>& out);
Rgb PaletteColour(int colourNumber);
// Counts every change to the screen or the background colour, so a host knows when to present.
std::uint64_t FrameVersion();

}  // namespace zt
