// A batch of moves on real child windows.
#include "qwin/QDeferPos.h"

#include "tests/support/window_test.h"

#include <gtest/gtest.h>

using quarn::qwin::QDeferPos;
using quarn::qwin::QWindow;

namespace {

// Child boxes are moved through one batch and their places are then read back in the parent's
// client coordinates. A batch runs from Begin through its Move calls to End, which carries them
// out and clears the batch handle. A failing Move clears that handle at once, and a window queued
// after it stays where it was.
class Box : public QWindow {
public:
    const wchar_t* ClassName() override { return L"QDeferPosTestBox"; }
};

RECT ClientPlaceOf(HWND child)
{
    RECT r = {};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class QDeferPosTest : public vantrel::test::WindowTest {
protected:
    void SetUp() override
    {
        parent.Create(nullptr, 0, WS_POPUP);
        MoveWindow(parent.handle, 0, 0, 400, 300, FALSE);
        for (Box& b : boxes) {
            b.Create(&parent, 0, 0);
            ASSERT_NE(b.handle, nullptr);
            // A known start at the origin, 10 by 10, that differs from each rectangle the tests
            // ask for.
            MoveWindow(b.handle, 0, 0, 10, 10, FALSE);
        }
    }

    Box parent;
    Box boxes[3];
};

}  // namespace

TEST_F(QDeferPosTest, MovesEveryWindowOfTheBatch)
{
    QDeferPos batch;
    batch.Begin(3);
    ASSERT_NE(batch.batch, nullptr);
    batch.Move(boxes[0], RECT{5, 6, 105, 56}, true);
    // This form takes a position and a size, not corners: 30 by 40 at (200, 10) ends as {200, 10,
    // 230, 50}.
    batch.Move(boxes[1].handle, 200, 10, 30, 40, false);
    batch.Move(boxes[2], RECT{0, 250, 400, 300}, true);
    batch.End();
    EXPECT_EQ(batch.batch, nullptr);

    struct Expected {
        RECT rect;
    };
    static const Expected expected[] = {{{5, 6, 105, 56}}, {{200, 10, 230, 50}}, {{0, 250, 400, 300}}};
    for (int i = 0; i < 3; ++i) {
        RECT r = ClientPlaceOf(boxes[i].handle);
        EXPECT_EQ(r.left, expected[i].rect.left) << "box " << i;
        EXPECT_EQ(r.top, expected[i].rect.top) << "box " << i;
        EXPECT_EQ(r.right, expected[i].rect.right) << "box " << i;
        EXPECT_EQ(r.bottom, expected[i].rect.bottom) << "box " << i;
    }
}

TEST_F(QDeferPosTest, AFailedStepEndsTheBatch)
{
    QDeferPos batch;
    batch.Begin(3);
    batch.Move(boxes[0], RECT{5, 5, 25, 25}, true);
    // A window that no longer exists fails its step.
    Box gone;
    gone.Create(&parent, 0, 0);
    // Saved before Destroy, so that the batch is handed a value which no longer names a window.
    HWND stale = gone.handle;
    gone.Destroy();
    batch.Move(stale, 1, 1, 1, 1, true);
    EXPECT_EQ(batch.batch, nullptr);
    // Nothing more is queued and End has nothing to do.
    batch.Move(boxes[1], RECT{50, 50, 60, 60}, true);
    batch.End();
    // Left is still the 0 from SetUp and not 50, so the Move after the failure was dropped.
    EXPECT_EQ(ClientPlaceOf(boxes[1].handle).left, 0);
}
