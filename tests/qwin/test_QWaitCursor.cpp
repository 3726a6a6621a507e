// QWaitCursor: the wait cursor for its scope, then the cursor that was
// there, or the arrow when there was none.
#include "qwin/QWaitCursor.h"

#include "tests/support/window_test.h"

namespace {

using quarn::qwin::QWaitCursor;
using vantrel::test::WindowTest;

using QWaitCursorTest = WindowTest;

TEST_F(QWaitCursorTest, RestoresWhatWasThereOrTheArrow)
{
    struct Row {
        const char* name;
        HCURSOR before;
        HCURSOR after;
    };
    const HCURSOR cross = LoadCursorW(nullptr, IDC_CROSS);
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    const Row rows[] = {
        {"no cursor before: the arrow", nullptr, arrow},
        {"a cursor before: that cursor", cross, cross},
    };
    for (const Row& row : rows) {
        SetCursor(row.before);
        {
            QWaitCursor wait;
            EXPECT_EQ(wait.previous, row.before) << row.name;
            EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT)) << row.name;
        }
        EXPECT_EQ(GetCursor(), row.after) << row.name;
    }
}

} // namespace
