// The words of an editor's whole document, for completion: counted afresh
// after a load (a big text on a thread of its own, so the editor stays
// usable meanwhile), then kept up to date change by change from the
// control's modification notices.
#pragma once

#include "editor/QScintilla.h"

#include "tools/words/WordCounter.h"
#include "tools/words/WordIndex.h"

namespace editor {

// Where the word that touches a position from the front starts, and where
// the one that touches it from behind ends.
Sci_Position WordStartBefore(QScintilla& control, Sci_Position position);
Sci_Position WordEndAfter(QScintilla& control, Sci_Position position, Sci_Position length);

class DocumentWords {
public:
    explicit DocumentWords(QScintilla& control) : control(control) {}

    // Posted to the window given to Attach: wParam the number of the count
    // it is about, lParam kCounted (the thread is done) or kRecount (a huge
    // change wants the text counted again).
    static constexpr UINT kMessage = WM_APP + 50;
    static constexpr LPARAM kCounted = 0;
    static constexpr LPARAM kRecount = 1;
    // Texts up to this size are counted at once; so are changes: a bigger
    // one has the whole text counted again.
    static constexpr Sci_Position kCountAtOnce = 1 << 20;

    // Once the control is made: its changes are followed from now on.
    void Attach(HWND window);
    // While a file loads, changes are not followed: Recount counts them.
    void Pause();
    // Counts the whole text again and follows the changes from now on.
    void Recount();
    // From SCN_MODIFIED.
    void Follow(const SCNotification& change);
    // kMessage arrived.
    void OnMessage(WPARAM number, LPARAM what);
    // Before the window goes: a count under way is stopped.
    void Stop();

    // The words of the whole document; null while they are being counted.
    const tools::WordIndex* Index();
    // The words of the whole document, waiting for a count under way.
    const tools::WordIndex& WaitForIndex();

private:
    enum class State {
        Current,
        // The counting thread has a copy of the text; the changes made
        // since are kept apart.
        Counting,
        // After a huge change, until the text is counted again.
        Stale,
    };

    // Where the words touched by an insertion are, once it is in.
    struct Insertion {
        bool pending = false;
        Sci_Position start = 0;
        Sci_Position end = 0;
    };

    void FinishInsertion();
    // What changes go to: the index, or the changes kept apart.
    tools::WordIndex& Counts();
    void TakeCount();
    void CountHere(const char* text, size_t length);
    void WantRecount();

    QScintilla& control;
    HWND window = nullptr;
    State state = State::Current;
    // Tells a message about an earlier count from one about the last.
    WPARAM number = 0;
    Insertion insertion;
    tools::WordIndex index;
    tools::WordIndex changes;
    tools::WordCounter counter;
};

}  // namespace editor
