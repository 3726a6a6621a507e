/*
 * Expands a script and the files it includes into one flat token list. Process lexes a whole file
 * and walks its tokens: directives go to Directive, which updates the macros and the stack of
 * conditions, and other tokens in active regions go to Emit, which replaces macros and appends to
 * the output. Include calls Process again for the named file, so nested files share the macros,
 * the conditions and the output, and a definition affects just the tokens that come after it.
 * Errors are reported to the diagnostics and processing carries on.
 */
#include "compiler/preprocessor.h"

#include "compiler/cursor.h"
#include "compiler/expression.h"
#include "compiler/lexer.h"
#include "compiler/text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace rc {
namespace {

// Stops a file that includes itself without a guard. The script is at depth 0, so 32 levels of
// includes below it are allowed.
constexpr int kMaxIncludeDepth = 32;

// Decides the lexing mode of an included file, ignoring case. Anything else, such as a name with
// no extension, is read as a script, where errors in macro bodies are reported at the definition.
bool IsHeaderFile(const std::string& path)
{
    std::string ext = fs::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    static const char* const headers[] = {".h", ".hh", ".hpp", ".hxx", ".c", ".cc", ".cpp", ".cxx"};
    return std::any_of(std::begin(headers), std::end(headers), [&](const char* e) { return ext == e; });
}

// The names under which Windows' own headers are included; here they all
// stand for our win32.h.
bool IsWindowsHeaderName(const std::string& name)
{
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    static const char* const names[] = {"windows.h", "winres.h", "winresrc.h", "winuser.h", "commctrl.h"};
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return lower == n; });
}

// One spelling per file, so that #pragma once holds however a file is
// reached (through "..", a symbolic link, another include folder).
std::string NormalisedPath(const std::string& path)
{
    // The weakly canonical form also works when the file does not exist, as may be the case for a
    // path given to RunText. If resolving fails, the path is at least tidied as text.
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(path, ec);
    return ec ? fs::path(path).lexically_normal().string() : canonical.string();
}

// Answers false if the file cannot be opened or reading breaks off, so that callers can tell this
// from an empty file.
bool ReadWholeFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return !in.bad();
}

// The name a directive such as #ifdef or #undef is about: its first word.
std::string FirstWord(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return "";
    const auto e = s.find_first_of(" \t", b);
    return s.substr(b, e == std::string::npos ? std::string::npos : e - b);
}

// The index after the parenthesised argument list that opens at open (or
// after what there is of it, up to the next directive).
size_t AfterArguments(const std::vector<Token>& tokens, size_t open)
{
    // Counts nesting, so for "( a , ( b ) ) X" the inner parenthesis is passed over and the result
    // is the index of X. If the list is not closed, the index of the directive or End token is
    // returned, leaving that token for the caller to handle.
    int depth = 0;
    size_t i = open;
    for (; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind == TokenKind::Directive || t.kind == TokenKind::End)
            return i;
        if (t.IsPunct("("))
            ++depth;
        else if (t.IsPunct(")") && --depth == 0)
            return i + 1;
    }
    return i;
}

std::string Trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return "";
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

} // namespace

Preprocessor::Preprocessor(Diagnostics& diagnostics, std::vector<std::string> includeDirs)
    : diagnostics_(diagnostics), includeDirs_(std::move(includeDirs))
{
    // RC_INVOKED is an ordinary macro with the body 1, so it can be tested with #ifdef, used in an
    // expression, or removed with #undef.
    Token one;
    one.kind = TokenKind::Number;
    one.text = "1";
    one.number = 1;
    macros_["RC_INVOKED"] = Macro{{one}, false};
}

std::vector<Token> Preprocessor::RunFile(const std::string& path)
{
    std::string text;
    if (!ReadWholeFile(path, text)) {
        diagnostics_.Error({path, 0}, "cannot read the file");
        Token end;
        end.where = {path, 0};
        return {end};
    }
    return RunText(text, path);
}

std::vector<Token> Preprocessor::RunText(const std::string& text, const std::string& path)
{
    out_.clear();
    // Recorded before anything is processed, which puts the script ahead of the files it includes.
    dependencies_.push_back(path);
    Process(NormaliseScriptText(text), path, 0, LexMode::Script);
    Token end;
    end.kind = TokenKind::End;
    end.lineStart = true;
    end.where = out_.empty() ? Location{path, 1} : out_.back().where;
    out_.push_back(end);
    return std::move(out_);
}

// Looking at the innermost condition is enough, because its active flag already takes in the state
// of the conditions around it.
bool Preprocessor::Active() const
{
    return conditions_.empty() || conditions_.back().active;
}

void Preprocessor::Process(const std::string& text, const std::string& path, int depth, LexMode mode)
{
    const std::vector<Token> tokens = Lex(text, path, 1, mode, diagnostics_);
    // Marks how many conditions were open on entry, so that the check at the end of an included
    // file does not close those of the file that includes it.
    const size_t outerConditions = conditions_.size();
    for (size_t i = 0; i < tokens.size();) {
        const Token& t = tokens[i];
        if (t.kind == TokenKind::End)
            break;
        if (t.kind == TokenKind::Directive) {
            Directive(t, path, depth, mode);
            ++i;
            continue;
        }
        if (!Active()) {
            // Text in an inactive branch is dropped, but directives above still go to Directive,
            // which has to follow nested #if and #endif to find where the branch ends.
            ++i;
            continue;
        }
        std::vector<std::string> expanding;
        // Emit may consume more than one token, for example the arguments of a function-like
        // macro, so the index comes from its result.
        i = Emit(tokens, i, expanding, t.where, t.lineStart, out_);
    }
    // Every #if opened in a file closes in it.
    while (conditions_.size() > outerConditions) {
        diagnostics_.Error(conditions_.back().where, "#if without #endif");
        conditions_.pop_back();
    }
}

// Works by recursion: a macro's body goes through Emit again, token by token, with the names now
// being replaced kept in expanding. The location use is passed down unchanged, so messages point
// at the script line that used the outermost macro.
size_t Preprocessor::Emit(const std::vector<Token>& tokens, size_t i, std::vector<std::string>& expanding,
                          const Location& use, bool lineStart, std::vector<Token>& out)
{
    const Token& t = tokens[i];
    const auto it = t.kind == TokenKind::Identifier ? macros_.find(t.text) : macros_.end();
    // A name already being replaced is copied as it is, which ends cycles. With A defined as B and
    // B as A, the script's A becomes B, then A again, and that last A is put out as a plain
    // identifier.
    const bool expands = it != macros_.end()
        && std::find(expanding.begin(), expanding.end(), t.text) == expanding.end()
        // As in C, the name of a function-like macro is only a use when
        // its arguments follow.
        && (!it->second.functionLike || (i + 1 < tokens.size() && tokens[i + 1].IsPunct("(")));
    if (!expands) {
        Token copy = t;
        // Both fields are overwritten because a token from a macro body carries the place and line
        // start of its definition, while the parser needs those of the use: it finds files by the
        // location and resumes after errors at line starts.
        copy.where = use;
        copy.lineStart = lineStart;
        out.push_back(std::move(copy));
        return i + 1;
    }
    const Macro& macro = it->second;
    if (macro.functionLike || !macro.problem.empty()) {
        ReportUnusable(t.text, macro, expanding, use);
        // A 0 stands for the value, so that the statement reads on and
        // gives no second message.
        Token zero;
        zero.kind = TokenKind::Number;
        zero.text = "0";
        zero.where = use;
        zero.lineStart = lineStart;
        out.push_back(std::move(zero));
        // The arguments go with the name; left in the output, they would be read as part of the
        // statement after the 0.
        return macro.functionLike ? AfterArguments(tokens, i + 1) : i + 1;
    }
    expanding.push_back(t.text);
    // Just the first token of the body can inherit the line start, so a macro of several tokens
    // does not look like several lines. An empty body puts out nothing.
    for (size_t k = 0; k < macro.body.size();)
        k = Emit(macro.body, k, expanding, use, k == 0 && lineStart, out);
    expanding.pop_back();
    return i + 1;
}

// Words the message for the two kinds of macro that cannot be used. It is called where one is
// used, so defining such a macro in a header costs nothing.
void Preprocessor::ReportUnusable(const std::string& name, const Macro& macro,
                                  const std::vector<std::string>& expanding, const Location& use)
{
    std::string message = macro.functionLike
        ? "function-like macro '" + name + "' cannot be used here"
        : "macro '" + name + "' cannot be used here: " + macro.problem + " in its definition at "
            + macro.where.file + ":" + std::to_string(macro.where.line);
    // The name the script wrote, when the macro was reached through others.
    if (!expanding.empty())
        message += " (used through '" + expanding.front() + "')";
    diagnostics_.Error(use, message);
}

void Preprocessor::Directive(const Token& t, const std::string& path, int depth, LexMode mode)
{
    const std::string& name = t.text;
    if (name == "if" || name == "ifdef" || name == "ifndef") {
        // In a skipped region the condition is not evaluated, so an expression there cannot give
        // errors, but an entry is still pushed to pair with its #endif.
        const bool parentActive = Active();
        bool value = false;
        if (parentActive) {
            if (name == "if") {
                value = Evaluate(t);
            } else {
                const std::string macro = FirstWord(t.rest);
                if (macro.empty())
                    diagnostics_.Error(t.where, "#" + name + " needs a name");
                // Compares two truths: for #ifdef the macro has to exist, for #ifndef it has to be
                // absent. With FOO undefined, #ifndef gives false == false, which is true.
                value = (macros_.count(macro) != 0) == (name == "ifdef");
            }
        }
        conditions_.push_back({parentActive && value, value, false, parentActive, t.where});
        return;
    }
    if (name == "elif" || name == "else" || name == "endif") {
        if (conditions_.empty()) {
            diagnostics_.Error(t.where, "#" + name + " without #if");
            return;
        }
        // The reference points into the stack, so it must not be used once the entry is popped.
        Condition& c = conditions_.back();
        if (name == "endif") {
            conditions_.pop_back();
            return;
        }
        if (c.sawElse) {
            diagnostics_.Error(t.where, "#" + name + " after #else");
            return;
        }
        if (name == "else") {
            c.sawElse = true;
            // Active just when no earlier branch was, and when the enclosing region is. Setting
            // taken afterwards records that the group has had its last branch.
            c.active = c.parentActive && !c.taken;
            c.taken = true;
            return;
        }
        // The order of the tests matters: once a branch was taken, or inside a skipped region, the
        // expression is not evaluated at all and so cannot report errors.
        const bool value = c.parentActive && !c.taken && Evaluate(t);
        c.active = value;
        c.taken = c.taken || value;
        return;
    }
    // Conditionals are dealt with above; from here on directives have effects, so in an inactive
    // branch they are ignored, unknown ones included.
    if (!Active())
        return;
    if (name == "define") {
        Define(t, mode);
    } else if (name == "undef") {
        macros_.erase(FirstWord(t.rest));
    } else if (name == "include") {
        Include(t, path, depth, mode);
    } else if (name == "error") {
        diagnostics_.Error(t.where, "#error " + Trim(t.rest));
    } else if (name == "pragma" && FirstWord(t.rest) == "once") {
        // Just marks the file. Its current reading goes on to the end, and Include turns away
        // later attempts.
        onceFiles_.insert(NormalisedPath(path));
    } else if (name == "pragma" || name.empty()) {
        // #pragma code_page and the like change nothing here: text is UTF-8.
    } else {
        diagnostics_.Error(t.where, "unknown directive '#" + name + "'");
    }
}

// Stores a macro under its name, replacing any earlier definition without a message. The body is
// lexed now but not expanded, so names in it take the values they have when the macro is used.
void Preprocessor::Define(const Token& t, LexMode mode)
{
    const std::string& rest = t.rest;
    size_t i = rest.find_first_not_of(" \t");
    size_t end = i;
    while (end < rest.size() && (std::isalnum(static_cast<unsigned char>(rest[end])) || rest[end] == '_'))
        ++end;
    if (i == std::string::npos || end == i || std::isdigit(static_cast<unsigned char>(rest[i]))) {
        diagnostics_.Error(t.where, "#define needs a name");
        return;
    }
    const std::string name = rest.substr(i, end - i);
    Macro macro;
    macro.where = t.where;
    // The body starts right after the name, with its spaces, and that decides the kind of macro as
    // in C: "A(x)" is function-like, while "A (1)" begins with a space and is a plain macro with a
    // body in parentheses.
    const std::string body = rest.substr(end);
    if (!body.empty() && body[0] == '(') {
        // Kept so that using one is reported; resource statements have no
        // use for them, and headers shared with C++ code may define some.
        // Their bodies are never read.
        macro.functionLike = true;
        macros_[name] = std::move(macro);
        return;
    }
    if (mode == LexMode::Header) {
        // A header's macro may be C++ (L'/', a statement, a cast); that is
        // only wrong where a script uses it.
        Diagnostics bodyErrors;
        // Errors go to a local list instead of the shared one, and the first is kept as the
        // problem. Emit then refuses the macro, whatever body was lexed.
        macro.body = Lex(body, t.where.file, t.where.line, LexMode::DirectiveLine, bodyErrors);
        if (!bodyErrors.Empty())
            macro.problem = bodyErrors.List().front().message;
    } else {
        macro.body = Lex(body, t.where.file, t.where.line, LexMode::DirectiveLine, diagnostics_);
    }
    // Left in, the End token would be copied into the output at each use and cut the script short
    // there.
    macro.body.pop_back();  // the End token
    macros_[name] = std::move(macro);
}

// A quoted name is looked for beside the including file first, an angled one just in the include
// folders. The first match wins, and an empty result means not found.
std::string Preprocessor::FindInclude(const std::string& name, bool quoted, const std::string& from) const
{
    std::error_code ec;
    if (fs::path(name).is_absolute())
        return fs::is_regular_file(name, ec) ? name : "";
    std::vector<std::string> dirs;
    if (quoted)
        dirs.push_back(fs::path(from).parent_path().string());
    dirs.insert(dirs.end(), includeDirs_.begin(), includeDirs_.end());
    for (const std::string& dir : dirs) {
        const fs::path candidate = dir.empty() ? fs::path(name) : fs::path(dir) / name;
        if (fs::is_regular_file(candidate, ec))
            return candidate.lexically_normal().string();
    }
    return "";
}

// Each failure here is reported at the directive and ends in a return, so the including file is
// read on without the missing one.
void Preprocessor::Include(const Token& t, const std::string& path, int depth, LexMode mode)
{
    const std::string spec = Trim(t.rest);
    const bool quoted = !spec.empty() && spec.front() == '"';
    const bool angled = !spec.empty() && spec.front() == '<';
    const char close = quoted ? '"' : '>';
    const size_t closeAt = spec.find(close, 1);
    // The tests run left to right, so the text after the closing mark is cut out only once that
    // mark is known to exist. For "a.h" in quotes closeAt is 4, and the name is the three
    // characters between the marks.
    if ((!quoted && !angled) || closeAt == std::string::npos || Trim(spec.substr(closeAt + 1)) != "") {
        diagnostics_.Error(t.where, "#include needs \"file\" or <file>");
        return;
    }
    const std::string name = spec.substr(1, closeAt - 1);
    if (depth + 1 > kMaxIncludeDepth) {
        diagnostics_.Error(t.where, "#include nested too deeply");
        return;
    }
    std::string found = FindInclude(name, quoted, path);
    // Only a fallback: a file of that name on the search path is used first. Searching with quoted
    // as false means win32.h is taken from the include folders, not from beside the script.
    if (found.empty() && IsWindowsHeaderName(name)) {
        found = FindInclude("win32.h", false, path);
        if (found.empty()) {
            diagnostics_.Error(t.where, "cannot find include file '" + name
                                            + "': it is read from win32.h, which is not on the include path");
            return;
        }
    }
    if (found.empty()) {
        // A header shared with C++ code includes the standard headers,
        // which hold nothing a script uses.
        if (angled && mode == LexMode::Header)
            return;
        diagnostics_.Error(t.where, "cannot find include file '" + name + "'");
        return;
    }
    if (onceFiles_.count(NormalisedPath(found)) != 0)
        return;
    std::string text;
    if (!ReadWholeFile(found, text)) {
        diagnostics_.Error(t.where, "cannot read include file '" + name + "'");
        return;
    }
    if (std::find(dependencies_.begin(), dependencies_.end(), found) == dependencies_.end())
        dependencies_.push_back(found);
    Process(NormaliseScriptText(text), found, depth + 1,
            IsHeaderFile(found) ? LexMode::Header : LexMode::Script);
}

// Answers whether an #if or #elif expression is non-zero. A faulty expression is reported and
// counts as false, so its branch is skipped.
bool Preprocessor::Evaluate(const Token& t)
{
    std::vector<Token> raw = Lex(t.rest, t.where.file, t.where.line, LexMode::DirectiveLine, diagnostics_);
    // "defined NAME" and "defined(NAME)" are answered before macros are
    // replaced; other names are replaced, and what is left counts 0.
    std::vector<Token> line;
    for (size_t i = 0; i < raw.size();) {
        const Token& r = raw[i];
        if (r.kind == TokenKind::Identifier && r.text == "defined") {
            size_t k = i + 1;
            const bool paren = k < raw.size() && raw[k].IsPunct("(");
            if (paren)
                ++k;
            // Checks for the name, and for the closing parenthesis if one was opened, before
            // anything is indexed, since the line may end at any point.
            if (k >= raw.size() || raw[k].kind != TokenKind::Identifier
                || (paren && (k + 1 >= raw.size() || !raw[k + 1].IsPunct(")")))) {
                diagnostics_.Error(t.where, "'defined' needs a name");
                return false;
            }
            Token n;
            n.kind = TokenKind::Number;
            // Any entry in the table counts, including function-like macros and those with a
            // problem, so asking whether one is defined gives no error even though using it would.
            n.number = macros_.count(raw[k].text) ? 1 : 0;
            n.text = std::to_string(n.number);
            n.where = r.where;
            line.push_back(n);
            i = paren ? k + 2 : k + 1;
            continue;
        }
        if (r.kind == TokenKind::End) {
            // The End token is copied too, because the cursor below needs it to know where the
            // line stops.
            line.push_back(r);
            break;
        }
        std::vector<std::string> expanding;
        // Expands into line instead of out_, so nothing of the condition reaches the parser.
        i = Emit(raw, i, expanding, r.where, false, line);
    }
    TokenCursor cursor(line);
    try {
        const Value v = ParseExpression(cursor, ExprMode::Preprocessor);
        // Catches what is left after a complete expression, as in "#if 1 2", which would otherwise
        // pass as 1.
        if (!cursor.AtEnd())
            cursor.Fail("the end of the #" + t.text + " line");
        return v.number != 0;
    } catch (const SyntaxError& e) {
        diagnostics_.Error(e.where, e.message);
        return false;
    }
}

} // namespace rc
