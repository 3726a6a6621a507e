// Reading position in a token list, with the small tests every statement
// reader needs. Keywords compare without regard to case.
#pragma once

#include "compiler/token.h"

#include <string>
#include <vector>

namespace rc {

class TokenCursor {
public:
    explicit TokenCursor(const std::vector<Token>& tokens) : tokens_(tokens) {}

    const Token& Peek(size_t ahead = 0) const;
    const Token& Next();
    // The token before the current one (End at the start).
    const Token& Previous() const { return pos_ > 0 ? tokens_[pos_ - 1] : tokens_.back(); }
    bool AtEnd() const { return Peek().kind == TokenKind::End; }
    size_t Position() const { return pos_; }
    void Seek(size_t pos) { pos_ = pos; }

    bool IsKeyword(const char* word, size_t ahead = 0) const;
    bool AcceptKeyword(const char* word);
    bool AcceptPunct(const char* punct);
    void ExpectPunct(const char* punct, const char* what);

    bool AtBegin() const;   // BEGIN or {
    bool AtEndOfBlock() const;  // END or }
    void ExpectBegin(const char* what);

    // The message for an unexpected token: "expected X, found 'y'".
    [[noreturn]] void Fail(const std::string& expected) const;
    static std::string Describe(const Token& t);

private:
    const std::vector<Token>& tokens_;
    size_t pos_ = 0;
};

bool EqualsKeyword(const Token& t, const char* word);

} // namespace rc
