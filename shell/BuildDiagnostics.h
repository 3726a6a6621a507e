// The diagnostics of the last build, read from the build log's lines as
// they arrive in the Output panel: kept per compiled source (a source's are
// dropped when it is compiled again, so an up-to-date file keeps its
// warnings) and per linked program (dropped when it is linked again or a
// new build starts). Walked in the order the tools reported them.
#pragma once

#include "core/QString.h"
#include "editor/DiagnosticMarks.h"
#include "tools/DiagnosticParser.h"

#include <win32.h>

#include <string>
#include <string_view>
#include <cstdint>
#include <vector>

namespace vantrel {

struct BuildDiagnostic {
    int id = 0;
    tools::DiagnosticSeverity severity = tools::DiagnosticSeverity::Error;
    // Full path of an existing file.
    quarn::core::QString path;
    // 1-based: where reported, or where an editor's edits had moved it when
    // the editor closed.
    int line = 0;
    // 1-based in bytes; 0 when not given.
    int column = 0;
    std::string message;
    // The source whose compile reported it, or the program whose link did.
    quarn::core::QString unit;
    bool fromLinker = false;
    // Where its line starts in the build log; -1 once the log was cleared.
    LRESULT logPosition = -1;
};

class BuildDiagnostics {
public:
    // One whole line of the log, with or without its line end, and where it
    // starts in the log.
    void TakeLine(std::string_view line, LRESULT logPosition);
    // The log was emptied: a new build starts.
    void LogCleared();
    // True once after diagnostics came or went.
    bool TakeChanged();

    const std::vector<BuildDiagnostic>& Entries() const { return entries; }
    const BuildDiagnostic* Find(int id) const;
    // The one whose log line starts there, or null.
    const BuildDiagnostic* AtLogPosition(LRESULT position) const;
    // The marks an editor of that file shows.
    std::vector<editor::DiagnosticMark> MarksOf(const quarn::core::QString& path, size_t most = SIZE_MAX) const;
    // An editor of the file closes: its marks' lines as edits left them.
    void KeepLines(const std::vector<editor::DiagnosticMark>& marks);

    // The one after (before) the one visited last, round the end; null when
    // there are none.
    const BuildDiagnostic* Next();
    const BuildDiagnostic* Previous();
    // Makes this one the one visited last.
    void Visit(int id);

private:
    const BuildDiagnostic* Step(int by);
    void StartUnit(const quarn::core::QString& unit, bool link);
    void Keep(BuildDiagnostic& entry, size_t& kept);
    // The printed path as a full path of an existing file; empty when none.
    quarn::core::QString Resolve(const std::string& printed);

    tools::DiagnosticParser parser;
    std::vector<BuildDiagnostic> entries;
    quarn::core::QString unit;
    bool unitIsLink = false;
    // The sources compiled since the log was cleared, for linker places
    // named by their file name alone.
    std::vector<quarn::core::QString> compiled;
    std::string lastPrinted;
    quarn::core::QString lastResolved;
    int nextId = 1;
    int visited = 0;
    bool changed = false;
};

}  // namespace vantrel
