// The message loop: the application object's window half.
#include "qapp/QApp.h"

#include "core/ErrorText.h"
#include "core/QError.h"

namespace quarn::qapp {

using quarn::core::GetErrorText;
using quarn::core::QError;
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
    } catch (QError& error) {
        MessageBoxW(GetActiveWindow(), error.message, L"Error", MB_ICONERROR);
    } catch (...) {
        const QString text = GetErrorText(0);
        MessageBoxW(GetActiveWindow(), text, L"Error", MB_ICONERROR);
    }
    return 0;
}

} // namespace quarn::qapp
