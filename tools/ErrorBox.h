// The error box of the parts that have no windows of their own (the new
// project's files, the settings writer): the message with the caption
// "Error" and the error icon, owned by the active window. The window half
// installs the handler that shows it; until then the text goes to the
// standard error stream.
#pragma once

#include "core/QString.h"

namespace tools {

using ErrorBoxHandler = void (*)(const quarn::core::QString& message);

void ShowErrorBox(const quarn::core::QString& message);
// Answers the handler it replaces; null restores the standard error stream.
ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler);

} // namespace tools
