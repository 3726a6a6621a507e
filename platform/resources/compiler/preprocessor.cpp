#include "compiler/preprocessor.h"

#include "compiler/cursor.h"
#include "compiler/expression.h"
#include "compiler/lexer.h"
#include "compiler/system_header.h"
#include "compiler/text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace rc {
namespace {

constexpr int kMaxIncludeDepth = 32;

bool IsHeaderFile(const std::string& path)
{
    std::string ext = fs::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    static const char* const headers[] = {".h", ".hh", ".hpp", ".hxx", ".c", ".cc", ".cpp", ".cxx"};
    return std::any_of(std::begin(headers), std::end(headers), [&](const char* e) { return ext == e; });
}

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
    dependencies_.push_back(path);
    Process(NormaliseScriptText(text), path, 0, LexMode::Script);
    Token end;
    end.kind = TokenKind::End;
    end.lineStart = true;
    end.where = out_.empty() ? Location{path, 1} : out_.back().where;
    out_.push_back(end);
    return std::move(out_);
}

bool Preprocessor::Active() const
{
    return conditions_.empty() || conditions_.back().active;
}

void Preprocessor::Process(const std::string& text, const std::string& path, int depth, LexMode mode)
{
    const std::vector<Token> tokens = Lex(text, path, 1, mode, diagnostics_);
    const size_t outerConditions = conditions_.size();
    for (const Token& t : tokens) {
        if (t.kind == TokenKind::End)
            break;
        if (t.kind == TokenKind::Directive) {
            Directive(t, path, depth);
            continue;
        }
        if (!Active())
            continue;
        std::vector<std::string> expanding;
        Emit(t, expanding, t.where, t.lineStart, out_);
    }
    // Every #if opened in a file closes in it.
    while (conditions_.size() > outerConditions) {
        diagnostics_.Error(conditions_.back().where, "#if without #endif");
        conditions_.pop_back();
    }
}

void Preprocessor::Emit(const Token& t, std::vector<std::string>& expanding, const Location& use,
                        bool lineStart, std::vector<Token>& out)
{
    if (t.kind == TokenKind::Identifier) {
        const auto it = macros_.find(t.text);
        if (it != macros_.end()
            && std::find(expanding.begin(), expanding.end(), t.text) == expanding.end()) {
            if (it->second.functionLike) {
                diagnostics_.Error(use, "function-like macro '" + t.text + "' cannot be used here");
                return;
            }
            expanding.push_back(t.text);
            bool first = true;
            for (const Token& b : it->second.body) {
                Emit(b, expanding, use, first && lineStart, out);
                first = false;
            }
            expanding.pop_back();
            return;
        }
    }
    Token copy = t;
    copy.where = use;
    copy.lineStart = lineStart;
    out.push_back(std::move(copy));
}

void Preprocessor::Directive(const Token& t, const std::string& path, int depth)
{
    const std::string& name = t.text;
    if (name == "if" || name == "ifdef" || name == "ifndef") {
        const bool parentActive = Active();
        bool value = false;
        if (parentActive) {
            if (name == "if") {
                value = Evaluate(t);
            } else {
                const std::string macro = FirstWord(t.rest);
                if (macro.empty())
                    diagnostics_.Error(t.where, "#" + name + " needs a name");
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
            c.active = c.parentActive && !c.taken;
            c.taken = true;
            return;
        }
        const bool value = c.parentActive && !c.taken && Evaluate(t);
        c.active = value;
        c.taken = c.taken || value;
        return;
    }
    if (!Active())
        return;
    if (name == "define") {
        Define(t);
    } else if (name == "undef") {
        macros_.erase(FirstWord(t.rest));
    } else if (name == "include") {
        Include(t, path, depth);
    } else if (name == "error") {
        diagnostics_.Error(t.where, "#error " + Trim(t.rest));
    } else if (name == "pragma" || name.empty()) {
        // #pragma code_page and the like change nothing here: text is UTF-8.
    } else {
        diagnostics_.Error(t.where, "unknown directive '#" + name + "'");
    }
}

void Preprocessor::Define(const Token& t)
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
    std::string body = rest.substr(end);
    if (!body.empty() && body[0] == '(') {
        // Kept so that using one is reported; resource statements have no
        // use for them, and headers shared with C++ code may define some.
        macro.functionLike = true;
        const size_t close = body.find(')');
        body = close == std::string::npos ? "" : body.substr(close + 1);
    }
    macro.body = Lex(body, t.where.file, t.where.line, LexMode::DirectiveLine, diagnostics_);
    macro.body.pop_back();  // the End token
    macros_[name] = std::move(macro);
}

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

void Preprocessor::Include(const Token& t, const std::string& path, int depth)
{
    const std::string spec = Trim(t.rest);
    const bool quoted = !spec.empty() && spec.front() == '"';
    const bool angled = !spec.empty() && spec.front() == '<';
    const char close = quoted ? '"' : '>';
    const size_t closeAt = spec.find(close, 1);
    if ((!quoted && !angled) || closeAt == std::string::npos || Trim(spec.substr(closeAt + 1)) != "") {
        diagnostics_.Error(t.where, "#include needs \"file\" or <file>");
        return;
    }
    const std::string name = spec.substr(1, closeAt - 1);
    if (depth + 1 > kMaxIncludeDepth) {
        diagnostics_.Error(t.where, "#include nested too deeply");
        return;
    }
    const std::string found = FindInclude(name, quoted, path);
    if (found.empty()) {
        if (IsSystemHeaderName(name)) {
            if (!systemHeaderRead_) {
                systemHeaderRead_ = true;
                Process(SystemHeaderText(), "<" + name + ">", depth + 1, LexMode::Header);
            }
            return;
        }
        diagnostics_.Error(t.where, "cannot find include file '" + name + "'");
        return;
    }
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

bool Preprocessor::Evaluate(const Token& t)
{
    std::vector<Token> raw = Lex(t.rest, t.where.file, t.where.line, LexMode::DirectiveLine, diagnostics_);
    // "defined NAME" and "defined(NAME)" are answered before macros are
    // replaced; other names are replaced, and what is left counts 0.
    std::vector<Token> line;
    for (size_t i = 0; i < raw.size(); ++i) {
        const Token& r = raw[i];
        if (r.kind == TokenKind::Identifier && r.text == "defined") {
            size_t k = i + 1;
            const bool paren = k < raw.size() && raw[k].IsPunct("(");
            if (paren)
                ++k;
            if (k >= raw.size() || raw[k].kind != TokenKind::Identifier
                || (paren && (k + 1 >= raw.size() || !raw[k + 1].IsPunct(")")))) {
                diagnostics_.Error(t.where, "'defined' needs a name");
                return false;
            }
            Token n;
            n.kind = TokenKind::Number;
            n.number = macros_.count(raw[k].text) ? 1 : 0;
            n.text = std::to_string(n.number);
            n.where = r.where;
            line.push_back(n);
            i = paren ? k + 1 : k;
            continue;
        }
        if (r.kind == TokenKind::End) {
            line.push_back(r);
            break;
        }
        std::vector<std::string> expanding;
        Emit(r, expanding, r.where, false, line);
    }
    TokenCursor cursor(line);
    try {
        const Value v = ParseExpression(cursor, ExprMode::Preprocessor);
        if (!cursor.AtEnd())
            cursor.Fail("the end of the #" + t.text + " line");
        return v.number != 0;
    } catch (const SyntaxError& e) {
        diagnostics_.Error(e.where, e.message);
        return false;
    }
}

} // namespace rc
