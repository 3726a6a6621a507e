/*
 * Rethrows the exception being handled inside a local try block, so that typed catch clauses can
 * pick its text.
 */
#include "core/ExceptionText.h"

#include "core/QError.h"

#include <exception>

namespace quarn::core {

namespace {

QString Unexpected(const wchar_t* operation)
{
    return QString(L"Unexpected error in ") + operation;
}

} // namespace

QString CurrentExceptionText(const wchar_t* operation)
{
    const std::exception_ptr current = std::current_exception();
    // std::rethrow_exception must not be given a null pointer, so this test has to come before the
    // try.
    if (current == nullptr)
        return Unexpected(operation) + L".";
    try {
        std::rethrow_exception(current);
    } catch (const QError& error) {
        // A QError with an empty message falls through to the last return, so the text is never
        // blank.
        if (error.message.GetLength() > 0)
            return error.message;
    } catch (const std::exception& error) {
        const char* what = error.what();
        if (what != nullptr && what[0] != 0)
            return Unexpected(operation) + L": " + QString(what, -1, CP_ACP);
    } catch (...) {
    }
    return Unexpected(operation) + L".";
}

} // namespace quarn::core
