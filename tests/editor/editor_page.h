// An editor page of a C file on a top-level window, focused, for tests that
// type into it or run commands on it.
#pragma once

#include "editor/MyCodeEditor.h"

#include "tests/support/window_test.h"

#include <string>

namespace vantrel::test {

class EditorPageTest : public WindowTest {
protected:
    void SetUp() override
    {
        top = Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 700, 500});
        host.handle = top;
        ASSERT_TRUE(page.Create(&host, 5, 0));
        MoveWindow(page.handle, 0, 0, 680, 480, TRUE);
        SetFocus(page.scintilla.handle);
        PumpMessages();
    }
    void TearDown() override
    {
        page.Destroy();
        DestroyWindow(top);
    }

    std::string Text()
    {
        const LRESULT length = page.scintilla.Send(SCI_GETLENGTH);
        std::string text((size_t)length + 1, '\0');
        page.scintilla.Send(SCI_GETTEXT, text.size(), (LPARAM)text.data());
        text.resize((size_t)length);
        return text;
    }

    HWND top = nullptr;
    quarn::qwin::QWindow host;
    editor::MyCodeEditor page{L"page.c"};
};

}  // namespace vantrel::test
