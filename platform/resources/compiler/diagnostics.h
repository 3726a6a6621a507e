// Where a piece of script text came from, and the errors found in it.
#pragma once

#include <string>
#include <vector>

namespace rc {

struct Location {
    std::string file;
    int line = 0;
};

struct Diagnostic {
    Location where;
    std::string message;

    // "file:line: message", the form editors and build logs understand.
    std::string Text() const;
};

// Thrown by the statement readers; the parser records it and carries on
// with the next statement.
struct SyntaxError {
    Location where;
    std::string message;
};

class Diagnostics {
public:
    void Error(const Location& where, std::string message);
    const std::vector<Diagnostic>& List() const { return list_; }
    bool Empty() const { return list_.empty(); }

private:
    std::vector<Diagnostic> list_;
};

} // namespace rc
