// Starting and stopping the window system.
#include "platform/user/dialog_private.h"
#include "platform/user/user_private.h"

#include "platform/qt/application.h"

namespace platform::user {

void StartWindowSystem(int& argc, char** argv)
{
    qt::CreateApplication(argc, argv);
    RecordQueueThread();
    RegisterDialogClass();
    RegisterSystemClasses();
}

} // namespace platform::user
