// Hooks that let tests answer the layer's modal user interface without a
// person. Platform-private; plain C++.
//
// Message boxes: with a hook set, MessageBoxW shows nothing. It disables its
// owner, runs its modal loop (so messages, timers and SendMessageW from other
// threads are handled meanwhile) and asks the hook once, at once: an answer
// (IDOK, IDYES, ...) ends the box; 0 keeps it open until
// PlatformAnswerMessageBox is called (from any thread).
// Without a hook, the environment variable VANTREL_TEST_MESSAGEBOX answers
// every box at once: a number, or a button name (OK, CANCEL, YES, NO, ABORT,
// RETRY, IGNORE, TRYAGAIN, CONTINUE); a button the box lacks gives its default
// button. The box is then written to standard error.
//
// Popup menus: with a hook set, TrackPopupMenu shows nothing and the hook
// answers the command chosen (0: none, the menu was dismissed), or
// kPopupMenuStaysOpen to leave it open until PlatformChoosePopupMenu. The
// environment variable VANTREL_TEST_POPUPMENU (a command id) answers when no
// hook is set.
#pragma once

#include "win32/user.h"

#include <functional>
#include <string>

namespace platform::user {

struct MessageBoxCall {
    HWND owner;
    std::wstring text;
    std::wstring caption;
    UINT type;
};
void PlatformSetMessageBoxHook(std::function<int(const MessageBoxCall&)> hook);
// Answers the innermost box that is waiting; false when none waits.
bool PlatformAnswerMessageBox(int answer);

constexpr UINT kPopupMenuStaysOpen = 0xFFFFFFFF;
struct PopupMenuCall {
    HMENU menu;
    UINT flags;
    POINT at;
    HWND owner;
};
void PlatformSetPopupMenuHook(std::function<UINT(const PopupMenuCall&)> hook);
bool PlatformChoosePopupMenu(UINT command);

} // namespace platform::user
