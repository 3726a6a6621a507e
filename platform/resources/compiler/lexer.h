// Splits script text into tokens. Line continuations are joined first;
// comments vanish; a '#' that opens a line starts a directive token.
#pragma once

#include "compiler/token.h"

#include <string>
#include <vector>

namespace rc {

enum class LexMode {
    Script,        // a resource script: tokens and directives
    Header,        // a C header: only its directives count
    DirectiveLine  // the rest of one directive line: tokens only
};

// The result always ends with an End token.
std::vector<Token> Lex(const std::string& text, const std::string& file, int firstLine,
                       LexMode mode, Diagnostics& diagnostics);

} // namespace rc
