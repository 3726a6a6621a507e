// The Windows quoting rules of command lines.
#include "platform/kernel/command_line_split.h"

namespace platform::kernel {
namespace {

// Only space and tab separate words; a newline stays inside a word when splitting, although
// NeedsQuotes still quotes it.
bool IsBlank(WCHAR c)
{
    return c == L' ' || c == L'\t';
}

const WCHAR* SkipBlanks(const WCHAR* p)
{
    while (IsBlank(*p))
        ++p;
    return p;
}

// Callers must rule out null, since p is read at once.
void AppendArguments(const WCHAR* p, std::vector<std::wstring>& words)
{
    p = SkipBlanks(p);
    while (*p != 0) {
        std::wstring word;
        bool quoted = false;
        while (*p != 0 && (quoted || !IsBlank(*p))) {
            if (*p == L'\\') {
                // Backslashes are special only in a run that ends at a double quote. Three and a
                // quote give one backslash and a literal quote; two and a quote give one
                // backslash, and the quote is left for the next pass to toggle quoting.
                size_t count = 0;
                while (*p == L'\\') {
                    ++count;
                    ++p;
                }
                if (*p == L'"') {
                    word.append(count / 2, L'\\');
                    if (count % 2 == 1) {
                        word.push_back(L'"');
                        ++p;
                    }
                } else {
                    word.append(count, L'\\');
                }
                continue;
            }
            if (*p == L'"') {
                // Inside quotes a doubled quote is one literal quote and quoting stays on, so
                // "a""b" gives a"b.
                if (quoted && p[1] == L'"') {
                    word.push_back(L'"');
                    p += 2;
                } else {
                    quoted = !quoted;
                    ++p;
                }
                continue;
            }
            word.push_back(*p++);
        }
        // Pushed even when empty, so that "" counts as an argument.
        words.push_back(word);
        p = SkipBlanks(p);
    }
}

bool NeedsQuotes(const std::wstring& word)
{
    return word.empty() || word.find_first_of(L" \t\n\v\"") != std::wstring::npos;
}

} // namespace

std::vector<std::wstring> SplitCommandLine(const WCHAR* line)
{
    std::vector<std::wstring> words;
    if (line == nullptr || *line == 0)
        return words;
    std::wstring name;
    bool quoted = false;
    const WCHAR* p = line;
    // The program name has no escapes: backslashes are literal and quotes only toggle. A line that
    // starts with a blank gets an empty name.
    while (*p != 0 && (quoted || !IsBlank(*p))) {
        if (*p == L'"')
            quoted = !quoted;
        else
            name.push_back(*p);
        ++p;
    }
    words.push_back(name);
    AppendArguments(p, words);
    return words;
}

std::vector<std::wstring> SplitArguments(const WCHAR* text)
{
    std::vector<std::wstring> words;
    if (text != nullptr)
        AppendArguments(text, words);
    return words;
}

std::wstring QuoteProgramName(const std::wstring& name)
{
    // A program name cannot hold a double quote; it is left out.
    std::wstring plain;
    for (WCHAR c : name) {
        if (c != L'"')
            plain.push_back(c);
    }
    if (plain.empty() || plain.find_first_of(L" \t") != std::wstring::npos)
        return L"\"" + plain + L"\"";
    return plain;
}

std::wstring QuoteArgument(const std::wstring& argument)
{
    if (!NeedsQuotes(argument))
        return argument;
    std::wstring quoted = L"\"";
    // Backslashes are held back until the next character shows whether they need doubling.
    size_t backslashes = 0;
    for (WCHAR c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"') {
            // One backslash before a quote becomes three, which AppendArguments turns back into
            // one backslash and a literal quote.
            quoted.append(backslashes * 2 + 1, L'\\');
        } else {
            quoted.append(backslashes, L'\\');
        }
        backslashes = 0;
        quoted.push_back(c);
    }
    // Doubled, or the last backslash would escape the closing quote.
    quoted.append(backslashes * 2, L'\\');
    quoted.push_back(L'"');
    return quoted;
}

std::wstring JoinCommandLine(const std::vector<std::wstring>& words)
{
    std::wstring line;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0)
            line.push_back(L' ');
        // The first word is quoted differently because SplitCommandLine reads it without escapes.
        line += i == 0 ? QuoteProgramName(words[i]) : QuoteArgument(words[i]);
    }
    return line;
}

} // namespace platform::kernel
