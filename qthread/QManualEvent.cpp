#include "qthread/QManualEvent.h"

namespace quarn::qthread {

QManualEvent::QManualEvent(bool initiallySet)
{
    handle = CreateEventW(nullptr, TRUE, initiallySet ? TRUE : FALSE, nullptr);
}

bool QManualEvent::Lock()
{
    return false;
}

bool QManualEvent::Unlock()
{
    return false;
}

} // namespace quarn::qthread
