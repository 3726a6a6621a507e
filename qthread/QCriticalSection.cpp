#include "qthread/QCriticalSection.h"

namespace quarn::qthread {

QCriticalSection::QCriticalSection()
{
    InitializeCriticalSection(&section);
}

QCriticalSection::~QCriticalSection()
{
    DeleteCriticalSection(&section);
}

bool QCriticalSection::Lock()
{
    EnterCriticalSection(&section);
    return true;
}

bool QCriticalSection::Unlock()
{
    LeaveCriticalSection(&section);
    return true;
}

} // namespace quarn::qthread
