// A scratch byte area: Reserve the room, then use data.
#pragma once

#include "core/QArray.h"

namespace quarn::core {

class QBuffer : public QArray<unsigned char> {};

} // namespace quarn::core
