#include "compiler/diagnostics.h"

namespace rc {

std::string Diagnostic::Text() const
{
    // Errors about a whole file (it cannot be read) have no line.
    if (where.line <= 0)
        return where.file + ": " + message;
    return where.file + ":" + std::to_string(where.line) + ": " + message;
}

void Diagnostics::Error(const Location& where, std::string message)
{
    list_.push_back({where, std::move(message)});
}

} // namespace rc
