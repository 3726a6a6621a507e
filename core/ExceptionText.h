// The text to show the user for the exception being handled.
#pragma once

#include "core/QString.h"

namespace quarn::core {

// A QError's own message; for anything else "Unexpected error in
// <operation>: <what>" (a standard exception's what()), or "Unexpected error
// in <operation>." when the exception has no text. Meant for catch (...)
// blocks; outside one it gives the last form.
QString CurrentExceptionText(const wchar_t* operation);

} // namespace quarn::core
