/*
 * Turns the token list into resources, one statement at a time. ParseAll hands each statement to
 * ParseStatement, which reads the name and type and then calls the reader for that type; the
 * reader calls back into the value, text and file methods here, and they all advance the one
 * shared cursor. A syntax error travels as a SyntaxError exception up to ParseAll, which reports
 * it and has Recover move the cursor to a place where reading can resume. ResourceSet::Finish runs
 * once, after the last statement, whether or not there were errors.
 */
#include "compiler/parser.h"

#include "compiler/expression.h"
#include "compiler/statements.h"
#include "compiler/text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace rc {
namespace {

// Statement keywords that take a name before them, and their types.
struct TypeKeyword {
    const char* keyword;
    uint16_t type;
};
const TypeKeyword kTypeKeywords[] = {
    {"MENU", kTypeMenu},         {"ACCELERATORS", kTypeAccelerator},
    {"DIALOGEX", kTypeDialog},   {"ICON", kTypeGroupIcon},
    {"HTML", kTypeHtml},         {"RCDATA", kTypeRcData},
    {"MANIFEST", kTypeManifest},
};

// Standard statements this compiler does not build, named so that using
// one says so instead of making a user-defined type of that name.
const char* const kUnsupported[] = {"DIALOG",       "MENUEX",  "BITMAP",  "CURSOR",
                                    "FONT",         "MESSAGETABLE", "VERSIONINFO", "TOOLBAR",
                                    "DLGINIT",      "ANICURSOR", "ANIICON", "PLUGPLAY",
                                    "VXD",          "DLGINCLUDE"};

// Words that open lines inside a statement's header; after an error the
// skipping does not take them for the start of the next statement.
const char* const kHeaderWords[] = {"STYLE", "EXSTYLE", "CAPTION", "FONT", "CLASS", "MENU",
                                    "CHARACTERISTICS", "VERSION", "BEGIN", "END"};

// Accepted and dropped by SkipMemoryOptions. ParseStatement also refuses them as the first word of
// a statement, so a stray PRELOAD is not read as a resource name.
const char* const kMemoryOptions[] = {"PRELOAD", "LOADONCALL", "FIXED",   "MOVEABLE", "DISCARDABLE",
                                      "PURE",    "IMPURE",     "SHARED", "NONSHARED"};

template <typename List>
bool IsOneOf(const Token& t, const List& words)
{
    return std::any_of(std::begin(words), std::end(words), [&](const char* w) { return EqualsKeyword(t, w); });
}

// Tells whether a line ending in this token runs on into the next one. Recover asks it about the
// previous token, so that in "STYLE 1 |" followed by a line starting with 2, the 2 is not taken
// for a resource id.
bool IsContinuation(const Token& t)
{
    static const char* const ops[] = {"|", "+", "-", ",", "(", "&", "~", "*", "/"};
    return t.kind == TokenKind::Punct
        && std::any_of(std::begin(ops), std::end(ops), [&](const char* o) { return t.text == o; });
}

// Upper-cases names, so that two spellings differing in case give the same resource name or type.
// Identifiers are widened char by char, while narrow strings are decoded as UTF-8 and may fail.
std::u16string NameFromToken(const Token& t)
{
    if (t.kind == TokenKind::String) {
        if (t.wide)
            return Upcase(t.units);
        const auto units = Utf8ToUtf16(t.bytes);
        if (!units)
            throw SyntaxError{t.where, "name is not valid UTF-8 text"};
        return Upcase(*units);
    }
    return Upcase(std::u16string(t.text.begin(), t.text.end()));
}

} // namespace

Parser::Parser(const std::vector<Token>& tokens, Diagnostics& diagnostics, std::vector<std::string> includeDirs)
    : cursor_(tokens), diagnostics_(diagnostics), includeDirs_(std::move(includeDirs))
{
}

// The loop ends because Recover moves at least one token past start, even when the statement
// failed on its first token.
void Parser::ParseAll(ResourceSet& out)
{
    while (!cursor_.AtEnd()) {
        const size_t start = cursor_.Position();
        try {
            ParseStatement(out);
        } catch (const SyntaxError& e) {
            diagnostics_.Error(e.where, e.message);
            Recover(start);
        }
    }
    out.Finish();
}

// Reads one statement, throwing SyntaxError at the first thing that does not fit. Nothing is
// caught here, so the cursor stays where the error arose and Recover can work out how deep in
// blocks that was.
void Parser::ParseStatement(ResourceSet& out)
{
    TokenCursor& c = cursor_;
    const Token& first = c.Peek();
    // The language values are parsed, so that mistakes in them are reported, and then dropped.
    if (c.AcceptKeyword("LANGUAGE")) {
        ReadWord("the language");
        c.ExpectPunct(",", "',' between language and sublanguage");
        ReadWord("the sublanguage");
        return;
    }
    if (c.AcceptKeyword("STRINGTABLE")) {
        ReadStringTable(*this, out);
        return;
    }
    // Without this test a leftover line such as "STYLE 5" would pass as a resource named STYLE
    // with the user-defined type 5.
    if (IsOneOf(first, kHeaderWords) || IsOneOf(first, kMemoryOptions))
        c.Fail("a resource statement");

    ResourceId name;
    // Macros are already replaced, so an identifier still here is undefined and serves as a name,
    // not as a number.
    if (StartsExpression(first)) {
        const uint16_t n = ReadWord("the resource id");
        if (n == 0)
            throw SyntaxError{first.where, "resource id 0 is not allowed"};
        name = ResourceId::Number(n);
    } else if (first.kind == TokenKind::Identifier || first.kind == TokenKind::String) {
        name = ResourceId::Name(NameFromToken(first));
        if (name.name.empty())
            throw SyntaxError{first.where, "a resource name cannot be empty"};
        c.Next();
    } else {
        c.Fail("a resource statement");
    }

    const Token& typeToken = c.Peek();
    if (typeToken.kind == TokenKind::End)
        c.Fail("a resource type");
    // Tested before the user-defined types below, which would otherwise accept BITMAP as the name
    // of a type.
    if (IsOneOf(typeToken, kUnsupported))
        throw SyntaxError{typeToken.where, typeToken.text + " resources are not supported"};
    Resource r;
    r.name = name;
    r.where = first.where;
    for (const auto& k : kTypeKeywords) {
        if (!EqualsKeyword(typeToken, k.keyword))
            continue;
        c.Next();
        r.type = ResourceId::Number(k.type);
        switch (k.type) {
        case kTypeMenu: r.data = ReadMenu(*this); break;
        case kTypeAccelerator: r.data = ReadAccelerators(*this); break;
        case kTypeDialog: r.data = ReadDialogEx(*this); break;
        // An icon does not go through r: ReadIcon gets the resource set and adds to it itself,
        // hence the return that skips the Add below.
        case kTypeGroupIcon: ReadIcon(*this, name, first.where, out); return;
        default: r.data = ReadUserData(*this); break;
        }
        out.Add(std::move(r));
        return;
    }
    // A user-defined type: a number, or a name.
    if (StartsExpression(typeToken)) {
        // A number is taken as the type as it stands, without a lookup in the keyword table, so
        // its data is read by ReadUserData even if the number equals one of the built-in types.
        const uint16_t n = ReadWord("the resource type");
        if (n == 0)
            throw SyntaxError{typeToken.where, "resource type 0 is not allowed"};
        r.type = ResourceId::Number(n);
    } else if (typeToken.kind == TokenKind::Identifier || typeToken.kind == TokenKind::String) {
        r.type = ResourceId::Name(NameFromToken(typeToken));
        if (r.type.name.empty())
            throw SyntaxError{typeToken.where, "a resource type cannot be empty"};
        c.Next();
    } else {
        c.Fail("a resource type");
    }
    r.data = ReadUserData(*this);
    out.Add(std::move(r));
}

// Skips the rest of a statement with an error: to the END that closes its
// blocks, then on to the next line that can open a statement.
void Parser::Recover(size_t start)
{
    TokenCursor& c = cursor_;
    int depth = 0;
    // Reads the statement again from its start just to count open blocks, since the exception has
    // lost that. For an error inside a POPUP block within a MENU block the depth comes out as 2,
    // and two END tokens must pass before a new statement is looked for.
    const size_t failedAt = c.Position();
    c.Seek(start);
    while (c.Position() < failedAt) {
        if (c.AtBegin())
            ++depth;
        else if (c.AtEndOfBlock() && depth > 0)
            --depth;
        c.Next();
    }
    // Guarantees progress: otherwise a token that cannot open a statement, yet looks as if it
    // could, would be tried again without end.
    if (c.Position() == start)
        c.Next();
    while (!c.AtEnd()) {
        const Token& t = c.Peek();
        const bool opens = t.kind == TokenKind::Number || t.kind == TokenKind::String
            || (t.kind == TokenKind::Identifier && !IsOneOf(t, kHeaderWords));
        // Tested before the token is consumed, so a statement that starts right at the failing
        // token is kept. With "1 MENU" cut short and "2 ICON" on the next line, reading resumes at
        // the 2.
        if (depth == 0 && t.lineStart && opens && !IsContinuation(c.Previous()))
            return;
        if (c.AtBegin()) {
            ++depth;
        } else if (c.AtEndOfBlock() && depth > 0) {
            --depth;
        }
        c.Next();
    }
}

// Adjacent literals are joined, so "ab" "cd" gives abcd, and wide and narrow ones may be mixed
// because each is converted on its own. The argument what is the wording for the message when no
// string is there.
std::u16string Parser::ReadText(const char* what)
{
    const Token& first = cursor_.Peek();
    if (first.kind != TokenKind::String)
        cursor_.Fail(what);
    std::u16string text;
    while (cursor_.Peek().kind == TokenKind::String) {
        const Token& t = cursor_.Next();
        if (t.wide) {
            text += t.units;
            continue;
        }
        const auto units = Utf8ToUtf16(t.bytes);
        if (!units)
            throw SyntaxError{t.where, "string is not valid UTF-8 text"};
        text += *units;
    }
    return text;
}

// Takes the signed and the unsigned 16-bit range together, -32768 to 65535, and wraps negatives:
// -1 becomes 65535. The location is taken before parsing, so a range error points at the start of
// the expression.
uint16_t Parser::ReadWord(const char* what)
{
    const Token& at = cursor_.Peek();
    if (!StartsExpression(at) && at.kind != TokenKind::Identifier)
        cursor_.Fail(what);
    const int32_t v = static_cast<int32_t>(ParseExpression(cursor_, ExprMode::Script).number);
    if (v < -32768 || v > 65535)
        throw SyntaxError{at.where, std::string(what) + " " + std::to_string(v) + " does not fit in 16 bits"};
    return static_cast<uint16_t>(v);
}

// For signed fields: 40000, which ReadWord accepts, is an error here instead of turning negative.
int16_t Parser::ReadShort(const char* what)
{
    const Token& at = cursor_.Peek();
    if (!StartsExpression(at) && at.kind != TokenKind::Identifier)
        cursor_.Fail(what);
    const int32_t v = static_cast<int32_t>(ParseExpression(cursor_, ExprMode::Script).number);
    if (v < -32768 || v > 32767)
        throw SyntaxError{at.where, std::string(what) + " " + std::to_string(v) + " is out of range"};
    return static_cast<int16_t>(v);
}

// Has no range check, and a negative value wraps: -1 gives 0xFFFFFFFF.
uint32_t Parser::ReadDword(const char* what)
{
    const Token& at = cursor_.Peek();
    if (!StartsExpression(at) && at.kind != TokenKind::Identifier)
        cursor_.Fail(what);
    return static_cast<uint32_t>(ParseExpression(cursor_, ExprMode::Script).number);
}

uint8_t Parser::ReadByte(const char* what)
{
    const Token& at = cursor_.Peek();
    // Negative numbers come back from ReadWord as 32768 or more, so they fail the test below along
    // with 256 and up.
    const uint16_t v = ReadWord(what);
    if (v > 255)
        throw SyntaxError{at.where, std::string(what) + " " + std::to_string(v) + " does not fit in 8 bits"};
    return static_cast<uint8_t>(v);
}

uint32_t Parser::ReadStyle(uint32_t defaults, const char* what)
{
    uint32_t style = defaults;
    // Terms apply from left to right, so their order matters. With defaults 0x50, "NOT 0x10 | 0x2"
    // goes to 0x40 and then 0x42, while "0x10 | NOT 0x10" ends with that bit clear.
    do {
        const bool negate = cursor_.AcceptKeyword("NOT");
        const Token& at = cursor_.Peek();
        if (!StartsExpression(at) && at.kind != TokenKind::Identifier)
            cursor_.Fail(what);
        const auto term = static_cast<uint32_t>(ParseStyleTerm(cursor_).number);
        style = negate ? (style & ~term) : (style | term);
    } while (cursor_.AcceptPunct("|"));
    return style;
}

// Unlike the id and type of a statement, an ordinal of 0 is accepted here.
ResourceId Parser::ReadNameOrOrdinal(const char* what)
{
    const Token& t = cursor_.Peek();
    if (StartsExpression(t))
        return ResourceId::Number(ReadWord(what));
    if (t.kind == TokenKind::Identifier || t.kind == TokenKind::String) {
        ResourceId id = ResourceId::Name(NameFromToken(t));
        if (id.name.empty())
            throw SyntaxError{t.where, std::string(what) + " cannot be empty"};
        cursor_.Next();
        return id;
    }
    cursor_.Fail(what);
}

void Parser::SkipMemoryOptions()
{
    while (IsOneOf(cursor_.Peek(), kMemoryOptions))
        cursor_.Next();
}

// Answers whether it consumed a statement, which is what lets SkipCommonStatements take them in
// any order and number. The values are checked and then discarded.
bool Parser::ReadCommonStatement()
{
    if (cursor_.AcceptKeyword("LANGUAGE")) {
        ReadWord("the language");
        cursor_.ExpectPunct(",", "',' between language and sublanguage");
        ReadWord("the sublanguage");
        return true;
    }
    if (cursor_.AcceptKeyword("CHARACTERISTICS")) {
        ReadDword("the characteristics");
        return true;
    }
    if (cursor_.AcceptKeyword("VERSION")) {
        ReadDword("the version");
        return true;
    }
    return false;
}

void Parser::SkipCommonStatements()
{
    while (ReadCommonStatement()) {
    }
}

// Looks beside the file from first, then in the include folders in order, and the first match
// wins. An absolute name is not searched for. The error_code form makes a missing folder count as
// not found instead of throwing; an empty result means no file.
std::string Parser::FindFile(const std::string& name, const std::string& from) const
{
    std::error_code ec;
    if (fs::path(name).is_absolute())
        return fs::is_regular_file(name, ec) ? name : "";
    std::vector<std::string> dirs{fs::path(from).parent_path().string()};
    dirs.insert(dirs.end(), includeDirs_.begin(), includeDirs_.end());
    for (const std::string& dir : dirs) {
        const fs::path candidate = dir.empty() ? fs::path(name) : fs::path(dir) / name;
        if (fs::is_regular_file(candidate, ec))
            return candidate.lexically_normal().string();
    }
    return "";
}

std::vector<uint8_t> Parser::ReadFileOperand(std::string* shownName)
{
    const Token& t = cursor_.Peek();
    if (t.kind != TokenKind::String)
        cursor_.Fail("a file name in quotes");
    cursor_.Next();
    const std::string name = t.wide ? Utf16ToUtf8(t.units) : t.bytes;
    // Set before the checks below, so a caller has the name even when they throw.
    if (shownName)
        *shownName = name;
    if (name.empty())
        throw SyntaxError{t.where, "empty file name"};
    // The token's location names the file where the text was used: a path that comes from a macro
    // is looked up beside the script using the macro, not beside the header defining it.
    const std::string path = FindFile(name, t.where.file);
    if (path.empty())
        throw SyntaxError{t.where, "cannot find file '" + name + "'"};
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened yields no bytes and leaves the stream failed, which is caught
    // here; an empty file passes and gives an empty vector.
    if (!in.good() && !in.eof())
        throw SyntaxError{t.where, "cannot read file '" + name + "'"};
    // Listed once however many statements read it.
    if (std::find(filesRead_.begin(), filesRead_.end(), path) == filesRead_.end())
        filesRead_.push_back(path);
    return bytes;
}

} // namespace rc
