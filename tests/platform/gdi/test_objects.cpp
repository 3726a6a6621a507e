// Stock objects, object types, system colours, saved context state.
#include "tests/support/window_test.h"

#include "canvas.h"

namespace {

using vantrel::test::Canvas;
using vantrel::test::WindowTest;

// Checks the bookkeeping behind drawing: which handles stay valid, what selecting returns, and
// what a saved context brings back. Stock objects and system colours are queried directly, while
// the selection and save tests work on a small canvas of their own.
class ObjectsTest : public WindowTest {};

TEST_F(ObjectsTest, StockObjectsHaveTheirTypesAndSurviveDeletion)
{
    struct Row {
        int index;
        DWORD type;
    };
    static const Row rows[] = {
        {WHITE_BRUSH, OBJ_BRUSH}, {BLACK_BRUSH, OBJ_BRUSH}, {NULL_BRUSH, OBJ_BRUSH}, {DC_BRUSH, OBJ_BRUSH},
        {BLACK_PEN, OBJ_PEN},     {NULL_PEN, OBJ_PEN},      {DC_PEN, OBJ_PEN},      {DEFAULT_GUI_FONT, OBJ_FONT},
        {SYSTEM_FONT, OBJ_FONT},  {ANSI_FIXED_FONT, OBJ_FONT},
    };
    for (const Row& row : rows) {
        HGDIOBJ object = GetStockObject(row.index);
        ASSERT_NE(object, nullptr) << row.index;
        EXPECT_EQ(GetStockObject(row.index), object) << row.index;
        EXPECT_EQ(GetObjectType(object), row.type) << row.index;
        // Deleting a stock object reports success but has no effect, which the type query after it
        // confirms.
        EXPECT_TRUE(DeleteObject(object)) << row.index;
        EXPECT_EQ(GetObjectType(object), row.type) << "still there: " << row.index;
    }
    EXPECT_EQ(GetStockObject(9), nullptr);
    LOGBRUSH brush{};
    ASSERT_EQ(GetObjectW(GetStockObject(WHITE_BRUSH), sizeof(brush), &brush), static_cast<int>(sizeof(LOGBRUSH)));
    EXPECT_EQ(brush.lbColor, RGB(255, 255, 255));
}

TEST_F(ObjectsTest, SystemColoursAndTheirBrushesAgree)
{
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(240, 240, 240));
    for (int index : {COLOR_WINDOW, COLOR_BTNFACE, COLOR_HIGHLIGHT, COLOR_GRAYTEXT}) {
        LOGBRUSH brush{};
        GetObjectW(GetSysColorBrush(index), sizeof(brush), &brush);
        // The brush is opened up with GetObjectW so its colour can be compared with the one
        // GetSysColor gives.
        EXPECT_EQ(brush.lbColor, GetSysColor(index)) << index;
    }
}

TEST_F(ObjectsTest, SelectObjectAnswersThePreviousOne)
{
    Canvas canvas(2, 2);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(canvas.dc, red);
    // A new context starts with the stock black pen selected.
    EXPECT_EQ(old, GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PEN), red);
    EXPECT_EQ(SelectObject(canvas.dc, old), red);
    EXPECT_TRUE(DeleteObject(red));
    // Once deleted, the handle is stale: a second deletion fails and selecting it yields null.
    EXPECT_FALSE(DeleteObject(red));
    EXPECT_EQ(SelectObject(canvas.dc, red), nullptr);
}

TEST_F(ObjectsTest, SaveDcRestoresColoursAndOrigin)
{
    Canvas canvas(2, 2);
    SetTextColor(canvas.dc, RGB(1, 1, 1));
    const int saved = SaveDC(canvas.dc);
    // SaveDC returns the depth of the saved stack, so the first save gives 1.
    EXPECT_EQ(saved, 1);
    SetTextColor(canvas.dc, RGB(2, 2, 2));
    SetViewportOrgEx(canvas.dc, 4, 4, nullptr);
    // A negative number counts back from the newest save; -1 restores that one and removes it, so
    // the same call fails at the end.
    EXPECT_TRUE(RestoreDC(canvas.dc, -1));
    EXPECT_EQ(GetTextColor(canvas.dc), RGB(1, 1, 1));
    // Starts away from the expected 0, so an origin that was never written cannot pass.
    POINT origin{9, 9};
    GetViewportOrgEx(canvas.dc, &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_FALSE(RestoreDC(canvas.dc, -1));
}

} // namespace
