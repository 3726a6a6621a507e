// QImageList owns its list: destroying it destroys the list, and one that
// holds none does nothing.
#include "qwin/QImageList.h"

#include "tests/support/window_test.h"

namespace {

using quarn::qwin::QImageList;

TEST(QImageList, DestroysTheListItHolds)
{
    vantrel::test::StartWindows();
    HIMAGELIST handle = ImageList_Create(32, 32, ILC_COLOR32, 10, 1);
    ASSERT_NE(handle, nullptr);
    HICON icon = CopyIcon(LoadIconW(nullptr, IDI_APPLICATION));
    EXPECT_EQ(ImageList_ReplaceIcon(handle, -1, icon), 0);
    DestroyIcon(icon);
    {
        QImageList images;
        images.list = handle;
    }
    EXPECT_FALSE(ImageList_Destroy(handle)) << "already destroyed by its owner";
    EXPECT_EQ(ImageList_GetImageCount(handle), 0);
}

TEST(QImageList, HoldingNothingDoesNothing)
{
    QImageList images;
    EXPECT_EQ(images.list, nullptr);
}

} // namespace
