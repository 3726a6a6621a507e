// The entry point when the OLE services cannot start: an error box with the
// reason, no window, and a failure code for the process.
#include "shell/MyWin.h"

#include "platform/user/test_hooks.h"
#include "tests/support/window_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::user::MessageBoxCall;

class WinMainTest : public vantrel::test::WindowTest {};

TEST_F(WinMainTest, AFailingOleInitializeIsShownAndEndsTheProcessWithAFailure)
{
    std::vector<MessageBoxCall> boxes;
    platform::user::PlatformSetMessageBoxHook([&](const MessageBoxCall& call) {
        boxes.push_back(call);
        return IDOK;
    });
    // A thread that joined the other apartment kind cannot start OLE.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);

    wchar_t noArguments[] = L"";
    const int code = wWinMain(GetModuleHandleW(nullptr), nullptr, noArguments, SW_SHOWDEFAULT);

    CoUninitialize();
    platform::user::PlatformSetMessageBoxHook(nullptr);
    EXPECT_NE(code, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"OleInitialize error");
    EXPECT_EQ(boxes[0].caption, L"Error");
    EXPECT_EQ(boxes[0].type & MB_ICONMASK, (UINT)MB_ICONERROR);
    EXPECT_EQ(vantrel::MyWin::Instance().handle, nullptr);
}
