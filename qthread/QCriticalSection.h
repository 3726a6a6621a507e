// A lock; a thread that holds it may take it again.
#pragma once

#include "qthread/QSyncObject.h"

namespace quarn::qthread {

class QCriticalSection : public QSyncObject {
public:
    QCriticalSection();
    ~QCriticalSection() override;

    // Both always succeed. Wait, with no handle, answers false.
    bool Lock() override;
    bool Unlock() override;

    CRITICAL_SECTION section;
};

} // namespace quarn::qthread
