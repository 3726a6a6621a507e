// Tools a build started never outlive it: ending a build's group ends its
// running tools with the processes they started, a group once ended starts
// none, and when the program exits every tool still running goes.
#include "tools/ActiveTools.h"

#include "tools/ProcessRunner.h"

#include "HungTool.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

TEST(ActiveTools, EndingAGroupEndsItsToolsAndTheirChildren)
{
    tooltest::HungTool hung(tooltest::FreshFolder());
    tools::ToolGroup group;
    tools::ToolGroup other;
    std::atomic<int> exitCode{12345};
    std::thread runner([&] { exitCode = tools::RunTool(tooltest::HungTool::Path(), L"", nullptr, &group); });
    ASSERT_TRUE(hung.WaitUntilRunning());

    EXPECT_EQ(tools::EndTools(&other), 0) << "another group's tools stay";
    EXPECT_TRUE(tooltest::HungTool::IsRunning(hung.Pids()[0]));
    // The runner may not have noted its tool yet; then the ended group
    // makes it end the tool itself, at once.
    EXPECT_LE(tools::EndTools(&group), 1);
    runner.join();
    EXPECT_NE(exitCode.load(), 0);
    EXPECT_TRUE(hung.WaitUntilGone());
}

TEST(ActiveTools, AnEndedGroupStartsNoTool)
{
    tooltest::HungTool hung(tooltest::FreshFolder());
    tools::ToolGroup group;
    EXPECT_EQ(tools::EndTools(&group), 0);
    testlog::LogCapture log;
    EXPECT_NE(tools::RunTool(tooltest::HungTool::Path(), L"", nullptr, &group), 0);
    EXPECT_TRUE(hung.WaitUntilGone());
}

TEST(ActiveToolsDeathTest, NoToolOutlivesTheProgram)
{
    // The fast style forks at the statement, so the child shares the
    // test's folder; the tool's thread starts only in the child.
    GTEST_FLAG_SET(death_test_style, "fast");
    tooltest::HungTool hung(tooltest::FreshFolder());
    // The program that exits is the death test's child; the hung tool is
    // its grandchild, and the tool's own child one level further down.
    EXPECT_EXIT(
        {
            std::thread([] { tools::RunTool(tooltest::HungTool::Path(), L""); }).detach();
            if (!hung.WaitUntilRunning())
                std::exit(3);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    ASSERT_EQ(hung.Pids().size(), 2u);
    EXPECT_TRUE(hung.WaitUntilGone());
}

TEST(ActiveToolsDeathTest, AToolStartedAsTheProgramExitsIsEndedToo)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    tooltest::HungTool hung(tooltest::FreshFolder());
    EXPECT_EXIT(
        {
            // The tool runs, but the thread that started it tracks it only
            // after the program has begun to exit.
            std::thread([&hung] {
                tools::ToolStart start(nullptr);
                std::wstring line = tooltest::HungTool::Path();
                STARTUPINFOW startup = {};
                startup.cb = sizeof(startup);
                PROCESS_INFORMATION info = {};
                if (!CreateProcessW(tooltest::HungTool::Path(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                    nullptr, &startup, &info))
                    std::_Exit(4);
                hung.WaitUntilRunning();
                Sleep(300);
                start.Track(info.hProcess);
            }).detach();
            if (!hung.WaitUntilRunning())
                std::exit(3);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    ASSERT_EQ(hung.Pids().size(), 2u);
    EXPECT_TRUE(hung.WaitUntilGone());
}

} // namespace
