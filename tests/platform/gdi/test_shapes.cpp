// Pixels, lines and shapes with Windows' geometry, read back with GetPixel.
#include "tests/support/window_test.h"

#include "canvas.h"

#include <string>

namespace {

using vantrel::test::Canvas;
using vantrel::test::WindowTest;

// Draws one shape at a time on a fresh white canvas and probes the pixels at its edges. Each list
// pairs points that must be painted with neighbours that must stay white, so a shape one pixel too
// large or too small fails. Most rectangles here leave out their right and bottom edges, and lines
// leave out their end point. Pens and brushes a test creates are swapped out of the context before
// they are deleted.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

struct Probe {
    int x;
    int y;
    COLORREF color;
};

// Mismatches are reported without stopping, so one run shows every wrong pixel; what names the
// shape in the message.
void ExpectPixels(const Canvas& canvas, const std::vector<Probe>& probes, const char* what)
{
    for (const Probe& p : probes) {
        EXPECT_EQ(canvas.At(p.x, p.y), p.color) << what << " at " << p.x << "," << p.y;
    }
}

class ShapesTest : public WindowTest {};

TEST_F(ShapesTest, FillRectLeavesRightAndBottomOut)
{
    Canvas canvas(20, 20);
    const RECT area{2, 3, 6, 8};
    HBRUSH red = CreateSolidBrush(kRed);
    // The area 2..6 by 3..8 covers columns 2 to 5 and rows 3 to 7, so (5, 7) is the last red
    // pixel.
    EXPECT_EQ(FillRect(canvas.dc, &area, red), 1);
    DeleteObject(red);
    ExpectPixels(canvas,
                 {{2, 3, kRed}, {5, 7, kRed}, {6, 3, kWhite}, {2, 8, kWhite}, {1, 3, kWhite}, {2, 2, kWhite}},
                 "FillRect");
    // A system colour index plus one stands for its brush.
    const RECT corner{0, 0, 1, 1};
    // The added one keeps colour index 0 distinct from a null brush handle.
    FillRect(canvas.dc, &corner, reinterpret_cast<HBRUSH>(COLOR_WINDOWTEXT + 1));
    EXPECT_EQ(canvas.At(0, 0), GetSysColor(COLOR_WINDOWTEXT));
}

TEST_F(ShapesTest, RectangleDrawsItsBorderInsideTheBox)
{
    Canvas canvas(20, 20);
    HBRUSH red = CreateSolidBrush(kRed);
    HGDIOBJ oldBrush = SelectObject(canvas.dc, red);
    HGDIOBJ oldPen = SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
    // The box 2..8 by 2..6 puts the border on columns 2 and 7 and rows 2 and 5, with the brush
    // filling what lies between.
    EXPECT_TRUE(Rectangle(canvas.dc, 2, 2, 8, 6));
    ExpectPixels(canvas,
                 {{2, 2, kBlack}, {7, 2, kBlack}, {2, 5, kBlack}, {7, 5, kBlack}, {4, 2, kBlack}, {2, 4, kBlack},
                  {3, 3, kRed}, {6, 4, kRed}, {8, 2, kWhite}, {2, 6, kWhite}, {8, 6, kWhite}},
                 "Rectangle");

    // Without a pen the inside is one pixel smaller to the right and below.
    SelectObject(canvas.dc, GetStockObject(NULL_PEN));
    // The box 10..14 by 10..13 would reach column 13 and row 12 with a pen; with the null pen the
    // fill stops at column 12 and row 11.
    Rectangle(canvas.dc, 10, 10, 14, 13);
    ExpectPixels(canvas, {{10, 10, kRed}, {12, 11, kRed}, {13, 10, kWhite}, {10, 12, kWhite}}, "null pen");
    SelectObject(canvas.dc, oldBrush);
    SelectObject(canvas.dc, oldPen);
    DeleteObject(red);
}

TEST_F(ShapesTest, LineToLeavesOutItsEndPoint)
{
    struct Row {
        const char* what;
        POINT from;
        POINT to;
        std::vector<POINT> drawn;
        std::vector<POINT> clear;
    };
    // Each row gives some pixels the line must cover and some it must not. The first, from x 1 to
    // 5, paints 1 to 4 and leaves 5 white.
    const Row rows[] = {
        {"horizontal", {1, 1}, {5, 1}, {{1, 1}, {2, 1}, {4, 1}}, {{5, 1}, {0, 1}}},
        {"vertical", {3, 2}, {3, 6}, {{3, 2}, {3, 5}}, {{3, 6}, {3, 1}}},
        {"diagonal", {0, 10}, {4, 14}, {{0, 10}, {1, 11}, {3, 13}}, {{4, 14}}},
        {"leftwards", {9, 18}, {6, 18}, {{9, 18}, {7, 18}}, {{6, 18}}},
    };
    for (const Row& row : rows) {
        // A new canvas for each row keeps earlier lines from darkening the pixels expected to be
        // clear.
        Canvas canvas(20, 20);
        SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
        POINT old{};
        MoveToEx(canvas.dc, row.from.x, row.from.y, &old);
        EXPECT_TRUE(LineTo(canvas.dc, row.to.x, row.to.y));
        for (POINT p : row.drawn)
            EXPECT_EQ(canvas.At(p.x, p.y), kBlack) << row.what << " " << p.x << "," << p.y;
        for (POINT p : row.clear)
            EXPECT_EQ(canvas.At(p.x, p.y), kWhite) << row.what << " " << p.x << "," << p.y;
    }
}

TEST_F(ShapesTest, ConsecutiveLinesJoinWithoutGaps)
{
    Canvas canvas(10, 10);
    SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
    MoveToEx(canvas.dc, 1, 1, nullptr);
    LineTo(canvas.dc, 5, 1);
    // The first line stops short of (5, 1), but the current position moves there, so this one
    // starts by painting that corner. Its own end, (5, 5), stays white.
    LineTo(canvas.dc, 5, 5);
    ExpectPixels(canvas, {{4, 1, kBlack}, {5, 1, kBlack}, {5, 4, kBlack}, {5, 5, kWhite}}, "polyline");
}

TEST_F(ShapesTest, ViewportOriginMovesDrawing)
{
    Canvas canvas(20, 20);
    POINT old{1, 1};
    EXPECT_TRUE(SetViewportOrgEx(canvas.dc, 5, 6, &old));
    EXPECT_EQ(old.x, 0);
    const RECT area{0, 0, 2, 2};
    FillRect(canvas.dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(canvas.At(0, 0), kBlack) << "GetPixel takes logical coordinates too";
    // Back to a zero origin so the probes address bitmap pixels: the 2 by 2 square drawn at
    // logical (0, 0) now reads at (5, 6) to (6, 7).
    SetViewportOrgEx(canvas.dc, 0, 0, nullptr);
    ExpectPixels(canvas, {{5, 6, kBlack}, {6, 7, kBlack}, {7, 8, kWhite}, {4, 6, kWhite}}, "viewport");
    // Reading outside the bitmap gives CLR_INVALID, not a colour; the last valid column is 19.
    EXPECT_EQ(canvas.At(20, 0), CLR_INVALID);
    EXPECT_EQ(canvas.At(-1, 0), CLR_INVALID);
}

TEST_F(ShapesTest, FrameRectDrawsOnePixelInside)
{
    Canvas canvas(10, 10);
    const RECT box{1, 1, 6, 5};
    FrameRect(canvas.dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // The frame of box 1..6 by 1..5 runs along columns 1 and 5 and rows 1 and 4, and the inside is
    // left untouched.
    ExpectPixels(canvas, {{1, 1, kBlack}, {5, 4, kBlack}, {3, 2, kWhite}, {6, 1, kWhite}, {1, 5, kWhite}}, "frame");
}

TEST_F(ShapesTest, RoundRectStaysInItsBoxAndRoundsItsCorners)
{
    Canvas canvas(30, 30);
    HBRUSH red = CreateSolidBrush(kRed);
    SelectObject(canvas.dc, red);
    SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
    EXPECT_TRUE(RoundRect(canvas.dc, 5, 5, 25, 20, 8, 8));
    // Scans the whole canvas, since a curve drawn slightly too wide could spill over at a place a
    // few probes would miss.
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            if (x < 5 || x >= 25 || y < 5 || y >= 20) {
                EXPECT_EQ(canvas.At(x, y), kWhite) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(canvas.At(5, 5), kWhite) << "the corner is rounded off";
    EXPECT_EQ(canvas.At(15, 12), kRed);
    EXPECT_EQ(canvas.At(15, 5), kBlack);
    EXPECT_EQ(canvas.At(24, 12), kBlack);
    // Selecting another brush releases the red one, which could not be deleted while in use.
    SelectObject(canvas.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST_F(ShapesTest, DottedPensFillGapsOnlyWhenOpaque)
{
    // The same line is drawn in both background modes, each on its own canvas, so only the gaps
    // may differ.
    for (int mode : {OPAQUE, TRANSPARENT}) {
        Canvas canvas(20, 4);
        HPEN dots = CreatePen(PS_DOT, 1, kBlack);
        SelectObject(canvas.dc, dots);
        SetBkMode(canvas.dc, mode);
        SetBkColor(canvas.dc, kRed);
        MoveToEx(canvas.dc, 0, 1, nullptr);
        LineTo(canvas.dc, 12, 1);
        EXPECT_EQ(canvas.At(0, 1), kBlack) << mode;
        EXPECT_EQ(canvas.At(2, 1), kBlack) << mode;
        // The probes fit a pattern of three pixels on and three off: 0 and 2 are dots, 3 is in the
        // gap and 6 starts the next dot. The gap takes the background colour only in OPAQUE mode.
        EXPECT_EQ(canvas.At(3, 1), mode == OPAQUE ? kRed : kWhite) << mode;
        EXPECT_EQ(canvas.At(6, 1), kBlack) << mode;
        SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
        DeleteObject(dots);
    }
}

TEST_F(ShapesTest, DcBrushTakesTheContextColour)
{
    Canvas canvas(10, 10);
    // DC_BRUSH is one shared stock handle; the colour it paints with is kept in the context, so it
    // is set there.
    SetDCBrushColor(canvas.dc, RGB(1, 2, 3));
    const RECT area{0, 0, 3, 3};
    FillRect(canvas.dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    EXPECT_EQ(canvas.At(1, 1), RGB(1, 2, 3));
}

} // namespace
