// Word completion: after two or more characters of a word (not all digits),
// a list of the longer words starting with them, taken from the document
// around the caret.
#include "editor/WordCompletion.h"

#include "editor/MyCodeEditor.h"

#include <cstring>
#include <set>

namespace editor {

namespace {

// The characters that end a word: blank, tab, CR, LF and these.
const char kWordSeparators[] = " \t\r\n@#$%^&*~-=+()[]{}\\/.,:;'\"!?<>`|";
constexpr size_t kMinPrefix = 2;
// Words are looked for this far before and after the caret, so a huge
// document costs no more per keystroke than a big one.
constexpr Sci_Position kSearchWindow = 1 << 17;
// A longer list is no help to anyone and slow to show.
constexpr size_t kMaxWords = 500;
// A word found near the window's end may run on this far beyond it.
constexpr Sci_Position kLongestWord = 1024;

bool IsSeparator(char c)
{
    return c != '\0' && std::strchr(kWordSeparators, c) != nullptr;
}

// Where a word starts for the search: after a character that is not a
// letter, digit, underscore or part of a multi-byte letter.
bool IsWordCharacter(unsigned char c)
{
    return c >= 0x80 || c == '_' || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
}

bool SameIgnoringCase(const char* a, const char* b, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = (unsigned char)a[i];
        unsigned char y = (unsigned char)b[i];
        if (x >= 'A' && x <= 'Z')
            x = (unsigned char)(x | 0x20);
        if (y >= 'A' && y <= 'Z')
            y = (unsigned char)(y | 0x20);
        if (x != y)
            return false;
    }
    return true;
}

struct SortOrder {
    bool operator()(const std::string& a, const std::string& b) const { return lstrcmpA(a.c_str(), b.c_str()) < 0; }
};

std::string TextRange(QScintilla& control, Sci_Position from, Sci_Position to)
{
    std::string text((size_t)(to - from) + 1, '\0');
    Sci_TextRange range{};
    range.chrg.cpMin = (Sci_PositionCR)from;
    range.chrg.cpMax = (Sci_PositionCR)to;
    range.lpstrText = text.data();
    control.Send(SCI_GETTEXTRANGE, 0, (LPARAM)&range);
    text.resize((size_t)(to - from));
    return text;
}

}  // namespace

std::vector<std::string> CompletionWords(QScintilla& scintilla, size_t& prefixLength)
{
    prefixLength = 0;
    const Sci_Position caret = scintilla.Send(SCI_GETCURRENTPOS);
    const Sci_Position lineStart =
        scintilla.Send(SCI_POSITIONFROMLINE, (WPARAM)scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)caret));
    const Sci_Position length = scintilla.Send(SCI_GETLENGTH);

    // The document around the caret, one byte more in front so a word start
    // at the window's edge is seen as one.
    const Sci_Position low = caret > kSearchWindow ? caret - kSearchWindow : 0;
    const Sci_Position high = length - caret > kSearchWindow ? caret + kSearchWindow : length;
    const Sci_Position readFrom = low > 0 ? low - 1 : 0;
    const Sci_Position readTo = length - high > kLongestWord ? high + kLongestWord : length;
    const std::string text = TextRange(scintilla, readFrom, readTo);
    auto at = [&](Sci_Position position) { return text[(size_t)(position - readFrom)]; };

    // The prefix is looked for only in the text taken: a word that runs on
    // before it is longer than any in the window, so nothing completes it.
    const Sci_Position prefixLimit = lineStart > readFrom ? lineStart : readFrom;
    Sci_Position start = caret;
    while (start > prefixLimit && !IsSeparator(at(start - 1)))
        --start;
    if (start == readFrom && readFrom > lineStart)
        return {};
    if ((size_t)(caret - start) < kMinPrefix)
        return {};
    const std::string prefix = text.substr((size_t)(start - readFrom), (size_t)(caret - start));
    if (prefix.find_first_not_of("0123456789") == std::string::npos)
        return {};
    prefixLength = prefix.size();

    std::set<std::string, SortOrder> words;
    Sci_Position m = low;
    while (m + (Sci_Position)prefixLength <= high && words.size() < kMaxWords) {
        const bool wordStart = m == 0 || !IsWordCharacter((unsigned char)at(m - 1));
        if (!wordStart || !SameIgnoringCase(&text[(size_t)(m - readFrom)], prefix.c_str(), prefixLength)) {
            ++m;
            continue;
        }
        Sci_Position end = m + (Sci_Position)prefixLength;
        // The word being typed is no suggestion.
        if (end == caret) {
            m = end;
            continue;
        }
        // A zero byte ends a word too: it would cut the list short.
        while (end < readTo && !IsSeparator(at(end)) && at(end) != '\0')
            ++end;
        if (end - m > (Sci_Position)prefixLength)
            words.insert(text.substr((size_t)(m - readFrom), (size_t)(end - m)));
        m = end;
    }
    return std::vector<std::string>(words.begin(), words.end());
}

void MyCodeEditor::AutoComplete()
{
    size_t prefixLength = 0;
    const std::vector<std::string> words = CompletionWords(scintilla, prefixLength);
    if (words.empty())
        return;
    std::string list;
    for (const std::string& word : words) {
        if (!list.empty())
            list += ' ';
        list += word;
    }
    scintilla.Send(SCI_AUTOCSETIGNORECASE, 1);
    scintilla.Send(SCI_AUTOCSETSEPARATOR, ' ');
    scintilla.Send(SCI_AUTOCSETFILLUPS, 0, (LPARAM) "\t\n\r");
    scintilla.Send(SCI_AUTOCSETCHOOSESINGLE, 0);
    // Sorted already; a list of the code intelligence before may have set
    // its own order.
    scintilla.Send(SCI_AUTOCSETORDER, 0);
    serverCompletion.Forget();
    scintilla.Send(SCI_AUTOCSHOW, prefixLength, (LPARAM)list.c_str());
}

}  // namespace editor
