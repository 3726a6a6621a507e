/*
 * Turns launcher settings into "name=value" text and back, and moves that text to and from a file.
 * Loading reads the whole file and hands it to the parser, which changes only the settings it
 * finds valid lines for, so the caller's values serve as defaults. Saving formats all three
 * settings, converts the text to UTF-8 and writes it through SafeFileWriter. One table of names
 * serves both directions, so what is saved can be read again.
 */
#include "tools/LauncherSettings.h"

#include "core/QBuffer.h"
#include "tools/SafeFileWriter.h"
#include "tools/TextFile.h"

#include <cwchar>

using quarn::core::QBuffer;
using quarn::core::QObArray;
using quarn::core::QString;

namespace tools {

namespace {

struct KindName {
    LauncherKind kind;
    const wchar_t* name;
};

// Searched by kind when saving and by name when parsing; a kind without a row here would be saved
// as "automatic".
const KindName kindNames[] = {
    {LauncherKind::Automatic, L"automatic"}, {LauncherKind::None, L"none"},
    {LauncherKind::Ccache, L"ccache"},       {LauncherKind::Distcc, L"distcc"},
    {LauncherKind::CcacheDistcc, L"ccache+distcc"}, {LauncherKind::Icecc, L"icecc"},
};

const int MostJobs = 1024;

// Stripping the carriage return as well lets files with CRLF line ends parse, since lines are
// split at the line feed alone.
QString Trimmed(const QString& text)
{
    const wchar_t* units = text;
    int first = 0;
    int last = text.GetLength();
    while (first < last && std::wcschr(L" \t\r", units[first]) != nullptr)
        ++first;
    while (last > first && std::wcschr(L" \t\r", units[last - 1]) != nullptr)
        --last;
    return text.Mid(first, last - first);
}

// Leaves jobs untouched on failure. Empty text needs its own check, as wcstol would give 0 with
// end at the terminator, which passes for a valid 0.
bool ParseJobs(const QString& text, int& jobs)
{
    if (text.GetLength() == 0)
        return false;
    wchar_t* end = nullptr;
    const long value = std::wcstol(text, &end, 10);
    // "8" passes; "8x" stops at the x, and "1025" is over the limit. A number too big for long
    // comes back as LONG_MAX and fails the same way.
    if (*end != 0 || value < 0 || value > MostJobs)
        return false;
    jobs = static_cast<int>(value);
    return true;
}

} // namespace

const LauncherKind LauncherKinds[] = {LauncherKind::Automatic, LauncherKind::None, LauncherKind::Ccache,
                                      LauncherKind::Distcc, LauncherKind::CcacheDistcc, LauncherKind::Icecc};
const int LauncherKindCount = sizeof(LauncherKinds) / sizeof(LauncherKinds[0]);

const wchar_t* LauncherKindName(LauncherKind kind)
{
    for (const KindName& entry : kindNames) {
        if (entry.kind == kind)
            return entry.name;
    }
    return L"automatic";
}

void ParseLauncherSettings(const QString& text, LauncherSettings& settings)
{
    const QObArray<QString> lines = text.Split(L'\n');
    for (size_t i = 0; i < lines.GetCount(); ++i) {
        const QString line = Trimmed(*lines[i]);
        const int equals = line.Find(L'=');
        // A line like "=4" has its sign at 0 and so no name.
        if (line.GetLength() == 0 || static_cast<const wchar_t*>(line)[0] == L'#' || equals <= 0)
            continue;
        const QString name = Trimmed(line.Left(equals));
        const QString value = Trimmed(line.Mid(equals + 1));
        if (name == L"launcher") {
            for (const KindName& entry : kindNames) {
                if (value == entry.name)
                    settings.kind = entry.kind;
            }
        } else if (name == L"distcc-hosts") {
            settings.distccHosts = value;
        } else if (name == L"jobs") {
            ParseJobs(value, settings.jobs);
        }
    }
}

QString FormatLauncherSettings(const LauncherSettings& settings)
{
    // The host list is one line: line breaks typed into it become blanks.
    QString hosts = settings.distccHosts;
    // Left in, a break would let the rest of the hosts be parsed as a line of its own, such as
    // "jobs=4".
    hosts.Replace(L'\r', L' ');
    hosts.Replace(L'\n', L' ');
    QString jobs;
    jobs.Format(L"%d", settings.jobs);
    return QString(L"# Vantrel build settings\nlauncher=") + LauncherKindName(settings.kind) + L"\ndistcc-hosts=" +
           Trimmed(hosts) + L"\njobs=" + jobs + L"\n";
}

bool LoadLauncherSettings(const QString& path, LauncherSettings& settings)
{
    QString text;
    if (!ReadTextFile(path, text))
        return false;
    ParseLauncherSettings(text, settings);
    return true;
}

bool SaveLauncherSettings(const QString& path, const LauncherSettings& settings)
{
    const QString text = FormatLauncherSettings(settings);
    // The first call only measures; with the length passed explicitly, no terminator is counted or
    // written.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return false;
    QBuffer bytes;
    for (int i = 0; i < size; ++i)
        bytes.Add(0);
    WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), reinterpret_cast<char*>(&bytes[0]), size, nullptr,
                        nullptr);
    SafeFileWriter out(path);
    if (!out.Open(0x1001, size))
        return false;
    const bool complete = out.File().Write(&bytes[0], static_cast<DWORD>(size)) == static_cast<DWORD>(size);
    return out.Commit(complete);
}

} // namespace tools
