// The C preprocessor subset resource scripts use: #define (object-like
// macros), #undef, #include of scripts and headers (of a header only the
// directives count), #if/#ifdef/#ifndef/#elif/#else/#endif, #error and
// #pragma (ignored). RC_INVOKED is predefined. The result is the token list
// the statement parser reads, macros replaced.
#pragma once

#include "compiler/lexer.h"
#include "compiler/token.h"

#include <map>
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
    };
    struct Condition {
        bool active;       // this branch's lines count
        bool taken;        // some branch of the group was active
        bool sawElse;
        bool parentActive;
        Location where;
    };

    void Process(const std::string& text, const std::string& path, int depth, LexMode mode);
    void Directive(const Token& t, const std::string& path, int depth);
    void Define(const Token& t);
    void Include(const Token& t, const std::string& path, int depth);
    bool Evaluate(const Token& t);
    std::string FindInclude(const std::string& name, bool quoted, const std::string& from) const;
    void Emit(const Token& t, std::vector<std::string>& expanding, const Location& use,
              bool lineStart, std::vector<Token>& out);
    bool Active() const;

    Diagnostics& diagnostics_;
    std::vector<std::string> includeDirs_;
    std::map<std::string, Macro> macros_;
    std::vector<Condition> conditions_;
    std::vector<Token> out_;
    std::vector<std::string> dependencies_;
    bool systemHeaderRead_ = false;
};

} // namespace rc
