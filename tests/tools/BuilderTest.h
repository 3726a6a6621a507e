// The base of the builder tests: the application object with the toolchain
// of this machine discovered once, the solution's choices back at their
// defaults, no extra compiler or linker parameters, and the log caught.
#pragma once

#include "shell/MyApp.h"
#include "tools/DiscoverToolChain.h"

#include "LogCapture.h"
#include "ToolTestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tooltest {

class BuilderTest : public testing::Test {
protected:
    void SetUp() override
    {
        vantrel::MyApp& app = vantrel::MyApp::Instance();
        if (!app.toolchains.found) {
            ASSERT_TRUE(tools::DiscoverToolChain(app.toolchains));
        }
        app.solution.projects.RemoveAll();
        app.solution.defaultProject = -1;
        app.solution.activeConfiguration = 0;
        app.solution.activePlatform = 0;
        app.settings.compilerParams = L"";
        app.settings.linkerParams = L"";
        // No launcher unless a test chooses one: the log holds the
        // builders' own lines only.
        app.buildSettings.launcher = tools::LauncherSettings();
        app.buildSettings.launcher.kind = tools::LauncherKind::None;
        folder = FreshFolder();
        log = new testlog::LogCapture;
    }

    void TearDown() override
    {
        delete log;
        vantrel::MyApp::Instance().solution.projects.RemoveAll();
    }

    static vantrel::MyApp& App() { return vantrel::MyApp::Instance(); }
    static tools::CppToolChain* SharedToolChain() { return App().toolchains.FindToolChain(0); }

    std::vector<std::wstring> Lines() const { return log->Lines(); }

    fs::path folder;
    testlog::LogCapture* log = nullptr;
};

// Waits for a started builder's thread, when it still had one.
template <class B>
void WaitFor(const B* builder)
{
    ASSERT_NE(builder, nullptr);
    if (builder->thread != nullptr)
        WaitForSingleObject(builder->thread, INFINITE);
}

} // namespace tooltest
