// One token of a resource script.
#pragma once

#include "compiler/diagnostics.h"

#include <cstdint>
#include <string>

namespace rc {

enum class TokenKind { Identifier, Number, String, Punct, Directive, End };

struct Token {
    TokenKind kind = TokenKind::End;
    // The spelling of an identifier, number or punctuator; a directive's name.
    std::string text;
    // Numbers: the value, and whether it carried an L suffix (raw data
    // writes those as 32 bits).
    int64_t number = 0;
    bool isLong = false;
    // Strings: L"..." literals hold UTF-16 units, others the bytes after
    // escapes (UTF-8 text, or raw bytes for raw data).
    bool wide = false;
    std::string bytes;
    std::u16string units;
    // Directives: the rest of the logical line, comments removed.
    std::string rest;
    Location where;
    bool lineStart = false;

    bool Is(TokenKind k, const char* spelling) const { return kind == k && text == spelling; }
    bool IsPunct(const char* spelling) const { return Is(TokenKind::Punct, spelling); }
};

} // namespace rc
