/*
 * Turns text into a vector of tokens in one forward pass. Splice first builds a cleaned copy of
 * the text with a line number for each character; Run then looks at the character at pos_ and
 * hands over to a reader or skipper, which moves pos_ past what it consumed. atLineStart_ is
 * shared between them and decides whether a '#' opens a directive. Errors go to the Diagnostics
 * object and lexing carries on, so one run can report several.
 */
#include "compiler/lexer.h"

#include "compiler/text.h"

#include <cstdio>

namespace rc {
namespace {

bool IsIdentStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Dots belong to names so that DOC.HTML is one name, as resource names are.
bool IsIdentChar(char c)
{
    return IsIdentStart(c) || (c >= '0' && c <= '9') || c == '.';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Gives -1 for anything but a hexadecimal digit, so callers test for >= 0 before they use the
// value.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string Printable(char c)
{
    // Where char is signed, a byte such as 0xE9 would otherwise be widened to a negative number
    // and print as 0xFFFFFFE9.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7F)
        return std::string("'") + c + "'";
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%02X", u);
    return buf;
}

// Good for one Run, which moves the tokens out. text_ and lines_ have the same length: lines_[i]
// is the physical line of text_[i].
class Lexer {
public:
    Lexer(const std::string& text, const std::string& file, int firstLine, LexMode mode,
          Diagnostics& diagnostics)
        : file_(file), mode_(mode), diagnostics_(diagnostics)
    {
        Splice(text, firstLine);
    }

    std::vector<Token> Run()
    {
        // Each branch has to advance pos_, or the loop would not end. Comments are tested before
        // ReadToken because '/' is also an operator. Blanks and comments leave atLineStart_ alone,
        // so a '#' after them can still open a directive.
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n') {
                atLineStart_ = true;
                ++pos_;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++pos_;
            } else if (c == '/' && Peek(1) == '/') {
                SkipLineComment();
            } else if (c == '/' && Peek(1) == '*') {
                SkipBlockComment();
            } else if (c == '#' && atLineStart_ && mode_ != LexMode::DirectiveLine) {
                ReadDirective();
            } else if (mode_ == LexMode::Header) {
                SkipHeaderText();
            } else {
                ReadToken();
            }
        }
        Token end;
        end.kind = TokenKind::End;
        // Uses the line of the last character, so text that ends in a newline reports the line
        // which that newline closes, not the one after it.
        end.where = {file_, lines_.empty() ? lastLine_ : lines_.back()};
        end.lineStart = true;
        tokens_.push_back(end);
        return std::move(tokens_);
    }

private:
    // Joins backslash-newline continuations and turns CR LF into LF, keeping
    // the physical line of every character for the messages.
    void Splice(const std::string& text, int firstLine)
    {
        int line = firstLine;
        lastLine_ = firstLine;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '\\' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
                ++line;
                continue;
            }
            if (c == '\\' && i + 2 < text.size() && text[i + 1] == '\r' && text[i + 2] == '\n') {
                i += 2;
                ++line;
                continue;
            }
            // Only a CR directly before LF is dropped here; a lone one stays in the text.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                continue;
            text_.push_back(c);
            // The newline itself belongs to the line it ends, so the count goes up only after it
            // is stored.
            lines_.push_back(line);
            if (c == '\n')
                ++line;
        }
        lastLine_ = line;
    }

    char Peek(size_t ahead) const
    {
        // Past the end this yields a NUL, which matches none of the characters the callers look
        // for, so they need no bounds check of their own.
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }

    Location Here() const { return {file_, pos_ < lines_.size() ? lines_[pos_] : lastLine_}; }

    void SkipLineComment()
    {
        // The newline is left in place: Run needs it to set atLineStart_, and ReadDirective to end
        // its line.
        while (pos_ < text_.size() && text_[pos_] != '\n')
            ++pos_;
    }

    void SkipBlockComment()
    {
        // Kept so that the error names the line where the comment opened, not the end of the text.
        const Location start = Here();
        pos_ += 2;
        while (pos_ < text_.size() && !(text_[pos_] == '*' && Peek(1) == '/'))
            ++pos_;
        if (pos_ >= text_.size()) {
            diagnostics_.Error(start, "unterminated comment");
            return;
        }
        pos_ += 2;
    }

    // Header text that is not a directive is C code the compiler ignores;
    // only comments and quotes matter, so that a '#' or "/*" inside them
    // is not taken for one.
    void SkipHeaderText()
    {
        const char c = text_[pos_];
        if (c == '"' || c == '\'') {
            // The literal is consumed in one call, which keeps Run from seeing its contents. It
            // ends at a newline at the latest, so a stray apostrophe affects one line only.
            ++pos_;
            while (pos_ < text_.size() && text_[pos_] != c && text_[pos_] != '\n') {
                if (text_[pos_] == '\\' && pos_ + 1 < text_.size())
                    ++pos_;
                ++pos_;
            }
            if (pos_ < text_.size() && text_[pos_] == c)
                ++pos_;
        } else {
            ++pos_;
        }
        atLineStart_ = false;
    }

    void ReadDirective()
    {
        // The name goes to text and the remainder, without comments, to rest: "#  define X 1 // n"
        // gives "define" and " X 1 ".
        Token t;
        t.kind = TokenKind::Directive;
        t.where = Here();
        t.lineStart = true;
        ++pos_;
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
            ++pos_;
        while (pos_ < text_.size() && IsIdentChar(text_[pos_]))
            t.text.push_back(text_[pos_++]);
        // The rest of the logical line; a block comment inside it counts as a
        // space and may carry the directive across lines, as in C.
        while (pos_ < text_.size() && text_[pos_] != '\n') {
            const char c = text_[pos_];
            if (c == '/' && Peek(1) == '/') {
                SkipLineComment();
                break;
            }
            if (c == '/' && Peek(1) == '*') {
                SkipBlockComment();
                t.rest.push_back(' ');
                continue;
            }
            if (c == '"') {
                // Strings are copied whole so that "a//b" is not cut as a comment. Escapes stay
                // undecoded, and a backslash takes the next character with it so that an escaped
                // quote does not end the string.
                t.rest.push_back(c);
                ++pos_;
                while (pos_ < text_.size() && text_[pos_] != '"' && text_[pos_] != '\n') {
                    if (text_[pos_] == '\\' && pos_ + 1 < text_.size() && Peek(1) != '\n')
                        t.rest.push_back(text_[pos_++]);
                    t.rest.push_back(text_[pos_++]);
                }
                if (pos_ < text_.size() && text_[pos_] == '"')
                    t.rest.push_back(text_[pos_++]);
                continue;
            }
            t.rest.push_back(c);
            ++pos_;
        }
        tokens_.push_back(std::move(t));
        atLineStart_ = false;
    }

    void ReadToken()
    {
        Token t;
        t.where = Here();
        t.lineStart = atLineStart_;
        atLineStart_ = false;
        const char c = text_[pos_];
        // Has to come before the identifier test, which would take the L as a name. ReadString
        // expects pos_ on the opening quote, hence the step over the prefix.
        if ((c == 'L' || c == 'l') && Peek(1) == '"') {
            ++pos_;
            ReadString(t, true);
        } else if (c == '"') {
            ReadString(t, false);
        } else if (IsIdentStart(c)) {
            t.kind = TokenKind::Identifier;
            while (pos_ < text_.size() && IsIdentChar(text_[pos_]))
                t.text.push_back(text_[pos_++]);
        } else if (IsDigit(c)) {
            // On failure ReadNumber has already reported the error and moved on, so the token is
            // just dropped.
            if (!ReadNumber(t))
                return;
        } else if (!ReadPunct(t)) {
            diagnostics_.Error(t.where, "unexpected character " + Printable(c));
            // ReadPunct consumes nothing when it fails; without this step Run would meet the same
            // character again.
            ++pos_;
            return;
        }
        tokens_.push_back(std::move(t));
    }

    bool ReadNumber(Token& t)
    {
        t.kind = TokenKind::Number;
        const size_t start = pos_;
        uint64_t value = 0;
        // Stays set once raised, because value itself can wrap with enough digits: 0x1 followed by
        // sixteen zeros ends as 0, but the ninth digit has already set the flag.
        bool overflow = false;
        if (text_[pos_] == '0' && (Peek(1) == 'x' || Peek(1) == 'X')) {
            pos_ += 2;
            const size_t digits = pos_;
            while (pos_ < text_.size() && HexValue(text_[pos_]) >= 0) {
                value = value * 16 + HexValue(text_[pos_++]);
                overflow = overflow || value > 0xFFFFFFFFull;
            }
            if (pos_ == digits) {
                diagnostics_.Error(t.where, "malformed number '" + text_.substr(start, pos_ - start) + "'");
                return false;
            }
        } else {
            // A leading zero has no special meaning here: 010 reads as 10.
            while (pos_ < text_.size() && IsDigit(text_[pos_])) {
                value = value * 10 + (text_[pos_++] - '0');
                overflow = overflow || value > 0xFFFFFFFFull;
            }
        }
        // Suffix letters may come in any order and number, but only L is remembered: 12UL gives 12
        // with isLong set.
        while (pos_ < text_.size() && (text_[pos_] == 'L' || text_[pos_] == 'l' || text_[pos_] == 'U'
                                       || text_[pos_] == 'u')) {
            if (text_[pos_] == 'L' || text_[pos_] == 'l')
                t.isLong = true;
            ++pos_;
        }
        // The rest of the run is swallowed so that 12ab or 1.5 gives one error instead of a number
        // and further tokens.
        if (pos_ < text_.size() && IsIdentChar(text_[pos_])) {
            while (pos_ < text_.size() && IsIdentChar(text_[pos_]))
                ++pos_;
            diagnostics_.Error(t.where, "malformed number '" + text_.substr(start, pos_ - start) + "'");
            return false;
        }
        t.text = text_.substr(start, pos_ - start);
        // Tested only after the suffix, so that the message shows the whole literal and pos_ is
        // already past it.
        if (overflow) {
            diagnostics_.Error(t.where, "number '" + t.text + "' does not fit in 32 bits");
            return false;
        }
        // int64_t holds the full unsigned range, so 0xFFFFFFFF stays 4294967295 here and is not
        // negative.
        t.number = static_cast<int64_t>(value);
        return true;
    }

    bool ReadPunct(Token& t)
    {
        // Pairs are tried first, otherwise "<<" would come out as two "<" tokens.
        static const char* const two[] = {"&&", "||", "==", "!=", "<=", ">=", "<<", ">>"};
        for (const char* p : two) {
            if (text_[pos_] == p[0] && Peek(1) == p[1]) {
                t.kind = TokenKind::Punct;
                t.text = p;
                pos_ += 2;
                return true;
            }
        }
        static const std::string one = ",|+-~&()*/{}!<>=^%?:";
        // '#' is punctuation only within a directive line; elsewhere one that does not open a
        // directive is refused and ReadToken reports it.
        const bool directivePunct = mode_ == LexMode::DirectiveLine && text_[pos_] == '#';
        if (one.find(text_[pos_]) == std::string::npos && !directivePunct)
            return false;
        t.kind = TokenKind::Punct;
        t.text = std::string(1, text_[pos_++]);
        return true;
    }

    // "..." with the C escapes; "" inside stands for one quote, as resource
    // scripts have it.
    void ReadString(Token& t, bool wide)
    {
        t.kind = TokenKind::String;
        t.wide = wide;
        ++pos_;
        while (true) {
            // The newline is not consumed, so the next line starts normally. ReadToken still adds
            // the token, with what was read so far.
            if (pos_ >= text_.size() || text_[pos_] == '\n') {
                diagnostics_.Error(t.where, "unterminated string");
                return;
            }
            const char c = text_[pos_];
            if (c == '"') {
                // Must be tested before the closing quote: "a""b" is one string, a"b.
                if (Peek(1) == '"') {
                    Append(t, '"');
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return;
            }
            if (c == '\\') {
                ReadEscape(t);
                continue;
            }
            // Only wide strings decode UTF-8; in narrow ones these bytes go into the token
            // unchanged.
            if (wide && static_cast<unsigned char>(c) >= 0x80) {
                ReadWideSequence(t);
                continue;
            }
            Append(t, static_cast<unsigned char>(c));
            ++pos_;
        }
    }

    // Narrows without a check, so callers keep the value within one byte for narrow strings and
    // one 16-bit unit for wide ones.
    void Append(Token& t, uint32_t value)
    {
        if (t.wide)
            t.units.push_back(char16_t(value));
        else
            t.bytes.push_back(char(value));
    }

    // One UTF-8 encoded character inside L"...".
    void ReadWideSequence(Token& t)
    {
        // The lead byte gives the length: 0xE2 0x82 0xAC is three bytes and becomes the single
        // unit 0x20AC, while a four-byte character becomes a surrogate pair.
        size_t length = 1;
        const auto lead = static_cast<unsigned char>(text_[pos_]);
        if (lead >= 0xC0 && lead < 0xE0)
            length = 2;
        else if (lead >= 0xE0 && lead < 0xF0)
            length = 3;
        else if (lead >= 0xF0)
            length = 4;
        const auto units = Utf8ToUtf16(text_.substr(pos_, length));
        if (!units || units->empty()) {
            diagnostics_.Error(Here(), "invalid UTF-8 text in string");
            // Skips just one byte, so reading resumes at the next one and the text after a bad
            // byte is kept.
            ++pos_;
            return;
        }
        t.units += *units;
        pos_ += length;
    }

    void ReadEscape(Token& t)
    {
        // Entered with pos_ on the backslash; errors point there, since pos_ moves on while the
        // escape is read.
        const Location where = Here();
        ++pos_;
        if (pos_ >= text_.size() || text_[pos_] == '\n') {
            diagnostics_.Error(where, "unterminated string");
            return;
        }
        const char e = text_[pos_++];
        switch (e) {
        case 'a': Append(t, 7); return;
        case 'b': Append(t, 8); return;
        case 'f': Append(t, 12); return;
        case 'n': Append(t, 10); return;
        case 'r': Append(t, 13); return;
        case 't': Append(t, 9); return;
        case 'v': Append(t, 11); return;
        case '\\': Append(t, '\\'); return;
        case '"': Append(t, '"'); return;
        case '\'': Append(t, '\''); return;
        case '?': Append(t, '?'); return;
        default: break;
        }
        // Up to three octal digits: \101 goes 1, 8, 65. Three digits can reach 511, so narrow
        // strings need the range check, and \400 (256) is refused.
        if (e >= '0' && e <= '7') {
            uint32_t value = e - '0';
            for (int k = 0; k < 2 && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '7'; ++k)
                value = value * 8 + (text_[pos_++] - '0');
            if (!t.wide && value > 0xFF) {
                diagnostics_.Error(where, "octal escape out of range");
                return;
            }
            Append(t, value);
            return;
        }
        if (e == 'x' || e == 'X') {
            // The digit limit keeps the value within one unit, so no range check is needed. In a
            // narrow string \x41B is the byte 0x41 followed by the letter B.
            const int maxDigits = t.wide ? 4 : 2;
            uint32_t value = 0;
            int digits = 0;
            while (digits < maxDigits && pos_ < text_.size() && HexValue(text_[pos_]) >= 0) {
                value = value * 16 + HexValue(text_[pos_++]);
                ++digits;
            }
            if (digits == 0) {
                diagnostics_.Error(where, "\\x without hexadecimal digits");
                return;
            }
            Append(t, value);
            return;
        }
        // The backslash and the character are already consumed and nothing is appended, so the
        // string goes on after them.
        diagnostics_.Error(where, std::string("unknown escape sequence '\\") + e + "'");
    }

    std::string file_;
    LexMode mode_;
    Diagnostics& diagnostics_;
    std::string text_;
    std::vector<int> lines_;
    // Stands in for lines_ when pos_ is past the last character or the text is empty.
    int lastLine_ = 1;
    size_t pos_ = 0;
    bool atLineStart_ = true;
    std::vector<Token> tokens_;
};

} // namespace

std::vector<Token> Lex(const std::string& text, const std::string& file, int firstLine,
                       LexMode mode, Diagnostics& diagnostics)
{
    return Lexer(text, file, firstLine, mode, diagnostics).Run();
}

} // namespace rc
