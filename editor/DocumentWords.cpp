#include "editor/DocumentWords.h"

#include <string>
#include <string_view>

namespace editor {

namespace {

// Only the notices sent before a change: the component's accessible
// interface counts the characters from the start of the document to the
// change for each SC_MOD_INSERTTEXT and SC_MOD_DELETETEXT notice it sends,
// which makes a keystroke far down a huge document slow. The notice before
// an insertion carries no text: the words it touches are counted again
// once it is in (FinishInsertion).
constexpr int kFollowedChanges = SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE;
// Text read at a time when following a word to its start or end.
constexpr Sci_Position kChunk = 4096;

}  // namespace

Sci_Position WordStartBefore(QScintilla& control, Sci_Position position)
{
    while (position > 0) {
        const Sci_Position from = position > kChunk ? position - kChunk : 0;
        const std::string text = control.TextRange(from, position);
        size_t at = text.size();
        while (at > 0 && tools::WordIndex::IsWordCharacter(text[at - 1]))
            --at;
        if (at > 0)
            return from + (Sci_Position)at;
        position = from;
    }
    return 0;
}

Sci_Position WordEndAfter(QScintilla& control, Sci_Position position, Sci_Position length)
{
    while (position < length) {
        const Sci_Position to = length - position > kChunk ? position + kChunk : length;
        const std::string text = control.TextRange(position, to);
        size_t at = 0;
        while (at < text.size() && tools::WordIndex::IsWordCharacter(text[at]))
            ++at;
        if (at < text.size())
            return position + (Sci_Position)at;
        position = to;
    }
    return length;
}

void DocumentWords::Attach(HWND target)
{
    window = target;
    control.Send(SCI_SETMODEVENTMASK, kFollowedChanges);
}

void DocumentWords::Pause()
{
    control.Send(SCI_SETMODEVENTMASK, 0);
}

void DocumentWords::Recount()
{
    insertion.pending = false;
    ++number;
    counter.Stop();
    index.Clear();
    changes.Clear();
    control.Send(SCI_SETMODEVENTMASK, kFollowedChanges);
    const auto length = (size_t)control.Send(SCI_GETLENGTH);
    const auto* text = (const char*)control.Send(SCI_GETCHARACTERPOINTER);
    if (text == nullptr) {
        state = State::Current;
        return;
    }
    if (length <= (size_t)kCountAtOnce || window == nullptr) {
        CountHere(text, length);
        return;
    }
    const HWND target = window;
    const WPARAM count = number;
    const bool started = counter.Start(std::string(text, length), [target, count] {
        PostMessageW(target, kMessage, count, kCounted);
    });
    if (started)
        state = State::Counting;
    else
        CountHere(text, length);
}

void DocumentWords::CountHere(const char* text, size_t length)
{
    index.CountAll(std::string_view(text, length));
    state = State::Current;
}

void DocumentWords::Follow(const SCNotification& change)
{
    FinishInsertion();
    const bool inserting = (change.modificationType & SC_MOD_BEFOREINSERT) != 0;
    const bool deleting = (change.modificationType & SC_MOD_BEFOREDELETE) != 0;
    if (state == State::Stale || (!inserting && !deleting) || change.length <= 0)
        return;
    if (change.length > kCountAtOnce) {
        WantRecount();
        return;
    }
    // The words touching the changed text are counted again: they run from
    // the start of the word before it to the end of the word after it.
    const Sci_Position from = change.position;
    const Sci_Position to = deleting ? change.position + change.length : change.position;
    const Sci_Position start = WordStartBefore(control, from);
    const Sci_Position end = WordEndAfter(control, to, control.Send(SCI_GETLENGTH));
    tools::WordIndex& counts = Counts();
    counts.Remove(control.TextRange(start, end));
    if (deleting) {
        counts.Add(control.TextRange(start, from) + control.TextRange(to, end));
        return;
    }
    insertion = {true, start, end + change.length};
}

void DocumentWords::FinishInsertion()
{
    if (!insertion.pending)
        return;
    insertion.pending = false;
    Counts().Add(control.TextRange(insertion.start, insertion.end));
}

tools::WordIndex& DocumentWords::Counts()
{
    return state == State::Counting ? changes : index;
}

// The change is still to come: the text is counted once it is made.
void DocumentWords::WantRecount()
{
    insertion.pending = false;
    counter.Stop();
    index.Clear();
    changes.Clear();
    state = State::Stale;
    ++number;
    if (window != nullptr)
        PostMessageW(window, kMessage, number, kRecount);
}

void DocumentWords::OnMessage(WPARAM about, LPARAM what)
{
    FinishInsertion();
    if (about != number)
        return;
    if (what == kRecount && state == State::Stale)
        Recount();
    else if (what == kCounted && state == State::Counting)
        TakeCount();
}

void DocumentWords::TakeCount()
{
    tools::WordIndex counted = counter.Take();
    counted.Merge(changes);
    changes.Clear();
    index = std::move(counted);
    state = State::Current;
}

const tools::WordIndex* DocumentWords::Index()
{
    FinishInsertion();
    return state == State::Current ? &index : nullptr;
}

const tools::WordIndex& DocumentWords::WaitForIndex()
{
    FinishInsertion();
    if (state == State::Stale)
        Recount();
    if (state == State::Counting)
        TakeCount();
    return index;
}

void DocumentWords::Stop()
{
    FinishInsertion();
    counter.Stop();
    window = nullptr;
    if (state == State::Counting) {
        index.Clear();
        changes.Clear();
        state = State::Stale;
    }
}

}  // namespace editor
