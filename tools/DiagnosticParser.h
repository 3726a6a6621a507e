// Reads the compiler's and the linker's messages out of a build log, one
// line at a time: clang's "file:line:column: severity: text", lld's
// "ld.lld: error: text" with the places on the ">>> referenced by" lines
// after it, and GNU ld's "file:line: undefined reference to ..." lines.
#pragma once

#include <string>
#include <string_view>

namespace tools {

enum class DiagnosticSeverity { Error, Warning, Note };

struct ParsedDiagnostic {
    DiagnosticSeverity severity = DiagnosticSeverity::Error;
    // As the tool wrote it: absolute, or relative to the tool's working
    // folder. UTF-8, like the log.
    std::string path;
    // 1-based.
    int line = 0;
    // 1-based, in bytes; 0 when the tool gave none (the linkers).
    int column = 0;
    std::string message;
    // Reported by a linker rather than a compiler.
    bool linker = false;
};

class DiagnosticParser {
public:
    // One line of the log, without or with its line end. True when it names
    // a place in a source file.
    bool Take(std::string_view line, ParsedDiagnostic& diagnostic);
    // Forgets the linker message whose places may still follow.
    void Reset();

private:
    bool TakeLinkerPlace(std::string_view place, ParsedDiagnostic& diagnostic) const;

    // A message without a place ("ld.lld: error: undefined symbol: f()"),
    // for the ">>> " lines that may follow it.
    bool pending = false;
    DiagnosticSeverity pendingSeverity = DiagnosticSeverity::Error;
    std::string pendingMessage;
};

}  // namespace tools
