/*
 * Decides whether a path may go into a command and produces the quoted text for it.
 * CheckCommandPath belongs before QuotePlain, which escapes nothing; CheckArgumentPath belongs
 * before QuoteArgument, which escapes quotes and backslashes itself. DebuggerPathText tests and
 * quotes in one call, and leaves the logging of a refusal to its caller.
 */
#include "tools/CommandText.h"

#include "tools/BuildLog.h"

#include <cwchar>

using quarn::core::QString;

namespace tools {

namespace {

bool IsControl(wchar_t ch)
{
    return ch < 0x20 || ch == 0x7f;
}

} // namespace

bool IsCommandSafePath(const QString& path)
{
    const wchar_t* text = path;
    const int length = path.GetLength();
    for (int i = 0; i < length; ++i) {
        if (text[i] == L'"' || IsControl(text[i]))
            return false;
    }
    // An empty path passes; the length test also keeps the index from going below 0.
    return length == 0 || text[length - 1] != L'\\';
}

bool CheckCommandPath(const QString& path, const wchar_t* extraRefused)
{
    bool safe = IsCommandSafePath(path);
    if (safe && extraRefused != nullptr) {
        const wchar_t* text = path;
        // An embedded null counts as a control character and was refused above, so this search
        // sees the whole path.
        safe = std::wcspbrk(text, extraRefused) == nullptr;
    }
    if (!safe)
        LogLine(QString(L"Refused: a character of this path would change the command: ") + path);
    return safe;
}

bool CheckArgumentPath(const QString& path)
{
    const wchar_t* text = path;
    const int length = path.GetLength();
    for (int i = 0; i < length; ++i) {
        if (IsControl(text[i])) {
            LogLine(QString(L"Refused: a character of this path would change the command: ") + path);
            return false;
        }
    }
    return true;
}

QString QuotePlain(const QString& path)
{
    return QString(L"\"") + path + L"\"";
}

QString QuoteArgument(const QString& argument)
{
    QString quoted(L"\"");
    const wchar_t* text = argument;
    const int length = argument.GetLength();
    int backslashes = 0;
    for (int i = 0; i < length; ++i) {
        const wchar_t ch = text[i];
        if (ch == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count only before a quote: double them there.
        const int copies = ch == L'"' ? 2 * backslashes + 1 : backslashes;
        // For a\"b the single backslash gives three copies, so the output is a\\\"b, which splits
        // back into one backslash and a quote.
        for (int k = 0; k < copies; ++k)
            quoted += L'\\';
        backslashes = 0;
        quoted += ch;
    }
    for (int k = 0; k < 2 * backslashes; ++k)
        quoted += L'\\';
    quoted += L'"';
    return quoted;
}

bool DebuggerPathText(const QString& path, QString& text)
{
    // The reader evaluates backquoted expressions anywhere on the line.
    const wchar_t* units = path;
    const int length = path.GetLength();
    bool plain = true;
    for (int i = 0; i < length; ++i) {
        const wchar_t ch = units[i];
        // A refusal leaves the caller's text untouched.
        if (ch == L'`' || IsControl(ch))
            return false;
        if (ch == L' ' || ch == L'\'' || ch == L'"')
            plain = false;
        // Outside quotes a backslash escapes these; elsewhere it stays.
        if (ch == L'\\' && (i + 1 == length || std::wcschr(L" \\'", units[i + 1]) != nullptr))
            plain = false;
    }
    if (plain) {
        text = path;
        return true;
    }
    // Single quotes need no escapes, but a single quote inside the path would close them early.
    if (std::wcschr(units, L'\'') == nullptr) {
        text = QString(L"'") + path + L"'";
        return true;
    }
    // Between double quotes only the backslash and the double quote are
    // special; each is escaped with a backslash.
    text = L"\"";
    // For example, it's\a becomes "it's\\a".
    for (int i = 0; i < length; ++i) {
        if (units[i] == L'\\' || units[i] == L'"')
            text += L'\\';
        text += units[i];
    }
    text += L'"';
    return true;
}

} // namespace tools
