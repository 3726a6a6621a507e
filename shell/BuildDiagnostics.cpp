#include "shell/BuildDiagnostics.h"

namespace vantrel {

using quarn::core::QString;

namespace {

// The builders' own lines: a source about to be compiled, and the program
// about to be linked.
constexpr std::string_view kCompiling = "> ";
constexpr std::string_view kLinking = "Build: ";

std::string_view WithoutLineEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

QString FromUtf8(std::string_view text)
{
    return QString(text.data(), (int)text.size(), CP_UTF8);
}

bool EndsWithPath(const QString& path, const QString& tail)
{
    const int length = path.GetLength();
    const int tailLength = tail.GetLength();
    if (tailLength == 0 || tailLength > length)
        return false;
    if (wcscmp((const wchar_t*)path + (length - tailLength), tail) != 0)
        return false;
    return tailLength == length || path[length - tailLength - 1] == PATH_SEP;
}

}  // namespace

void BuildDiagnostics::TakeLine(std::string_view line, LRESULT logPosition)
{
    line = WithoutLineEnd(line);
    if (line.starts_with(kCompiling)) {
        parser.Reset();
        StartUnit(FromUtf8(line.substr(kCompiling.size())), false);
        return;
    }
    if (line.starts_with(kLinking)) {
        parser.Reset();
        StartUnit(FromUtf8(line.substr(kLinking.size())), true);
        return;
    }
    tools::ParsedDiagnostic parsed;
    if (!parser.Take(line, parsed))
        return;
    const QString path = Resolve(parsed.path);
    if (path.GetLength() == 0)
        return;
    BuildDiagnostic diagnostic;
    diagnostic.id = nextId++;
    diagnostic.severity = parsed.severity;
    diagnostic.path = path;
    diagnostic.line = parsed.line;
    diagnostic.column = parsed.column;
    diagnostic.message = std::move(parsed.message);
    diagnostic.fromLinker = parsed.linker;
    if (parsed.linker)
        diagnostic.unit = unitIsLink ? unit : QString();
    else
        // Before any builder's line: the file itself stands for its compile.
        diagnostic.unit = unit.GetLength() > 0 && !unitIsLink ? unit : path;
    diagnostic.logPosition = logPosition;
    entries.push_back(std::move(diagnostic));
    changed = true;
}

// A new compile of a source drops what its last one reported, and what was
// reported in the source itself by whatever compile; a new link of a
// program drops what its last link reported.
void BuildDiagnostics::StartUnit(const QString& started, bool link)
{
    unit = started;
    unitIsLink = link;
    lastPrinted.clear();
    if (!link)
        compiled.push_back(started);
    size_t kept = 0;
    for (BuildDiagnostic& entry : entries) {
        const bool dropped = link ? entry.fromLinker && entry.unit == started
                                  : !entry.fromLinker && (entry.unit == started || entry.path == started);
        if (dropped) {
            changed = true;
            continue;
        }
        Keep(entry, kept);
    }
    entries.resize(kept);
}

// Moves the entry down to the next place kept, unless it is there already.
void BuildDiagnostics::Keep(BuildDiagnostic& entry, size_t& kept)
{
    if (&entries[kept] != &entry)
        entries[kept] = std::move(entry);
    ++kept;
}

void BuildDiagnostics::LogCleared()
{
    parser.Reset();
    unit = QString();
    unitIsLink = false;
    compiled.clear();
    lastPrinted.clear();
    visited = 0;
    size_t kept = 0;
    for (BuildDiagnostic& entry : entries) {
        // A link's messages hold only until the next build: it may not get
        // as far as linking again.
        if (entry.fromLinker) {
            changed = true;
            continue;
        }
        entry.logPosition = -1;
        Keep(entry, kept);
    }
    entries.resize(kept);
}

bool BuildDiagnostics::TakeChanged()
{
    const bool was = changed;
    changed = false;
    return was;
}

// Relative paths are relative to the tools' working folder, which is the
// IDE's own; a linker may also name a source by its file name alone.
QString BuildDiagnostics::Resolve(const std::string& printed)
{
    if (printed == lastPrinted)
        return lastResolved;
    QString given = FromUtf8(printed);
    QString found;
    wchar_t full[MAX_PATH * 4];
    const DWORD length = GetFullPathNameW(given, MAX_PATH * 4, full, nullptr);
    if (length > 0 && length < MAX_PATH * 4 && PathFileExistsW(full)) {
        found = QString(full, (int)length);
    } else {
        given.Replace(L'\\', PATH_SEP);
        for (const QString& source : compiled) {
            if (EndsWithPath(source, given)) {
                found = source;
                break;
            }
        }
    }
    lastPrinted = printed;
    lastResolved = found;
    return found;
}

const BuildDiagnostic* BuildDiagnostics::Find(int id) const
{
    for (const BuildDiagnostic& entry : entries) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

const BuildDiagnostic* BuildDiagnostics::AtLogPosition(LRESULT position) const
{
    if (position < 0)
        return nullptr;
    for (const BuildDiagnostic& entry : entries) {
        if (entry.logPosition == position)
            return &entry;
    }
    return nullptr;
}

std::vector<editor::DiagnosticMark> BuildDiagnostics::MarksOf(const QString& path, size_t most) const
{
    std::vector<editor::DiagnosticMark> marks;
    for (const BuildDiagnostic& entry : entries) {
        if (marks.size() >= most)
            break;
        if (entry.path == path)
            marks.push_back({entry.id, entry.severity, entry.line, entry.column, entry.message});
    }
    return marks;
}

void BuildDiagnostics::KeepLines(const std::vector<editor::DiagnosticMark>& marks)
{
    for (const editor::DiagnosticMark& mark : marks) {
        for (BuildDiagnostic& entry : entries) {
            if (entry.id == mark.id)
                entry.line = mark.line;
        }
    }
}

void BuildDiagnostics::Visit(int id)
{
    visited = id;
}

const BuildDiagnostic* BuildDiagnostics::Next()
{
    return Step(1);
}

const BuildDiagnostic* BuildDiagnostics::Previous()
{
    return Step(-1);
}

const BuildDiagnostic* BuildDiagnostics::Step(int by)
{
    if (entries.empty())
        return nullptr;
    const int count = (int)entries.size();
    int at = -1;
    for (int i = 0; i < count; ++i) {
        if (entries[i].id == visited)
            at = i;
    }
    // Nothing visited yet (or it went): the first, or the last going back.
    if (at < 0)
        at = by > 0 ? 0 : count - 1;
    else
        at = (at + by + count) % count;
    visited = entries[at].id;
    return &entries[at];
}

}  // namespace vantrel
