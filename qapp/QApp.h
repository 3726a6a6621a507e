// The application object's base: the module instance and the message loop.
#pragma once

#include <win32.h>

namespace quarn::qapp {

class QApp
{
public:
    QApp();
    virtual ~QApp();

    // Start-up before the loop; false ends the program at once.
    virtual bool InitInstance();
    // Shut-down after the loop.
    virtual void ExitInstance();
    // A look at every message first; true means it was consumed.
    virtual bool PreTranslateMessage(MSG* msg);

    // Runs the loop until WM_QUIT and answers 0; -1 when InitInstance fails.
    // Defined with the window half (QAppLoop.cpp, vantrel_qapp_loop).
    int Run();

    HINSTANCE instance;
};

} // namespace quarn::qapp
