// A fixture with the real main window: shown at 1000 x 700 in the white
// theme with its panes hidden, no solution, no start files and no session
// remembered, message
// boxes answered and recorded, and the program's loop to pump it.
#pragma once

#include "shell/MyApp.h"
#include "shell/MyWin.h"
#include "shell/SelectTheme.h"

#include "platform/shell/command_line.h"
#include "platform/user/test_hooks.h"
#include "tests/support/window_test.h"

#include <string>
#include <vector>

namespace vantrel::test {

class MainWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        static char name[] = "vantrel";
        static char* argv[] = {name, nullptr};
        PlatformSetCommandLine(1, argv);
        vantrel::SelectTheme(1);
        settings().explorerVisible = false;
        settings().outputVisible = false;
        settings().showStartPage = false;
        settings().openFiles.RemoveAll();
        MyApp::Instance().solution.Close();
        // No recent lists, last solution or window place from another test.
        MyApp::Instance().session = SessionSettings();
        window.Create(nullptr, 0, 0);
        ASSERT_NE(window.handle, nullptr);
        ShowWindow(window.handle, SW_SHOW);
        SetWindowPos(window.handle, nullptr, 0, 0, 1000, 700, SWP_NOZORDER);
        Pump();
        platform::user::PlatformSetMessageBoxHook([this](const platform::user::MessageBoxCall& call) {
            boxes.push_back(call);
            return answer;
        });
    }
    void TearDown() override
    {
        platform::user::PlatformSetMessageBoxHook(nullptr);
        if (IsWindow(window.handle))
            window.Destroy();
        int code = 0;
        TakeQuit(code);
    }

    static AppSettings& settings() { return MyApp::Instance().settings; }

    // The program's loop: each message is offered to the accelerators first.
    void Pump(unsigned limitMs = 200)
    {
        PumpUntil(
            [&] {
                MSG msg{};
                while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                    if (msg.message == WM_QUIT)
                        return true;
                    if (window.PreTranslateMessage(&msg))
                        continue;
                    TranslateMessage(&msg);
                    DispatchMessageW(&msg);
                }
                return false;
            },
            limitMs);
    }

    // The Output panel's whole text.
    std::string OutputText()
    {
        const LRESULT length = window.output.text.Send(SCI_GETLENGTH);
        std::string text((size_t)length + 1, '\0');
        window.output.text.Send(SCI_GETTEXT, (WPARAM)length + 1, (LPARAM)text.data());
        text.resize((size_t)length);
        return text;
    }

    MyWin window;
    std::vector<platform::user::MessageBoxCall> boxes;
    // What every message box answers.
    int answer = IDOK;
};

}  // namespace vantrel::test
