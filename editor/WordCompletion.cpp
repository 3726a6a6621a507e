// Word completion: after two or more characters of a word (not all digits),
// a list of the longer words of the whole document starting with them, taken
// from an index of its words.
#include "editor/WordCompletion.h"

#include "editor/DocumentWords.h"
#include "editor/MyCodeEditor.h"

#include <algorithm>

namespace editor {

namespace {

constexpr size_t kMinPrefix = 2;
// The prefix is looked for this far back from the caret at most: no one
// completes a longer one, and a keystroke stays cheap on a huge line.
constexpr Sci_Position kLongestPrefix = 1 << 17;
// How far before and after the caret words are taken from while the whole
// document is being counted.
constexpr Sci_Position kNearCaret = 1 << 16;

struct SortOrder {
    bool operator()(const std::string& a, const std::string& b) const { return lstrcmpA(a.c_str(), b.c_str()) < 0; }
};

}  // namespace

std::vector<std::string> CompletionWords(QScintilla& scintilla, const tools::WordIndex& index, size_t& prefixLength,
                                         bool* cut)
{
    prefixLength = 0;
    if (cut != nullptr)
        *cut = false;
    const Sci_Position caret = scintilla.Send(SCI_GETCURRENTPOS);
    const Sci_Position lineStart =
        scintilla.Send(SCI_POSITIONFROMLINE, (WPARAM)scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)caret));

    // The prefix is looked for only in the text taken; a longer one is not
    // completed.
    const Sci_Position low = caret - lineStart > kLongestPrefix ? caret - kLongestPrefix - 1 : lineStart;
    const std::string text = scintilla.TextRange(low, caret);
    size_t start = text.size();
    while (start > 0 && !tools::WordIndex::IsSeparator(text[start - 1]))
        --start;
    if (start == 0 && low > lineStart)
        return {};
    if (text.size() - start < kMinPrefix)
        return {};
    const std::string prefix = text.substr(start);
    if (prefix.find_first_not_of("0123456789") == std::string::npos)
        return {};
    prefixLength = prefix.size();

    // The word being typed is no suggestion, unless it occurs elsewhere too.
    const Sci_Position wordEnd = WordEndAfter(scintilla, caret, scintilla.Send(SCI_GETLENGTH));
    const std::string typed = prefix + scintilla.TextRange(caret, wordEnd);
    const std::string skip = index.CountOf(typed) == 1 ? typed : std::string();

    // One more than shown tells whether any were left out.
    std::vector<std::string> words = index.Best(prefix, kMaxOffers + 1, skip);
    if (words.size() > kMaxOffers) {
        words.resize(kMaxOffers);
        if (cut != nullptr)
            *cut = true;
    }
    std::sort(words.begin(), words.end(), SortOrder());
    return words;
}

void CountWordsNearCaret(QScintilla& scintilla, tools::WordIndex& index)
{
    const Sci_Position caret = scintilla.Send(SCI_GETCURRENTPOS);
    const Sci_Position length = scintilla.Send(SCI_GETLENGTH);
    // Whole words only: the text taken runs to word ends on both sides.
    const Sci_Position from = WordStartBefore(scintilla, caret > kNearCaret ? caret - kNearCaret : 0);
    const Sci_Position to = WordEndAfter(scintilla, length - caret > kNearCaret ? caret + kNearCaret : length, length);
    index.Clear();
    index.CountAll(scintilla.TextRange(from, to));
}

const tools::WordIndex& MyCodeEditor::Words()
{
    return words.WaitForIndex();
}

void MyCodeEditor::AutoComplete()
{
    const tools::WordIndex* index = words.Index();
    tools::WordIndex nearby;
    if (index == nullptr) {
        CountWordsNearCaret(scintilla, nearby);
        index = &nearby;
    }
    size_t prefixLength = 0;
    const std::vector<std::string> offers = CompletionWords(scintilla, *index, prefixLength, &offersCut);
    if (offers.empty())
        return;
    std::string list;
    for (const std::string& word : offers) {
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
