// The application object's window half: attached, it shows the window-free
// parts' errors in a message box over the active window.
#include "shell/MyApp.h"
#include "shell/MyAppWindows.h"

#include "platform/user/test_hooks.h"

#include <gtest/gtest.h>

#include <vector>

using vantrel::MyApp;

TEST(MyApp, TheSettingsWriterReportsInAnErrorBox)
{
    MyApp& app = MyApp::Instance();
    vantrel::MyAppWindows::Attach(app);
    std::vector<platform::user::MessageBoxCall> boxes;
    platform::user::PlatformSetMessageBoxHook([&](const platform::user::MessageBoxCall& call) {
        boxes.push_back(call);
        return IDOK;
    });
    const quarn::core::QString kept = app.settings.settingsPath;
    app.settings.settingsPath = L"/nonexistent-folder-of-this-test/vtr.sconf";
    const bool saved = app.settings.Save();
    app.settings.settingsPath = kept;
    platform::user::PlatformSetMessageBoxHook(nullptr);

    EXPECT_FALSE(saved);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0].text.empty());
    EXPECT_EQ(boxes[0].caption, L"Error");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ICONERROR));
}
