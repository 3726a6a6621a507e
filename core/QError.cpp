/*
 * Builds the error object; its message is a QString, so copying an error shares the text's buffer.
 */
#include "core/QError.h"

namespace quarn::core {

QError::QError(const wchar_t* message, int code) : message(message), code(code) {}

QError::QError(const char* message, int code) : message(message, -1, CP_ACP), code(code) {}

QError::QError(const QError& other) : message(other.message), code(other.code) {}

} // namespace quarn::core
