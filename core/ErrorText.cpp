#include "core/ErrorText.h"

namespace quarn::core {

QString GetErrorText(DWORD error)
{
    const DWORD number = error == 0 ? GetLastError() : error;
    LPWSTR text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr,
                                        number, LANG_USER_DEFAULT, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    if (length > 0 && text != nullptr) {
        QString result(text, static_cast<int>(length));
        LocalFree(text);
        return result;
    }
    if (text != nullptr)
        LocalFree(text);
    // The number shown is the one asked about, not the error of the failed
    // look-up; "%ld" takes a 32-bit number, as on Windows.
    QString result;
    result.Format(L"Error %ld occured.", static_cast<LONG>(number));
    return result;
}

} // namespace quarn::core
