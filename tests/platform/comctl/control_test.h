// A parent window for control tests: it records every WM_COMMAND and
// WM_NOTIFY it receives (copied while the record lives) and can answer the
// controls' colour requests.
#pragma once

#include "tests/support/window_test.h"

#include <functional>
#include <vector>

namespace vantrel::test {

struct Heard {
    UINT message; // WM_COMMAND or WM_NOTIFY
    HWND from;
    UINT_PTR id;
    UINT code;
};

inline bool operator==(const Heard& a, const Heard& b)
{
    return a.message == b.message && a.from == b.from && a.id == b.id && a.code == b.code;
}

// A double click of real Qt input at a client point of the window.
void MouseDoubleClick(HWND window, int x, int y);

class ControlTest : public WindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A child control of the parent window, at (x, y) with the size given.
    HWND MakeControl(const wchar_t* className, const wchar_t* text, DWORD style, UINT_PTR id, RECT rect = {10, 10, 210, 40});
    // What the parent heard, only the notifications (WM_NOTIFY codes) when asked.
    std::vector<Heard> Commands() const;
    std::vector<UINT> NotifyCodes(HWND from) const;

    WindowGuard parent;
    std::vector<Heard> heard;
    // Answers WM_NOTIFY for the code, when set (for example to refuse).
    std::function<std::optional<LRESULT>(const NMHDR&)> onNotify;
    // Runs inside WM_NOTIFY with the record, for tests that read its fields.
    std::function<void(const NMHDR&)> inspect;
    // Colours the parent answers to WM_CTLCOLOR...; none when not set.
    bool answerColors = false;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backColor = RGB(255, 255, 255);
    HBRUSH backBrush = nullptr;
};

} // namespace vantrel::test
