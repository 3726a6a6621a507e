/*
 * Turns the logs of ccache, distcc and icecc into counts and lists in a LauncherTally, and the
 * tally into one line of text. Each reader splits its log into lines, picks out the wordings it
 * knows and adds to what the tally already holds, so several logs can go into the same one.
 * LauncherSummary only formats; the refused hosts and the warnings are left for the caller to
 * show.
 */
#include "tools/LauncherReport.h"

#include <cwchar>

using quarn::core::QObArray;
using quarn::core::QString;

namespace tools {

namespace {

bool StartsWith(const wchar_t* text, const wchar_t* prefix)
{
    return std::wcsncmp(text, prefix, std::wcslen(prefix)) == 0;
}

// A linear search, comparing the text exactly; the list owns the copy it is given.
void AddOnce(QObArray<QString>& list, const QString& text)
{
    for (size_t i = 0; i < list.GetCount(); ++i) {
        if (*list[i] == text)
            return;
    }
    list.Add(new QString(text));
}

// A host as distcc's list writes it, without its slots and options:
// "build1:3632/8,lzo" is "build1:3632".
QString HostName(const QString& spec)
{
    int end = 0;
    const wchar_t* units = spec;
    while (end < spec.GetLength() && units[end] != L'/' && units[end] != L',')
        ++end;
    return spec.Left(end);
}

bool IsLocalHost(const QString& host)
{
    // Expects a name already cut by HostName: "localhost/4" would not match, "localhost" does.
    return host == L"localhost";
}

// The text after the process tag distcc and icecc open each line with
// ("distcc[123] ", "ICECC[123] date: "); null for other lines.
const wchar_t* AfterTag(const QString& line, const wchar_t* tag)
{
    // The answer points into the line's own text, so the line must outlive it.
    const wchar_t* text = line;
    if (!StartsWith(text, tag))
        return nullptr;
    const wchar_t* close = std::wcschr(text, L']');
    if (close == nullptr || close[1] != L' ')
        return nullptr;
    return close + 2;
}

// The line without its carriage return.
QString LineAt(const QObArray<QString>& lines, size_t i)
{
    const QString& line = *lines[i];
    // Splitting at the line feed leaves the carriage return of a CRLF log at the end, where it
    // would spoil the exact comparisons. The length is tested first because an empty line has no
    // last character.
    return line.GetLength() > 0 && line.GetLastChar() == L'\r' ? line.Left(line.GetLength() - 1) : line;
}

} // namespace

void ReadCacheStats(const QString& log, LauncherTally& tally)
{
    const QObArray<QString> lines = log.Split(L'\n');
    // Counters belong to the compile whose "#" line came last.
    bool inCompile = false;
    bool hit = false;
    bool miss = false;
    // Settles the compile that just ended, adding at most one count; a hit wins over a miss, and a
    // compile with neither counter adds nothing. For "# a.cpp", "cache_miss", "# b.cpp",
    // "direct_cache_hit" the tally gains one miss and one hit. Counters before the first "#" line
    // are dropped, since inCompile is still false when they are settled.
    auto close = [&] {
        if (inCompile && hit)
            ++tally.fromCache;
        else if (inCompile && miss)
            ++tally.cacheMisses;
        hit = miss = false;
    };
    for (size_t i = 0; i < lines.GetCount(); ++i) {
        const QString line = LineAt(lines, i);
        if (StartsWith(line, L"# ")) {
            close();
            inCompile = true;
        } else if (line == L"direct_cache_hit" || line == L"preprocessed_cache_hit") {
            hit = true;
        } else if (line == L"cache_miss") {
            miss = true;
        }
    }
    // No "#" line follows the last compile, so it has to be settled here.
    close();
}

void ReadDistccLog(const QString& log, LauncherTally& tally)
{
    const QObArray<QString> lines = log.Split(L'\n');
    for (size_t i = 0; i < lines.GetCount(); ++i) {
        const QString line = LineAt(lines, i);
        const wchar_t* text = AfterTag(line, L"distcc[");
        if (text == nullptr)
            continue;
        // A run that only preprocesses (ccache's, behind which distcc
        // stands) names no source and compiles nothing.
        if (StartsWith(text, L"compile (null) on ")) {
            continue;
        } else if (StartsWith(text, L"compile ")) {
            // "compile a.cpp on build1:3632/8 completed ok": the last " on "
            // ends the source, which may itself hold " on ".
            const wchar_t* ending = L" completed ok";
            const size_t length = std::wcslen(text);
            const size_t endingLength = std::wcslen(ending);
            // The length test keeps the unsigned subtraction from wrapping round on a short line.
            // Compiles that ended in some other way are not counted.
            if (length <= endingLength || std::wcscmp(text + length - endingLength, ending) != 0)
                continue;
            const QString body(text, static_cast<int>(length - endingLength));
            const wchar_t* units = body;
            const wchar_t* on = nullptr;
            for (const wchar_t* p = std::wcsstr(units, L" on "); p != nullptr; p = std::wcsstr(p + 1, L" on "))
                on = p;
            if (on == nullptr)
                continue;
            // Skips the four characters of " on ": from "compile a on b.cpp on build1/8" the last
            // one leaves "build1/8", and the host is "build1".
            const QString host = HostName(QString(on + 4));
            if (IsLocalHost(host)) {
                ++tally.local;
            } else {
                ++tally.remote;
                AddOnce(tally.hosts, host);
            }
        } else if (StartsWith(text, L"Warning: failed to distribute ")) {
            // The last " to " is needed because "failed to distribute" holds one itself, and the
            // source's path may hold more.
            const wchar_t* to = nullptr;
            for (const wchar_t* p = std::wcsstr(text, L" to "); p != nullptr; p = std::wcsstr(p + 1, L" to "))
                to = p;
            const wchar_t* comma = to != nullptr ? std::wcsstr(to, L", running locally") : nullptr;
            // The 4 is the length of " to ". With the comma 10 characters after its start, the
            // name is 6 long, as in "build1".
            if (comma != nullptr)
                AddOnce(tally.refused, HostName(QString(to + 4, static_cast<int>(comma - to - 4))));
        } else if (StartsWith(text, L"Warning: ") || StartsWith(text, L"ERROR: ")) {
            // Refusals were named above; the connection errors behind them
            // say nothing more.
            if (std::wcsstr(text, L"connect to ") == nullptr)
                AddOnce(tally.warnings, QString(L"distcc: ") + text);
        }
    }
}

void ReadIceccLog(const QString& log, LauncherTally& tally)
{
    const QObArray<QString> lines = log.Split(L'\n');
    for (size_t i = 0; i < lines.GetCount(); ++i) {
        const QString line = LineAt(lines, i);
        const wchar_t* text = AfterTag(line, L"ICECC[");
        if (text == nullptr)
            continue;
        // After the tag comes the time ("2027-01-01 21:24:21: ").
        const wchar_t* message = std::wcsstr(text, L": ");
        // The colons inside the time have no space after them, so the first ": " is the one that
        // ends it. A line without one is searched whole.
        message = message != nullptr ? message + 2 : text;
        if (std::wcsstr(message, L"no local daemon") != nullptr)
            AddOnce(tally.warnings, L"icecc found no local iceccd; compiles ran here.");
    }
}

QString LauncherSummary(int compiled, bool cached, bool distributed, const LauncherTally& tally)
{
    QString text;
    text.Format(L"%d compiled", compiled);
    QString parts;
    // The first part is joined with a colon and later ones with commas, so with no parts the text
    // stays "5 compiled". With distcc, four remote compiles on one host and one local give "5
    // compiled: 4 on 1 host, 1 here".
    auto add = [&parts](const QString& part) {
        parts += parts.GetLength() > 0 ? L", " : L": ";
        parts += part;
    };
    QString part;
    if (cached) {
        part.Format(L"%d from cache", tally.fromCache);
        add(part);
    }
    if (distributed) {
        const int hosts = static_cast<int>(tally.hosts.GetCount());
        part.Format(L"%d on %d host%s", tally.remote, hosts, hosts == 1 ? L"" : L"s");
        add(part);
        if (tally.local > 0) {
            part.Format(L"%d here", tally.local);
            add(part);
        }
    }
    return text + parts;
}

} // namespace tools
