// An unnamed manual-reset event. Its owner signals it with SetEvent on
// handle; nothing resets it.
#pragma once

#include "qthread/QEvent.h"

namespace quarn::qthread {

class QManualEvent : public QEvent {
public:
    explicit QManualEvent(bool initiallySet);

    // An event is not a lock: both do nothing and answer false.
    bool Lock() override;
    bool Unlock() override;
};

} // namespace quarn::qthread
