/*
 * Assigns settings by refilling each text list with strings of its own, finds the scope that
 * belongs to a configuration, and trims the blanks around values.
 */
#include "tools/ProjectSettings.h"

#include "tools/Config.h"

using quarn::core::QObArray;
using quarn::core::QString;

namespace tools {

// Indexed by scope, so the order must match the numbers that ScopeOf returns.
const wchar_t* const ScopeNames[ScopeCount] = {L"", L"Debug", L"Release"};

int ScopeOf(const Config& config)
{
    // Id 0 gives scope 1 (Debug) and id 1 gives scope 2 (Release). Callers must check for -1
    // before using the result as an index.
    return config.id == 0 ? 1 : config.id == 1 ? 2 : -1;
}

QString TrimBlanks(const QString& text)
{
    int start = 0;
    int end = text.GetLength();
    while (start < end && (text[start] == L' ' || text[start] == L'\t'))
        ++start;
    while (end > start && (text[end - 1] == L' ' || text[end - 1] == L'\t'))
        --end;
    // When the text is all blanks, start has reached end and the result is empty.
    return text.Mid(start, end - start);
}

void CopyTexts(QObArray<QString>& to, const QObArray<QString>& from)
{
    // Without this test, assigning a list to itself would clear it before anything was copied.
    if (&to == &from)
        return;
    to.RemoveAll();
    for (size_t i = 0; i < from.GetCount(); ++i)
        to.Add(new QString(*from[i]));
}

ScopedSettings& ScopedSettings::operator=(const ScopedSettings& other)
{
    CopyTexts(includeFolders, other.includeFolders);
    CopyTexts(defines, other.defines);
    CopyTexts(compilerFlags, other.compilerFlags);
    CopyTexts(linkerFlags, other.linkerFlags);
    CopyTexts(libraries, other.libraries);
    return *this;
}

bool ScopedSettings::IsEmpty() const
{
    return includeFolders.GetCount() == 0 && defines.GetCount() == 0 && compilerFlags.GetCount() == 0 &&
           linkerFlags.GetCount() == 0 && libraries.GetCount() == 0;
}

ProjectSettings& ProjectSettings::operator=(const ProjectSettings& other)
{
    kind = other.kind;
    cStandard = other.cStandard;
    cxxStandard = other.cxxStandard;
    for (int i = 0; i < ScopeCount; ++i)
        scopes[i] = other.scopes[i];
    CopyTexts(dependencies, other.dependencies);
    runFolder = other.runFolder;
    runArguments = other.runArguments;
    return *this;
}

} // namespace tools
