// Starting and stopping the window system.
#include "platform/user/user_private.h"

#include "platform/qt/application.h"

namespace platform::user {

void StartWindowSystem(int& argc, char** argv)
{
    qt::CreateApplication(argc, argv);
    RecordQueueThread();
    RegisterSystemClasses();
}

} // namespace platform::user
