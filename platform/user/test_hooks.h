// Hooks that let tests answer the layer's modal user interface without a
// person. Platform-private; plain C++.
//
// Message boxes: with a hook set, MessageBoxW shows nothing. It disables its
// owner, runs its modal loop (so messages, timers and SendMessageW from other
// threads are handled meanwhile) and asks the hook once, at once: an answer
// (IDOK, IDYES, ...) ends the box; 0 keeps it open until
// PlatformAnswerMessageBox is called (from any thread).
//
// Popup menus: with a hook set, TrackPopupMenu shows nothing and the hook
// answers the command chosen (0: none, the menu was dismissed), or
// kPopupMenuStaysOpen to leave it open until PlatformChoosePopupMenu.
//
// Without a hook the real box or menu shows. Scripted runs of a test build
// set these hooks from environment variables (platform/scripted).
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
// The answer a box of the type gives for the wanted button: that button when
// the box has it, else its default button.
int PlatformMessageBoxButton(UINT type, int wanted);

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
