/*
 * Moves through a token list and tests the token at the current position. The accepting calls
 * advance only on a match; the expecting ones throw a SyntaxError at the current token instead of
 * returning false. The list must hold at least one token, and its last one serves as the end
 * marker, since reading beyond the list yields that token again.
 */
#include "compiler/cursor.h"

#include "compiler/text.h"

#include <cctype>
#include <cstring>

namespace rc {

// Only the token is raised to upper case, so word must be given in capitals: "end" matches "END",
// but no token matches "End".
bool EqualsKeyword(const Token& t, const char* word)
{
    if (t.kind != TokenKind::Identifier || t.text.size() != std::strlen(word))
        return false;
    for (size_t i = 0; i < t.text.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(t.text[i])) != word[i])
            return false;
    }
    return true;
}

const Token& TokenCursor::Peek(size_t ahead) const
{
    const size_t i = pos_ + ahead;
    return i < tokens_.size() ? tokens_[i] : tokens_.back();
}

const Token& TokenCursor::Next()
{
    const Token& t = Peek();
    // At the last token the position stays put, so repeated calls return the same token.
    if (pos_ < tokens_.size() - 1)
        ++pos_;
    return t;
}

bool TokenCursor::IsKeyword(const char* word, size_t ahead) const
{
    return EqualsKeyword(Peek(ahead), word);
}

bool TokenCursor::AcceptKeyword(const char* word)
{
    if (!IsKeyword(word))
        return false;
    Next();
    return true;
}

bool TokenCursor::AcceptPunct(const char* punct)
{
    if (!Peek().IsPunct(punct))
        return false;
    Next();
    return true;
}

void TokenCursor::ExpectPunct(const char* punct, const char* what)
{
    if (!AcceptPunct(punct))
        Fail(what);
}

bool TokenCursor::AtBegin() const
{
    return IsKeyword("BEGIN") || Peek().IsPunct("{");
}

bool TokenCursor::AtEndOfBlock() const
{
    return IsKeyword("END") || Peek().IsPunct("}");
}

void TokenCursor::ExpectBegin(const char* what)
{
    if (!AtBegin())
        Fail(std::string("BEGIN ") + what);
    Next();
}

std::string TokenCursor::Describe(const Token& t)
{
    switch (t.kind) {
    case TokenKind::End:
        return "the end of the file";
    case TokenKind::String:
        return "string \"" + (t.wide ? Utf16ToUtf8(t.units) : t.bytes) + "\"";
    case TokenKind::Directive:
        return "'#" + t.text + "'";
    default:
        return "'" + t.text + "'";
    }
}

void TokenCursor::Fail(const std::string& expected) const
{
    throw SyntaxError{Peek().where, "expected " + expected + ", found " + Describe(Peek())};
}

} // namespace rc
