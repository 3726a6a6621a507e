// What GDI asks of Qt to put pixels where plain arithmetic will not do:
// glyphs, rounded shapes, thick lines, and decoding pictures. Everything
// draws into the caller's pixels (0xFFRRGGBB words) without antialiasing,
// except text. Plain C++: no Qt type appears here.
#pragma once

#include "win32/gdi.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::qt {

// A view of 32-bit pixels, row after row, stride in pixels.
struct PixelView {
    uint32_t* bits;
    int width;
    int height;
    int stride;
};

// Straight (not premultiplied) 0xAARRGGBB pixels of a decoded picture.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

struct FontRequest {
    std::wstring family; // an installed family, already substituted
    int pixelSize;       // em height in pixels
    int weight;          // 100 .. 900
    bool italic;
    bool underline;
    bool strikeOut;
    bool antialias;
};

struct FontMetrics {
    int ascent;
    int descent;
    int height; // ascent + descent
    int internalLeading;
    int externalLeading;
    int averageCharWidth;
    int maxCharWidth;
    bool fixedPitch;
    std::wstring family; // the family Qt actually uses
};

// A resolved font. Text is UTF-16 units held in WCHAR.
class Font {
public:
    virtual ~Font() = default;
    static std::shared_ptr<Font> Create(const FontRequest& request);

    virtual const FontMetrics& Metrics() const = 0;
    virtual int TextWidth(const WCHAR* text, int count) const = 0;
    // The x offset after each unit of the text (count entries).
    virtual std::vector<int> Offsets(const WCHAR* text, int count) const = 0;
    // Draws the text with its top-left cell corner at x, top, clipped.
    virtual void DrawText(PixelView target, const RECT& clip, int x, int top, const WCHAR* text, int count,
                          COLORREF color) const = 0;
};

struct ShapeStyle {
    bool outline;        // draw the pen
    COLORREF penColor;
    int penWidth;        // pixels, at least 1
    bool fill;           // fill with the brush
    COLORREF brushColor;
};

// Shapes inside the box left..right-1, top..bottom-1 (Windows' geometry).
void DrawRoundRect(PixelView target, const RECT& clip, const RECT& box, int ellipseWidth, int ellipseHeight,
                   const ShapeStyle& style);
void DrawEllipse(PixelView target, const RECT& clip, const RECT& box, const ShapeStyle& style);
void DrawPolygon(PixelView target, const RECT& clip, const POINT* points, int count, const ShapeStyle& style);
// A line wider than one pixel, with round ends.
void DrawWideLine(PixelView target, const RECT& clip, POINT from, POINT to, int width, COLORREF color);

// Decodes a PNG, BMP or ICO file in memory; false when it is none of them.
// For an ICO with several images, the one nearest to the wanted size.
bool DecodePicture(const uint8_t* data, size_t size, int wantedWidth, int wantedHeight, Picture& picture);
// A copy scaled smoothly to the size.
Picture ScalePicture(const Picture& picture, int width, int height);

} // namespace platform::qt
