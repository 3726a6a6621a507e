// The application object's window half: attached, it shows the window-free
// parts' errors in a message box over the active window; at exit it ends
// the builds before the application object goes.
#include "shell/MyApp.h"
#include "shell/MyAppWindows.h"
#include "tools/BuildLog.h"
#include "tools/DiscoverToolChain.h"
#include "tools/FileBuilder.h"
#include "tools/RunningBuilds.h"

#include "platform/user/test_hooks.h"
#include "tests/support/window_test.h"
#include "tests/tools/HungTool.h"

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

// Without a complete toolchain the start says so once, naming what is
// missing; with one it says nothing.
TEST(MyApp, AnIncompleteToolchainIsNamedOnceAtStart)
{
    MyApp& app = MyApp::Instance();
    vantrel::MyAppWindows windows;
    std::vector<platform::user::MessageBoxCall> boxes;
    platform::user::PlatformSetMessageBoxHook([&](const platform::user::MessageBoxCall& call) {
        boxes.push_back(call);
        return IDOK;
    });
    const bool found = app.toolchains.found;
    char* path = getenv("PATH");
    const std::string keptPath = path != nullptr ? path : "";
    app.toolchains.found = false;
    setenv("PATH", "/nonexistent-folder-of-this-test", 1);
    windows.ToolchainChecked(app);
    setenv("PATH", keptPath.c_str(), 1);
    app.toolchains.found = found;
    if (!app.toolchains.found) {
        ASSERT_TRUE(tools::DiscoverToolChain(app.toolchains));
    }
    windows.ToolchainChecked(app);
    platform::user::PlatformSetMessageBoxHook(nullptr);

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, L"Toolchain");
    EXPECT_NE(boxes[0].text.find(L"clang, clang++, lld missing"), std::wstring::npos);
    EXPECT_NE(boxes[0].text.find(L"apt-get install clang lld"), std::wstring::npos);
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONWARNING));
}

namespace {

// A log shown by a window of this thread, as the Output panel is: each
// Write waits until this thread has handled it.
class WindowLogger final : public tools::ILogger {
public:
    explicit WindowLogger(HWND window) : window(window) {}
    void Write(const wchar_t*) override { SendMessageW(window, WM_NULL, 0, 0); }

private:
    HWND window;
};

class MyAppWindowsExit : public vantrel::test::WindowTest {};

}  // namespace

// A build runs when the program exits: its compiler is ended, and the
// builder, whose last lines wait for the user-interface thread, is over
// before the exit goes on.
TEST_F(MyAppWindowsExit, TheBuildersEndBeforeTheApplicationObjectGoes)
{
    MyApp& app = MyApp::Instance();
    if (!app.toolchains.found) {
        ASSERT_TRUE(tools::DiscoverToolChain(app.toolchains));
    }
    tools::CppToolChain* chain = app.toolchains.FindToolChain(0);
    ASSERT_NE(chain, nullptr);
    const tooltest::fs::path folder = tooltest::FreshFolder();
    tooltest::HungTool hung(folder);
    const quarn::core::QString compiler = chain->clangxxPath;
    chain->clangxxPath = tooltest::HungTool::Path();
    tooltest::WriteFile(folder / "hello.cpp", tooltest::MainTemplate);
    HWND shown = vantrel::test::Recorder::Create();
    WindowLogger logger(shown);
    tools::theLogger = &logger;

    tools::StartFileBuilder(tooltest::Q(folder / "hello.cpp"), tools::BuildAndRun);
    ASSERT_TRUE(vantrel::test::PumpUntil([&] { return hung.Pids().size() >= 2; }, 10000));
    vantrel::MyAppWindows::EndBuilds();
    const bool over = tools::WaitForBuilders(0);

    tools::theLogger = nullptr;
    chain->clangxxPath = compiler;
    DestroyWindow(shown);
    EXPECT_TRUE(over);
    EXPECT_TRUE(hung.WaitUntilGone());
}
