// The message loop: the application object's window half.
#include "qapp/QApp.h"

#include "core/ExceptionText.h"

namespace quarn::qapp {

using quarn::core::CurrentExceptionText;
using quarn::core::QString;

int QApp::Run()
{
    try {
        if (!InitInstance()) {
            PostQuitMessage(-1);
            return -1;
        }
        MSG msg;
        // GetMessageW answers -1 on failure; that ends the loop like WM_QUIT.
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (!PreTranslateMessage(&msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        ExitInstance();
    } catch (...) {
        const QString text = CurrentExceptionText(L"the message loop");
        MessageBoxW(GetActiveWindow(), text, L"Error", MB_ICONERROR);
    }
    return 0;
}

} // namespace quarn::qapp
