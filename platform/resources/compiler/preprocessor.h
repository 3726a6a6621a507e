// The C preprocessor subset resource scripts use: #define (object-like
// macros), #undef, #include of scripts and headers (of a header only the
// directives count), #if/#ifdef/#ifndef/#elif/#else/#endif, #error,
// #pragma once (other pragmas are ignored). RC_INVOKED is predefined. The
// result is the token list the statement parser reads, macros replaced.
//
// Headers are C and C++ headers shared with the program's code: in them an
// angled #include that is not on the include path (a standard header) is
// skipped, and a macro whose body is not script text is kept as one that
// cannot be used, reported only where a script uses it.
//
// <windows.h> and the other Windows names a script includes stand for our
// own win32.h, found on the include path.
#pragma once

#include "compiler/lexer.h"
#include "compiler/token.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace rc {

class Preprocessor {
public:
    Preprocessor(Diagnostics& diagnostics, std::vector<std::string> includeDirs);

    std::vector<Token> RunFile(const std::string& path);
    // Text as if read from the file named path (for messages and for
    // finding files next to it).
    std::vector<Token> RunText(const std::string& text, const std::string& path);

    // Every file read, the script first: the build reruns the compiler when
    // one of them changes.
    const std::vector<std::string>& Dependencies() const { return dependencies_; }

private:
    struct Macro {
        std::vector<Token> body;
        bool functionLike = false;
        // Set when the body is not script text: why, for the message given
        // when a script uses the macro.
        std::string problem;
        Location where;
    };
    struct Condition {
        bool active;       // this branch's lines count
        bool taken;        // some branch of the group was active
        bool sawElse;
        bool parentActive;
        Location where;
    };

    void Process(const std::string& text, const std::string& path, int depth, LexMode mode);
    void Directive(const Token& t, const std::string& path, int depth, LexMode mode);
    void Define(const Token& t, LexMode mode);
    void Include(const Token& t, const std::string& path, int depth, LexMode mode);
    bool Evaluate(const Token& t);
    std::string FindInclude(const std::string& name, bool quoted, const std::string& from) const;
    void ReportUnusable(const std::string& name, const Macro& macro, const std::vector<std::string>& expanding,
                        const Location& use);
    // Emits tokens[i], macros replaced, and answers the index of the next
    // token to emit.
    size_t Emit(const std::vector<Token>& tokens, size_t i, std::vector<std::string>& expanding,
                const Location& use, bool lineStart, std::vector<Token>& out);
    bool Active() const;

    Diagnostics& diagnostics_;
    std::vector<std::string> includeDirs_;
    std::map<std::string, Macro> macros_;
    std::vector<Condition> conditions_;
    std::vector<Token> out_;
    std::vector<std::string> dependencies_;
    // Files that said #pragma once, by their normalised paths.
    std::set<std::string> onceFiles_;
};

} // namespace rc
