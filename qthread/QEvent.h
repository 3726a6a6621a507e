// An event object.
#pragma once

#include "qthread/QSyncObject.h"

namespace quarn::qthread {

class QEvent : public QSyncObject {};

} // namespace quarn::qthread
