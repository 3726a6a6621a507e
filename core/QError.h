// The exception thrown, by value, for failures the user must see.
#pragma once

#include "core/QString.h"

namespace quarn::core {

class QError {
public:
    QError(const wchar_t* message, int code = 0);
    // The text is converted from the ANSI code page.
    QError(const char* message, int code = 0);
    QError(const QError& other);

    QString message;
    // 0 in every error the program raises.
    int code;
};

} // namespace quarn::core
