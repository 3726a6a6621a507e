// What the language server tells about the code, as plain records. Texts
// are UTF-8, as in the editor; columns count UTF-8 bytes (the client asks
// the server for byte offsets), lines start at 0.
#pragma once

#include "core/QString.h"

#include <string>
#include <vector>

namespace tools::lsp {

struct Position {
    int line = 0;
    int column = 0;
};

struct Range {
    Position start;
    Position end;
};

// The server's severities.
enum class Severity { Error = 1, Warning = 2, Information = 3, Hint = 4 };

struct Diagnostic {
    Range range;
    Severity severity = Severity::Error;
    std::string message;
};

struct CompletionItem {
    // What the list shows: the name with its parameters for a function.
    std::string label;
    // What goes into the text in place of the word being typed.
    std::string insertText;
    // The type or the return type.
    std::string detail;
    // The server's item kind (2 method, 3 function, 4 constructor ...).
    int kind = 0;
    // The server's ranking: items sort by this text.
    std::string sortText;
    // The part of the line the insert replaces, when the server says.
    bool hasReplace = false;
    Range replace;
};

struct Location {
    quarn::core::QString path;
    Range range;
};

struct Symbol {
    std::string name;
    std::string detail;
    int kind = 0;
    // Where its name stands.
    Position at;
    // How deep it is nested in other symbols (a method in a class: 1).
    int depth = 0;
};

enum class RequestKind { Completion, Definition, Declaration, References, Hover, Symbols };

// What reaches the listener: the answer to a request, the diagnostics of
// a file, or a notice for the log.
struct Answer {
    enum Kind { Diagnostics, Completion, Locations, Hover, Symbols, Notice };
    Kind kind = Notice;
    // The request answered; 0 for diagnostics and notices.
    int requestId = 0;
    RequestKind request = RequestKind::Completion;
    quarn::core::QString path;
    // Diagnostics: the version of the text they are about.
    int version = 0;
    // The request failed or the server ended before answering.
    bool failed = false;
    std::vector<Diagnostic> diagnostics;
    std::vector<CompletionItem> completions;
    std::vector<Location> locations;
    std::vector<Symbol> symbols;
    // Hover: the type and the comment; notice: its line.
    std::string text;
};

// Gets the answers on the client's thread and owns each one it is given.
class IListener {
public:
    virtual ~IListener() = default;
    virtual void OnAnswer(Answer* answer) = 0;
};

} // namespace tools::lsp
