// The one conversion between the layer's text (UTF-16 units held in WCHAR,
// 32 bits each here) and Qt's strings. Platform-private: includes Qt.
#pragma once

#include "win32/types.h"

#include <QString>
#include <string>

namespace platform::qt {

// count -1: the text is zero-terminated. A null text gives an empty string.
inline QString ToQString(const WCHAR* text, int count = -1)
{
    if (text == nullptr)
        return QString();
    if (count < 0) {
        count = 0;
        while (text[count] != 0)
            ++count;
    }
    QString result(count, Qt::Uninitialized);
    QChar* out = result.data();
    for (int i = 0; i < count; ++i)
        out[i] = QChar(static_cast<char16_t>(text[i]));
    return result;
}

inline QString ToQString(const std::wstring& text)
{
    return ToQString(text.data(), static_cast<int>(text.size()));
}

inline std::wstring FromQString(const QString& text)
{
    std::wstring result(static_cast<size_t>(text.size()), L'\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        result[static_cast<size_t>(i)] = static_cast<WCHAR>(text[i].unicode());
    return result;
}

} // namespace platform::qt
