/*
 * Carries the recent solutions to the start page and reads back which one was clicked.
 * RecentFragment joins the encoded paths in list order, and RecentLinkIndex takes the number out
 * of the link's text, so it fits the list only while that order is unchanged.
 */
#include "shell/StartPageRecent.h"

#include <cwchar>

namespace vantrel {

using quarn::core::QString;

namespace {

bool Unreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

// Works on UTF-8 bytes, so "&", "#" and "%" inside a path become %26, %23 and %25 and can't pass
// for separators.
QString Encoded(const QString& path)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, path, path.GetLength(), nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return QString();
    char* bytes = new char[size];
    WideCharToMultiByte(CP_UTF8, 0, path, path.GetLength(), bytes, size, nullptr, nullptr);
    static const wchar_t kHex[] = L"0123456789ABCDEF";
    QString text;
    for (int i = 0; i < size; ++i) {
        // Unsigned, because a negative char would give a negative index into kHex; 0xC3 gives 12
        // and 3, so "%C3".
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (Unreserved(c)) {
            const wchar_t unit[2] = {static_cast<wchar_t>(c), 0};
            text += unit;
        } else {
            const wchar_t escaped[4] = {L'%', kHex[c >> 4], kHex[c & 15], 0};
            text += escaped;
        }
    }
    delete[] bytes;
    return text;
}

} // namespace

QString RecentFragment(const RecentList& solutions)
{
    QString fragment;
    for (int i = 0; i < solutions.GetCount(); ++i)
        fragment += QString(i == 0 ? L"#" : L"&") + Encoded(solutions.At(i));
    return fragment;
}

int RecentLinkIndex(const wchar_t* link)
{
    if (std::wcsncmp(link, L"Recent(", 7) != 0)
        return -1;
    const wchar_t digit = link[7];
    // Checked from left to right, so a short text stops at its terminator before the next unit is
    // read. "Recent(10)" answers -1.
    if (digit < L'0' || digit > L'9' || link[8] != L')' || link[9] != 0)
        return -1;
    return digit - L'0';
}

} // namespace vantrel
