#include "tools/DiagnosticParser.h"

namespace tools {

namespace {

struct SeverityWord {
    std::string_view text;
    DiagnosticSeverity severity;
};

// After the place and its colon; the first one on the line counts, so a
// message that quotes another keeps its own severity.
const SeverityWord kSeverityWords[] = {
    {": error: ", DiagnosticSeverity::Error},     {": fatal error: ", DiagnosticSeverity::Error},
    {": warning: ", DiagnosticSeverity::Warning}, {": note: ", DiagnosticSeverity::Note},
    {": remark: ", DiagnosticSeverity::Note},
};

// The same words opening a line, as clang's driver and lld write them.
const SeverityWord kLeadingWords[] = {
    {"error: ", DiagnosticSeverity::Error},
    {"fatal error: ", DiagnosticSeverity::Error},
    {"warning: ", DiagnosticSeverity::Warning},
};

// GNU ld names the place but no severity.
const std::string_view kLdErrors[] = {": undefined reference to ", ": multiple definition of "};

// lld's lines that place the message before them.
const std::string_view kLinkerPlaces[] = {">>> referenced by ", ">>> defined at "};
constexpr std::string_view kLinkerLine = ">>>";

// Reads the number that ends the text; false when it ends with no digit or
// the number is too large to be a line.
bool TakeTrailingNumber(std::string_view& text, int& number)
{
    size_t start = text.size();
    while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9')
        --start;
    const size_t digits = text.size() - start;
    if (digits == 0 || digits > 9)
        return false;
    number = 0;
    for (size_t i = start; i < text.size(); ++i)
        number = number * 10 + (text[i] - '0');
    text = text.substr(0, start);
    return true;
}

// "path:line:column" or "path:line", read from the right, since the path
// may hold colons of its own ("C:\src\main.cpp", "/a:b/main.cpp").
bool SplitPlace(std::string_view place, std::string& path, int& line, int& column)
{
    int last = 0;
    if (!TakeTrailingNumber(place, last) || place.empty() || place.back() != ':')
        return false;
    place.remove_suffix(1);
    std::string_view beforeColumn = place;
    int first = 0;
    if (TakeTrailingNumber(beforeColumn, first) && !beforeColumn.empty() && beforeColumn.back() == ':') {
        beforeColumn.remove_suffix(1);
        place = beforeColumn;
        line = first;
        column = last;
    } else {
        line = last;
        column = 0;
    }
    if (place.empty() || place[0] == ':' || line <= 0)
        return false;
    path.assign(place);
    return true;
}

std::string_view WithoutLineEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

}  // namespace

void DiagnosticParser::Reset()
{
    pending = false;
    pendingMessage.clear();
}

bool DiagnosticParser::Take(std::string_view line, ParsedDiagnostic& diagnostic)
{
    line = WithoutLineEnd(line);
    if (line.starts_with(kLinkerLine)) {
        if (!pending)
            return false;
        for (std::string_view opening : kLinkerPlaces) {
            if (line.starts_with(opening))
                return TakeLinkerPlace(line.substr(opening.size()), diagnostic);
        }
        return false;
    }
    pending = false;
    // Source excerpts, carets, fix-its and empty lines.
    if (line.empty() || line[0] == ' ' || line[0] == '\t')
        return false;

    for (const SeverityWord& word : kLeadingWords) {
        if (line.starts_with(word.text)) {
            pending = true;
            pendingSeverity = word.severity;
            pendingMessage.assign(line.substr(word.text.size()));
            return false;
        }
    }

    size_t earliest = std::string_view::npos;
    const SeverityWord* found = nullptr;
    for (const SeverityWord& word : kSeverityWords) {
        const size_t at = line.find(word.text);
        if (at < earliest) {
            earliest = at;
            found = &word;
        }
    }
    if (found != nullptr) {
        const std::string_view message = line.substr(earliest + found->text.size());
        if (!SplitPlace(line.substr(0, earliest), diagnostic.path, diagnostic.line, diagnostic.column)) {
            // A tool's own message ("ld.lld: error: ..."); its places may follow.
            pending = true;
            pendingSeverity = found->severity;
            pendingMessage.assign(message);
            return false;
        }
        diagnostic.severity = found->severity;
        diagnostic.message.assign(message);
        diagnostic.linker = false;
        return true;
    }

    for (std::string_view words : kLdErrors) {
        const size_t at = line.find(words);
        if (at == std::string_view::npos)
            continue;
        if (!SplitPlace(line.substr(0, at), diagnostic.path, diagnostic.line, diagnostic.column))
            return false;
        diagnostic.severity = DiagnosticSeverity::Error;
        diagnostic.message.assign(line.substr(at + 2));
        diagnostic.linker = true;
        return true;
    }
    return false;
}

// "main.cpp:5 (/src/main.cpp:5)": the place in brackets is the fuller one;
// "main.cpp" alone or an object ("/tmp/main.o:(main)") has no line.
bool DiagnosticParser::TakeLinkerPlace(std::string_view place, ParsedDiagnostic& diagnostic) const
{
    const size_t open = place.rfind(" (");
    if (place.ends_with(")") && open != std::string_view::npos)
        place = place.substr(open + 2, place.size() - open - 3);
    std::string path;
    int line = 0;
    int column = 0;
    if (!SplitPlace(place, path, line, column) || column != 0)
        return false;
    diagnostic.severity = pendingSeverity;
    diagnostic.path = path;
    diagnostic.line = line;
    diagnostic.column = 0;
    diagnostic.message = pendingMessage;
    diagnostic.linker = true;
    return true;
}

}  // namespace tools
