// Memory contexts, bitmaps and block transfers; a memory context whose area
// does not start at 0 lands where it belongs on a window.
#include "tests/support/window_test.h"

#include "canvas.h"

namespace {

using vantrel::test::Canvas;
using vantrel::test::PumpMessages;
using vantrel::test::Recorder;
using vantrel::test::WindowGuard;
using vantrel::test::WindowTest;

// Checks how pixels and bitmaps move between contexts. One test paints an off-screen buffer in
// window coordinates and copies it to a real window, one copies between two canvases with
// rectangles that overrun both, and one follows a bitmap's handle through selection and deletion.
// The results are read back with GetPixel or from the calls' return values.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);

class BitBltTest : public WindowTest {};

TEST_F(BitBltTest, OffsetMemoryContextLandsInPlace)
{
    WindowGuard window(Recorder::Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 60, 40}));
    PumpMessages();
    HDC target = GetDC(window.hwnd);
    ASSERT_NE(target, nullptr);
    const RECT client{0, 0, 60, 40};
    FillRect(target, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

    // The double-buffering pattern: a bitmap of the area, drawn in the
    // target's coordinates through the viewport origin.
    const RECT area{10, 5, 30, 25};
    HDC memory = CreateCompatibleDC(target);
    HBITMAP bitmap = CreateCompatibleBitmap(target, area.right - area.left, area.bottom - area.top);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    // Shifts logical (10, 5) to pixel (0, 0) of the 20 by 20 bitmap, so drawing code can keep
    // using the window's coordinates. Without it most of the area would fall outside the bitmap.
    SetViewportOrgEx(memory, -area.left, -area.top, nullptr);
    HBRUSH blue = CreateSolidBrush(kBlue);
    HBRUSH yellow = CreateSolidBrush(kYellow);
    FillRect(memory, &area, blue);
    const RECT spot{12, 7, 14, 9};
    FillRect(memory, &spot, yellow);
    // The source position goes through the viewport origin too, hence the same left and top on
    // both sides.
    EXPECT_TRUE(BitBlt(target, area.left, area.top, 20, 20, memory, area.left, area.top, SRCCOPY));
    // The bitmap is swapped out before it is deleted, and the context goes last.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    DeleteObject(blue);
    DeleteObject(yellow);

    struct Probe {
        int x, y;
        COLORREF color;
    };
    // Right and bottom are exclusive: the area 10..30 by 5..25 ends at pixel (29, 24), and the
    // spot 12..14 by 7..9 ends at (13, 8), so (14, 9) is blue again.
    const Probe probes[] = {{10, 5, kBlue},   {29, 24, kBlue},   {12, 7, kYellow}, {13, 8, kYellow},
                            {14, 9, kBlue},   {9, 5, kWhite},    {10, 4, kWhite},  {30, 24, kWhite},
                            {29, 25, kWhite}, {0, 0, kWhite}};
    for (const Probe& p : probes)
        EXPECT_EQ(GetPixel(target, p.x, p.y), p.color) << p.x << "," << p.y;
    ReleaseDC(window.hwnd, target);
}

TEST_F(BitBltTest, BlitsAreClippedToBothSurfaces)
{
    Canvas source(4, 4);
    const RECT all{0, 0, 4, 4};
    FillRect(source.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    Canvas target(6, 6);
    // Partly outside the target and reading past the source.
    EXPECT_TRUE(BitBlt(target.dc, 4, 4, 10, 10, source.dc, 1, 1, SRCCOPY));
    // From (1, 1) the source has 3 by 3 pixels left, and from (4, 4) the target has room for 2 by
    // 2, so just (4, 4) to (5, 5) are written.
    EXPECT_EQ(target.At(4, 4), RGB(0, 0, 0));
    EXPECT_EQ(target.At(5, 5), RGB(0, 0, 0));
    EXPECT_EQ(target.At(3, 3), kWhite);
    // BLACKNESS reads no source pixels, so a null source context is accepted here.
    EXPECT_TRUE(BitBlt(target.dc, 0, 0, 2, 2, nullptr, 0, 0, BLACKNESS));
    EXPECT_EQ(target.At(1, 1), RGB(0, 0, 0));
    EXPECT_FALSE(BitBlt(target.dc, 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY)) << "a copy needs a source";
}

TEST_F(BitBltTest, BitmapsBelongToOneContextAtATime)
{
    HDC a = CreateCompatibleDC(nullptr);
    HDC b = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(a, 7, 3);
    BITMAP info{};
    ASSERT_EQ(GetObjectW(bitmap, sizeof(info), &info), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(info.bmWidth, 7);
    EXPECT_EQ(info.bmHeight, 3);
    EXPECT_EQ(info.bmBitsPixel, 32);
    // A fresh memory context already holds a bitmap; keep it to put back later.
    HGDIOBJ original = SelectObject(a, bitmap);
    EXPECT_NE(original, nullptr);
    EXPECT_EQ(GetObjectType(original), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_EQ(SelectObject(b, bitmap), nullptr) << "already selected elsewhere";
    EXPECT_FALSE(DeleteObject(bitmap)) << "selected bitmaps stay";
    // Getting the bitmap back here also shows that the two refused calls left it selected in the
    // first context.
    EXPECT_EQ(SelectObject(a, original), bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_EQ(GetObjectType(bitmap), 0u);
    EXPECT_TRUE(DeleteDC(a));
    EXPECT_TRUE(DeleteDC(b));
    EXPECT_FALSE(DeleteDC(a));
}

} // namespace
