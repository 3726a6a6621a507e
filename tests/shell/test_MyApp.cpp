// The application object: one object, built once, whoever asks first; it
// needs no window.
#include "shell/MyApp.h"

#include "core/QError.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

using vantrel::MyApp;

// First in this file: it needs a process in which the object was not built
// yet (CTest runs every case in a process of its own).
TEST(MyApp, AFailingOleInitializeEndsConstruction)
{
    std::string message;
    std::thread thread([&] {
        // A thread that joined the other apartment kind cannot start OLE.
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        try {
            MyApp::Instance();
        } catch (quarn::core::QError& error) {
            for (const wchar_t* c = error.message; *c != 0; ++c)
                message += static_cast<char>(*c);
        }
        CoUninitialize();
    });
    thread.join();
    EXPECT_EQ(message, "OleInitialize error");
    // A later call builds it.
    EXPECT_NO_THROW(MyApp::Instance());
}

TEST(MyApp, TwoThreadsAskingAtOnceGetTheSameObject)
{
    std::atomic<bool> go{false};
    MyApp* seen[2] = {nullptr, nullptr};
    std::thread threads[2];
    for (int i = 0; i < 2; ++i) {
        threads[i] = std::thread([&, i] {
            while (!go.load())
                std::this_thread::yield();
            seen[i] = &MyApp::Instance();
        });
    }
    go = true;
    for (std::thread& thread : threads)
        thread.join();

    ASSERT_NE(seen[0], nullptr);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0], &MyApp::Instance());
}

TEST(MyApp, StartsWithTheDefaults)
{
    MyApp& app = MyApp::Instance();
    EXPECT_EQ(app.instance, GetModuleHandleW(nullptr));
    EXPECT_EQ(app.settings.settingsPath.GetLength(), 0);
    EXPECT_EQ(app.settings.theme, 0);
    EXPECT_FALSE(app.settings.outputVisible);
    EXPECT_FALSE(app.settings.explorerVisible);
    EXPECT_TRUE(app.settings.showStartPage);
    EXPECT_EQ(app.settings.compilerParams.GetLength(), 0);
    EXPECT_EQ(app.settings.linkerParams.GetLength(), 0);
    EXPECT_EQ(app.settings.openFiles.GetCount(), 0u);
    EXPECT_EQ(app.currentTheme, nullptr);
    EXPECT_EQ(static_cast<HFONT>(app.uiFont), nullptr);
    EXPECT_FALSE(app.solution.IsOpen());
    EXPECT_EQ(app.solution.projects.GetCount(), 0u);
    EXPECT_EQ(app.solution.configurations.GetCount(), 2u);
    EXPECT_FALSE(app.toolchains.found);
    EXPECT_EQ(app.toolchains.chains.GetCount(), 0u);
}

TEST(MyApp, WithoutItsWindowsStartUpStopsBeforeTheLoop)
{
    MyApp& app = MyApp::Instance();
    EXPECT_FALSE(app.InitInstance());
    EXPECT_FALSE(app.toolchains.found);
    MSG msg = {nullptr, WM_KEYDOWN, VK_F7, 0};
    EXPECT_FALSE(app.PreTranslateMessage(&msg));
}
