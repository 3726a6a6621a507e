// The modal loop message boxes, popup menus and dialogs run: the thread's
// messages are retrieved, translated and dispatched until the caller is done.
#include "platform/user/user_private.h"

namespace platform::user {

bool RunModalLoop(const std::function<bool()>& done)
{
    return RunModalLoop(done, nullptr);
}

bool RunModalLoop(const std::function<bool()>& done, const std::function<bool(MSG&)>& preTranslate)
{
    for (;;) {
        if (done())
            return true;
        MSG msg{};
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The loop that called us must see the quit too.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return false;
            }
            if (!preTranslate || !preTranslate(msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            if (done())
                return true;
        }
        if (done())
            return true;
        WaitForEvents();
    }
}

} // namespace platform::user
