// Drives a modal dialog the way a person would: each step runs on its own
// tick of a thread timer while the dialog's modal loop runs, against the
// window that is active then, so the keys of one step are handled before
// the next step looks.
#pragma once

#include "tests/support/window_test.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::test {

class DialogScript {
public:
    using Step = std::function<void(HWND dialog)>;

    explicit DialogScript(std::vector<Step> steps) : steps(std::move(steps))
    {
        current = this;
        timer = SetTimer(nullptr, 0, 60, Tick);
    }
    ~DialogScript()
    {
        KillTimer(nullptr, timer);
        current = nullptr;
    }
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // Whether every step ran.
    bool Done() const { return next == steps.size(); }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        DialogScript* script = current;
        if (script == nullptr || script->running)
            return;
        if (script->next >= script->steps.size()) {
            // A dialog still up long after the last step would hang the
            // test: end it, and say so.
            if (++script->idleTicks == kIdleLimit) {
                ADD_FAILURE() << "the dialog was still open after the last step";
                HWND stuck = GetActiveWindow();
                SendMessageW(stuck, TDM_CLICK_BUTTON, IDCANCEL, 0);
                EndDialog(stuck, IDCANCEL);
            }
            return;
        }
        // A step may open a modal box of its own; its loop must not run
        // the next step meanwhile.
        script->running = true;
        const size_t step = script->next++;
        script->steps[step](GetActiveWindow());
        script->running = false;
    }

    static constexpr int kIdleLimit = 100;
    static inline DialogScript* current = nullptr;
    std::vector<Step> steps;
    size_t next = 0;
    bool running = false;
    int idleTicks = 0;
    UINT_PTR timer = 0;
};

// The key pressed on the window that has the focus, as the user's.
inline void Press(UINT key, UINT modifiers = 0)
{
    KeyStroke(GetFocus(), key, modifiers);
}

// The text of a dialog's control.
inline std::wstring ControlText(HWND dialog, int id)
{
    wchar_t text[1024] = {};
    GetDlgItemTextW(dialog, id, text, 1024);
    return text;
}

// A window's own text (a dialog's caption).
inline std::wstring WindowText(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

} // namespace vantrel::test
