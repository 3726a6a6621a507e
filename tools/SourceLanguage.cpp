#include "tools/SourceLanguage.h"

#include "files/QPathStr.h"

#include <cwchar>

using quarn::core::QString;
using quarn::files::QPathStr;

namespace tools {

namespace {

const wchar_t* const CxxExtensions[] = {L".cpp", L".cc", L".cxx", L".c++", L".cp", L".ixx", L".cppm"};

bool IsBlank(wchar_t ch)
{
    return ch == L' ' || ch == L'\t';
}

// The argument as the command-line rules give it, near enough to read an
// option's name and value: quotes dropped.
QString Unquoted(const wchar_t* start, const wchar_t* end)
{
    QString text;
    for (const wchar_t* p = start; p < end; ++p) {
        if (*p != L'"')
            text += *p;
    }
    return text;
}

// The language an argument's -std= is for, or Other when it is none.
SourceLanguage StandardLanguage(const QString& argument)
{
    const wchar_t* text = argument;
    const wchar_t* value = nullptr;
    if (std::wcsncmp(text, L"-std=", 5) == 0)
        value = text + 5;
    else if (std::wcsncmp(text, L"--std=", 6) == 0)
        value = text + 6;
    if (value == nullptr)
        return SourceLanguage::Other;
    return std::wcsstr(value, L"++") != nullptr ? SourceLanguage::Cxx : SourceLanguage::C;
}

} // namespace

SourceLanguage LanguageOf(const QString& sourcePath)
{
    QString drive, folder, name, extension;
    QPathStr(sourcePath).SplitPath(drive, folder, name, extension);
    if (extension == L".c")
        return SourceLanguage::C;
    if (extension == L".C")
        return SourceLanguage::Cxx;
    for (const wchar_t* cxx : CxxExtensions) {
        if (extension.CompareNoCase(cxx) == 0)
            return SourceLanguage::Cxx;
    }
    return SourceLanguage::Other;
}

QString FlagsForLanguage(const QString& flags, SourceLanguage language)
{
    if (language == SourceLanguage::Other || std::wcsstr(flags, L"std=") == nullptr)
        return flags;
    const wchar_t* text = flags;
    QString kept;
    const wchar_t* p = text;
    while (*p != 0) {
        if (IsBlank(*p)) {
            kept += *p++;
            continue;
        }
        // One argument: up to a blank outside quotes; a backslash before a
        // quote escapes it.
        const wchar_t* start = p;
        bool quoted = false;
        while (*p != 0 && (quoted || !IsBlank(*p))) {
            if (*p == L'\\' && p[1] == L'"')
                ++p;
            else if (*p == L'"')
                quoted = !quoted;
            ++p;
        }
        const SourceLanguage meant = StandardLanguage(Unquoted(start, p));
        if (meant != SourceLanguage::Other && meant != language)
            continue;
        kept += QString(start, static_cast<int>(p - start));
    }
    return kept;
}

} // namespace tools
