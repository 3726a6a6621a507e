// The drawing contexts on real windows: fills keep the context's state, an
// off-screen area lands where it belongs, and the guards restore and free.
#include "qwin/QClientGraphics.h"
#include "qwin/QGraphics.h"
#include "qwin/QMemoryGraphics.h"
#include "qwin/QObjectGuard.h"
#include "qwin/QPaintGraphics.h"
#include "qwin/QSelectGuard.h"
#include "qwin/QWindow.h"

#include "tests/support/window_test.h"

#include <gtest/gtest.h>

using namespace quarn::qwin;

namespace {

constexpr COLORREF kRed = RGB(200, 30, 40);
constexpr COLORREF kBlue = RGB(20, 40, 220);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A plain top-level window with a known client area to draw on.
class Canvas : public QWindow {
public:
    const wchar_t* ClassName() override { return L"QGraphicsTestCanvas"; }
    bool PreCreateWindow(CREATESTRUCTW& cs) override
    {
        QWindow::PreCreateWindow(cs);
        cs.style = WS_POPUP;
        cs.x = 0;
        cs.y = 0;
        cs.cx = 120;
        cs.cy = 80;
        return true;
    }
};

class QGraphicsTest : public vantrel::test::WindowTest {
protected:
    void SetUp() override
    {
        canvas.Create(nullptr, 0, 0);
        ASSERT_NE(canvas.handle, nullptr);
        QClientGraphics g(&canvas);
        g.FillSolid(RECT{0, 0, 120, 80}, kWhite);
    }

    COLORREF PixelAt(int x, int y)
    {
        QClientGraphics g(&canvas);
        return GetPixel(g.dc, x, y);
    }

    Canvas canvas;
};

}  // namespace

TEST_F(QGraphicsTest, FillSolidPaintsTheRectangleAndKeepsTheBackgroundColour)
{
    QClientGraphics g(&canvas);
    SetBkColor(g.dc, kBlue);
    g.FillSolid(RECT{10, 10, 20, 15}, kRed);

    EXPECT_EQ(GetBkColor(g.dc), kBlue);
    EXPECT_EQ(GetPixel(g.dc, 10, 10), kRed);
    EXPECT_EQ(GetPixel(g.dc, 19, 14), kRed);
    // Right and bottom edges are outside the rectangle.
    EXPECT_EQ(GetPixel(g.dc, 20, 14), kWhite);
    EXPECT_EQ(GetPixel(g.dc, 19, 15), kWhite);
}

TEST_F(QGraphicsTest, MemoryAreaAwayFromTheOriginLandsInPlace)
{
    const RECT area{30, 20, 70, 50};
    {
        QClientGraphics target(&canvas);
        QMemoryGraphics memory(target, area);
        ASSERT_NE(memory.dc, nullptr);
        // Drawing uses the target's coordinates.
        memory.FillSolid(area, kBlue);
        memory.FillSolid(RECT{40, 25, 45, 30}, kRed);
        // Nothing reaches the target before the memory context ends.
        EXPECT_EQ(GetPixel(target.dc, 40, 25), kWhite);
    }
    EXPECT_EQ(PixelAt(30, 20), kBlue);
    EXPECT_EQ(PixelAt(69, 49), kBlue);
    EXPECT_EQ(PixelAt(40, 25), kRed);
    EXPECT_EQ(PixelAt(44, 29), kRed);
    EXPECT_EQ(PixelAt(45, 30), kBlue);
    // Outside the area the target is untouched.
    EXPECT_EQ(PixelAt(29, 20), kWhite);
    EXPECT_EQ(PixelAt(70, 49), kWhite);
    EXPECT_EQ(PixelAt(30, 50), kWhite);
}

TEST_F(QGraphicsTest, ClientGraphicsOfNoWindowHasNoContext)
{
    QClientGraphics g(nullptr);
    EXPECT_EQ(g.window, nullptr);
    EXPECT_EQ(g.dc, nullptr);
    // Drawing on it does nothing and fails quietly.
    g.FillSolid(RECT{0, 0, 10, 10}, kRed);
}

TEST_F(QGraphicsTest, SelectGuardPutsThePreviousObjectBack)
{
    QClientGraphics g(&canvas);
    HBRUSH mine = CreateSolidBrush(kRed);
    HGDIOBJ original = SelectObject(g.dc, GetStockObject(WHITE_BRUSH));
    SelectObject(g.dc, original);
    {
        QSelectGuard guard(g.dc, mine);
        EXPECT_EQ(guard.previous, original);
        EXPECT_EQ(GetCurrentObject(g.dc, OBJ_BRUSH), (HGDIOBJ)mine);
    }
    EXPECT_EQ(GetCurrentObject(g.dc, OBJ_BRUSH), original);
    DeleteObject(mine);
}

TEST_F(QGraphicsTest, ObjectGuardDeletesWhatItOwns)
{
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    ASSERT_EQ(GetObjectType(pen), (DWORD)OBJ_PEN);
    {
        QObjectGuard guard(pen);
    }
    EXPECT_EQ(GetObjectType(pen), 0u);
}

TEST_F(QGraphicsTest, ShapesAndTextDrawThroughTheContext)
{
    QClientGraphics g(&canvas);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    QObjectGuard penOwner(pen);
    QSelectGuard selected(g.dc, pen);

    g.MoveTo(5, 60);
    g.LineTo(25, 60);
    EXPECT_EQ(GetPixel(g.dc, 5, 60), kRed);
    EXPECT_EQ(GetPixel(g.dc, 24, 60), kRed);
    EXPECT_EQ(GetPixel(g.dc, 25, 60), kWhite);  // the end point is left out

    g.Rectangle(RECT{80, 5, 90, 15});
    EXPECT_EQ(GetPixel(g.dc, 80, 5), kRed);
    EXPECT_EQ(GetPixel(g.dc, 89, 14), kRed);

    RECT box{0, 0, 0, 0};
    g.DrawText(quarn::core::QString(L"Vantrel"), box, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_GT(box.right, 0);
    EXPECT_GT(box.bottom, 0);
    // A null string draws as the empty text.
    RECT empty{0, 0, 0, 0};
    g.DrawText(quarn::core::QString(), empty, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(empty.right, 0);
}
