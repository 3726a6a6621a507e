// Painting: WM_PAINT from the queue for invalid windows, erasing with the
// class brush, validation, drawing outside WM_PAINT, UpdateWindow.
#include "tests/support/window_test.h"

#include "platform/user/system_class.h"

#include <QColor>
#include <QImage>
#include <QWidget>

namespace {

using vantrel::test::PumpMessages;
using vantrel::test::Recorded;
using vantrel::test::Recorder;
using vantrel::test::WindowGuard;
using vantrel::test::WindowTest;

LRESULT CALLBACK Painted(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

struct PaintLog {
    int paints = 0;
    int erases = 0;
    RECT lastPaint{};
    BOOL lastErase = FALSE;
    bool beginPaint = true;   // the procedure begins a paint
    bool handleErase = false; // it answers WM_ERASEBKGND itself
};

// Every window of the class reports here, so the counts of a parent and its children add up. Tests
// reset it to leave out paints they do not mean to count.
PaintLog paintLog;

LRESULT CALLBACK Painted(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        ++paintLog.paints;
        // BeginPaint is what validates the window and sends WM_ERASEBKGND if an erase is due. With
        // the flag off, the procedure answers WM_PAINT without doing either.
        if (paintLog.beginPaint) {
            PAINTSTRUCT ps{};
            BeginPaint(hwnd, &ps);
            paintLog.lastPaint = ps.rcPaint;
            paintLog.lastErase = ps.fErase;
            EndPaint(hwnd, &ps);
        }
        return 0;
    case WM_ERASEBKGND:
        ++paintLog.erases;
        // Answering 0 says that the background was not erased, which BeginPaint passes on as a
        // nonzero fErase. Leaving the switch instead lets DefWindowProcW fill with the class
        // brush.
        if (paintLog.handleErase)
            return 0;
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class PaintingTest : public WindowTest {
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the one of the base class, so the base setup has to be called
        // by name, and before any window call.
        WindowTest::SetUpTestSuite();
        WNDCLASSW wc{};
        // With these two styles a change of width or height invalidates the whole client area,
        // which the resizing test relies on.
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = Painted;
        wc.hbrBackground = CreateSolidBrush(RGB(200, 10, 20));
        wc.lpszClassName = L"PaintedWindow";
        RegisterClassW(&wc);
    }
    void SetUp() override
    {
        // Reset twice: here so that flags changed by an earlier test do not steer the first paint,
        // and again after pumping so that this first paint is not counted.
        paintLog = PaintLog{};
        // A popup without a border has no frame, so its client area is the full 60 by 40 pixels
        // that the tests count on.
        window.hwnd = CreateWindowExW(0, L"PaintedWindow", L"", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr,
                                      nullptr, nullptr, nullptr);
        ASSERT_NE(window.hwnd, nullptr);
        PumpMessages();
        paintLog = PaintLog{};
    }

    // Reads through a new device context each time, so it sees only what outlived the one that was
    // drawn with.
    COLORREF Pixel(int x, int y)
    {
        HDC hdc = GetDC(window.hwnd);
        const COLORREF color = GetPixel(hdc, x, y);
        ReleaseDC(window.hwnd, hdc);
        return color;
    }

    WindowGuard window;
};

TEST_F(PaintingTest, ShowingAWindowPaintsItWithTheClassBrush)
{
    WindowGuard fresh(CreateWindowExW(0, L"PaintedWindow", L"", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr,
                                      nullptr, nullptr));
    MSG msg{};
    // The filter names the new window, so messages of the fixture's window cannot be taken by
    // mistake.
    ASSERT_TRUE(PeekMessageW(&msg, fresh.hwnd, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
    DispatchMessageW(&msg);
    EXPECT_EQ(paintLog.paints, 1);
    EXPECT_EQ(paintLog.erases, 1);
    // DefWindowProcW erased with the brush, so nothing is left for the procedure to erase.
    EXPECT_FALSE(paintLog.lastErase);
    HDC hdc = GetDC(fresh.hwnd);
    EXPECT_EQ(GetPixel(hdc, 0, 0), RGB(200, 10, 20));
    EXPECT_EQ(GetPixel(hdc, 19, 19), RGB(200, 10, 20));
    // The window covers 0 to 19 both ways, so 20,20 is the first point outside it.
    EXPECT_EQ(GetPixel(hdc, 20, 20), CLR_INVALID);
    ReleaseDC(fresh.hwnd, hdc);
    // Painted once: nothing more to paint.
    EXPECT_FALSE(PeekMessageW(&msg, fresh.hwnd, WM_PAINT, WM_PAINT, PM_REMOVE));
}

TEST_F(PaintingTest, InvalidAreasGatherUntilTheNextPaint)
{
    const RECT a{5, 5, 10, 10};
    const RECT b{20, 15, 30, 25};
    InvalidateRect(window.hwnd, &a, FALSE);
    InvalidateRect(window.hwnd, &b, FALSE);
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(window.hwnd, &update, FALSE));
    PumpMessages();
    EXPECT_EQ(paintLog.paints, 1);
    EXPECT_EQ(paintLog.erases, 0) << "no erase was asked for";
    // The box around both areas: left min(5, 20) = 5, top min(5, 15) = 5, right max(10, 30) = 30,
    // bottom max(10, 25) = 25.
    const RECT both{5, 5, 30, 25};
    EXPECT_TRUE(EqualRect(&paintLog.lastPaint, &both));
    // BeginPaint validated the window, so no update area remains.
    EXPECT_FALSE(GetUpdateRect(window.hwnd, &update, FALSE));
}

TEST_F(PaintingTest, AnUnhandledEraseIsReported)
{
    paintLog.handleErase = true;
    InvalidateRect(window.hwnd, nullptr, TRUE);
    PumpMessages();
    EXPECT_EQ(paintLog.erases, 1);
    EXPECT_TRUE(paintLog.lastErase);
}

TEST_F(PaintingTest, ValidatedWindowsGetNoPaint)
{
    InvalidateRect(window.hwnd, nullptr, TRUE);
    // Validation comes before any look at the queue. WM_PAINT is made from the invalid state when
    // the queue is read, so none appears.
    ValidateRect(window.hwnd, nullptr);
    PumpMessages();
    EXPECT_EQ(paintLog.paints, 0);
}

TEST_F(PaintingTest, APaintNobodyBeganIsNotRepeated)
{
    paintLog.beginPaint = false;
    InvalidateRect(window.hwnd, nullptr, FALSE);
    PumpMessages();
    // The second round would count a paint that is only repeated on a later look at the queue.
    PumpMessages();
    EXPECT_EQ(paintLog.paints, 1);
}

TEST_F(PaintingTest, UpdateWindowPaintsAtOnce)
{
    InvalidateRect(window.hwnd, nullptr, TRUE);
    // WM_PAINT is sent straight to the procedure, so the count rises without any pumping.
    ASSERT_TRUE(UpdateWindow(window.hwnd));
    EXPECT_EQ(paintLog.paints, 1);
    UpdateWindow(window.hwnd);
    EXPECT_EQ(paintLog.paints, 1) << "nothing was invalid any more";
}

TEST_F(PaintingTest, HiddenWindowsWaitUntilShown)
{
    ShowWindow(window.hwnd, SW_HIDE);
    // The window stays invalid while hidden, and the paint comes due when it is shown.
    InvalidateRect(window.hwnd, nullptr, TRUE);
    PumpMessages();
    EXPECT_EQ(paintLog.paints, 0);
    ShowWindow(window.hwnd, SW_SHOW);
    PumpMessages();
    EXPECT_EQ(paintLog.paints, 1);
}

TEST_F(PaintingTest, AHiddenWindowHoldsNoPixelsAndIsPaintedWholeWhenShown)
{
    using platform::user::SurfaceBytes;
    WindowGuard child(CreateWindowExW(0, L"PaintedWindow", L"", WS_CHILD | WS_VISIBLE, 5, 5, 20, 10, window.hwnd,
                                      nullptr, nullptr, nullptr));
    PumpMessages();
    // At least four bytes a pixel are expected: 60 * 40 * 4 = 9600 for the window and 20 * 10 * 4
    // = 800 for the child. A surface may take more.
    EXPECT_GE(SurfaceBytes(window.hwnd), 60u * 40u * 4u);
    EXPECT_GE(SurfaceBytes(child.hwnd), 20u * 10u * 4u);
    ShowWindow(window.hwnd, SW_HIDE);
    EXPECT_EQ(SurfaceBytes(window.hwnd), 0u);
    EXPECT_EQ(SurfaceBytes(child.hwnd), 0u) << "a window inside a hidden one cannot be seen either";

    // Drops the first paint of the child, so that the count below holds only what showing the
    // window again causes.
    paintLog = PaintLog{};
    ShowWindow(window.hwnd, SW_SHOW);
    PumpMessages();
    EXPECT_EQ(paintLog.paints, 2) << "the window and its child are painted again";
    // Grabs the Qt widget itself instead of going through a device context, and checks two
    // opposite corners, both outside the child.
    const QImage shown = platform::user::WindowWidget(window.hwnd)->grab().toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(QColor(shown.pixel(0, 0)), QColor(200, 10, 20));
    EXPECT_EQ(QColor(shown.pixel(59, 39)), QColor(200, 10, 20));
    EXPECT_GE(SurfaceBytes(child.hwnd), 20u * 10u * 4u);
}

TEST_F(PaintingTest, DrawingOutsidePaintStays)
{
    HDC hdc = GetDC(window.hwnd);
    ASSERT_NE(hdc, nullptr);
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    // Right and bottom are exclusive, so the fill covers x 2 to 5 and y 3 to 6. That makes 5,6 the
    // last green pixel, while 6,7 keeps the class brush.
    const RECT area{2, 3, 6, 7};
    FillRect(hdc, &area, green);
    EXPECT_EQ(ReleaseDC(window.hwnd, hdc), 1);
    DeleteObject(green);
    EXPECT_EQ(Pixel(2, 3), RGB(0, 255, 0));
    EXPECT_EQ(Pixel(5, 6), RGB(0, 255, 0));
    EXPECT_EQ(Pixel(6, 7), RGB(200, 10, 20));
    EXPECT_EQ(WindowFromDC(nullptr), nullptr);
}

TEST_F(PaintingTest, ResizingKeepsThePictureAndPaintsTheRest)
{
    InvalidateRect(window.hwnd, nullptr, TRUE);
    PumpMessages();
    paintLog = PaintLog{};
    // SWP_NOMOVE makes the zero position count for nothing. Only the width changes, from 60 to 80.
    SetWindowPos(window.hwnd, nullptr, 0, 0, 80, 40, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
    // The class redraws on any change of width.
    EXPECT_EQ(paintLog.paints, 1);
    // The whole client area is due, not just the new strip from x 60 to 80.
    const RECT whole{0, 0, 80, 40};
    EXPECT_TRUE(EqualRect(&paintLog.lastPaint, &whole));
    EXPECT_EQ(Pixel(79, 39), RGB(200, 10, 20));
}

// A changed frame whose client contents are discarded (SWP_FRAMECHANGED with
// SWP_NOCOPYBITS) repaints the whole window and every child, erased; a
// changed frame alone keeps the client area's pixels.
TEST_F(PaintingTest, AFrameChangeThatDropsTheContentsRepaintsEverything)
{
    WindowGuard child(CreateWindowExW(0, L"PaintedWindow", L"", WS_CHILD | WS_VISIBLE, 5, 5, 20, 10, window.hwnd,
                                      nullptr, nullptr, nullptr));
    WindowGuard grandchild(CreateWindowExW(0, L"PaintedWindow", L"", WS_CHILD | WS_VISIBLE, 1, 1, 5, 5, child.hwnd,
                                           nullptr, nullptr, nullptr));
    // Lets the new windows have their first paint before the counting starts.
    PumpMessages();
    // Only the two flags together cause a repaint: 3 paints, one for each nested window. Either
    // flag alone gives 0.
    static const struct {
        const char* name;
        UINT flags;
        int paints; // the window, its child and grandchild
    } rows[] = {
        {"frame changed", SWP_FRAMECHANGED, 0},
        {"frame changed, contents dropped", SWP_FRAMECHANGED | SWP_NOCOPYBITS, 3},
        {"contents dropped, nothing changed", SWP_NOCOPYBITS, 0},
    };
    for (const auto& row : rows) {
        paintLog = PaintLog{};
        // The three fixed flags make the zero position, zero size and null window order be
        // ignored, so that only the flags of the row have an effect.
        SetWindowPos(window.hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | row.flags);
        PumpMessages();
        EXPECT_EQ(paintLog.paints, row.paints) << row.name;
        // Each repainted window is erased exactly once, so the erases equal the paints, in the
        // rows with 0 as well.
        EXPECT_EQ(paintLog.erases, row.paints) << row.name;
    }
}

} // namespace
