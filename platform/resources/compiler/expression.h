// Integer expressions: the numbers of resource statements (with | + - & ~
// * / and parentheses, evaluated as 32-bit values) and the conditions of
// #if (the C operators, undefined names counting 0).
#pragma once

#include "compiler/cursor.h"

#include <cstdint>

namespace rc {

enum class ExprMode { Script, Preprocessor };

struct Value {
    int64_t number = 0;
    bool isLong = false;  // an operand had the L suffix
};

// Throws SyntaxError when no expression stands at the cursor.
Value ParseExpression(TokenCursor& cursor, ExprMode mode);

// A resource-statement expression without a top-level '|': one term of a
// style, where NOT may stand between the terms.
Value ParseStyleTerm(TokenCursor& cursor);

// Whether the token can open an expression in resource statements.
bool StartsExpression(const Token& t);

// The low 32 bits as a signed number, the way statement values are kept.
int32_t Wrap32(int64_t v);

} // namespace rc
