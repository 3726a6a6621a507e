// Word completion: after two or more characters of a word (not all digits),
// a list of the longer words of the whole document starting with them, taken
// from an index of its words.
#include "editor/WordCompletion.h"

#include "editor/MyCodeEditor.h"

#include <algorithm>

namespace editor {

namespace {

constexpr size_t kMinPrefix = 2;
// The prefix is looked for this far back from the caret at most: no one
// completes a longer one, and a keystroke stays cheap on a huge line.
constexpr Sci_Position kLongestPrefix = 1 << 17;
// Text read at a time when following a word to its end.
constexpr Sci_Position kChunk = 4096;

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

// Where the word that touches position from the front starts.
Sci_Position WordStartBefore(QScintilla& control, Sci_Position position)
{
    while (position > 0) {
        const Sci_Position from = position > kChunk ? position - kChunk : 0;
        const std::string text = TextRange(control, from, position);
        size_t at = text.size();
        while (at > 0 && WordIndex::IsWordCharacter(text[at - 1]))
            --at;
        if (at > 0)
            return from + (Sci_Position)at;
        position = from;
    }
    return 0;
}

// Where the word that touches position from behind ends.
Sci_Position WordEndAfter(QScintilla& control, Sci_Position position, Sci_Position length)
{
    while (position < length) {
        const Sci_Position to = length - position > kChunk ? position + kChunk : length;
        const std::string text = TextRange(control, position, to);
        size_t at = 0;
        while (at < text.size() && WordIndex::IsWordCharacter(text[at]))
            ++at;
        if (at < text.size())
            return position + (Sci_Position)at;
        position = to;
    }
    return length;
}

}  // namespace

void IndexDocument(QScintilla& scintilla, WordIndex& index)
{
    index.Clear();
    const auto text = (const char*)scintilla.Send(SCI_GETCHARACTERPOINTER);
    if (text != nullptr)
        index.Add(std::string_view(text, (size_t)scintilla.Send(SCI_GETLENGTH)));
}

void UpdateWordIndex(QScintilla& scintilla, WordIndex& index, const SCNotification& change)
{
    const bool inserted = (change.modificationType & SC_MOD_INSERTTEXT) != 0;
    const bool deleting = (change.modificationType & SC_MOD_BEFOREDELETE) != 0;
    if (!inserted && !deleting)
        return;
    // The words touching the changed text are counted again: before the
    // change they ran from start to end with the changed text taken out
    // (an insertion) or in (a deletion), after it the other way round.
    const Sci_Position from = change.position;
    const Sci_Position to = change.position + change.length;
    const Sci_Position length = scintilla.Send(SCI_GETLENGTH);
    const Sci_Position start = WordStartBefore(scintilla, from);
    const Sci_Position end = WordEndAfter(scintilla, to, length);
    const std::string head = TextRange(scintilla, start, from);
    const std::string middle = TextRange(scintilla, from, to);
    const std::string tail = TextRange(scintilla, to, end);
    const std::string without = head + tail;
    const std::string with = head + middle + tail;
    index.Remove(inserted ? without : with);
    index.Add(inserted ? with : without);
}

std::vector<std::string> CompletionWords(QScintilla& scintilla, const WordIndex& index, size_t& prefixLength)
{
    prefixLength = 0;
    const Sci_Position caret = scintilla.Send(SCI_GETCURRENTPOS);
    const Sci_Position lineStart =
        scintilla.Send(SCI_POSITIONFROMLINE, (WPARAM)scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)caret));

    // The prefix is looked for only in the text taken; a longer one is not
    // completed.
    const Sci_Position low = caret - lineStart > kLongestPrefix ? caret - kLongestPrefix - 1 : lineStart;
    const std::string text = TextRange(scintilla, low, caret);
    size_t start = text.size();
    while (start > 0 && !WordIndex::IsSeparator(text[start - 1]))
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
    const std::string typed = prefix + TextRange(scintilla, caret, wordEnd);

    std::vector<std::string> words = index.StartingWith(prefix);
    if (index.CountOf(typed) == 1) {
        for (auto at = words.begin(); at != words.end(); ++at) {
            if (*at == typed) {
                words.erase(at);
                break;
            }
        }
    }
    std::sort(words.begin(), words.end(), SortOrder());
    return words;
}

const WordIndex& MyCodeEditor::Words()
{
    if (!wordsIndexed) {
        IndexDocument(scintilla, words);
        scintilla.Send(SCI_SETMODEVENTMASK, SC_MOD_INSERTTEXT | SC_MOD_BEFOREDELETE);
        wordsIndexed = true;
    }
    return words;
}

void MyCodeEditor::AutoComplete()
{
    size_t prefixLength = 0;
    const std::vector<std::string> offers = CompletionWords(scintilla, Words(), prefixLength);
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
    scintilla.Send(SCI_AUTOCSHOW, prefixLength, (LPARAM)list.c_str());
}

}  // namespace editor
