// Starting and stopping the window system.
#include "platform/user/user_private.h"

#include "platform/ole/ole_private.h"
#include "platform/qt/application.h"
#include "platform/shell/app_identity.h"
#include "platform/shell/drop_files.h"

#include <mutex>

namespace platform::user {

void StartWindowSystem(int& argc, char** argv)
{
    static std::once_flag once;
    std::call_once(once, [&] {
        ole::PrepareBrowserEngine();
        qt::CreateApplication(argc, argv);
        // The program sets its identity through the shell; the backend names
        // the program to the desktop with it.
        PlatformWatchAppIdentity(qt::SetAppIdentity);
        RecordQueueThread();
        RegisterSystemClasses();
        platform::shell::StartDropFiles();
    });
}

} // namespace platform::user
