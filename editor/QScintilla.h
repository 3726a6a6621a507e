// The host of one editing-component window ("Scintilla"): every message to
// the component goes through Send, and files are loaded and saved byte for
// byte, without any conversion of encoding or line ends.
#pragma once

#include "qwin/QControl.h"

#include <functional>
#include <source_location>
#include <string>

namespace editor {

// The cut of the editor control beside the component's own messages
// (wParam 0, lParam 0): the selection when there is one, else the caret line
// with its line end. Answered by QScintilla before the component sees it.
constexpr UINT kCutSelectionOrLine = 6001;

class QScintilla : public quarn::qwin::QControl {
public:
    const wchar_t* ClassName() override;
    bool Create(quarn::qwin::QWindow* parent, int id, DWORD style) override;

    // False when the file cannot be opened or read, or is no file at all
    // (a FIFO, a device: ERROR_NOT_SUPPORTED); the last error says why and
    // the caller reports it. New lines then end as the file's first line.
    virtual bool LoadFile(const wchar_t* path);
    // False when the file cannot be opened or not all of it was written;
    // the last error says why.
    virtual bool SaveFile(const wchar_t* path);
    virtual LRESULT SetKeywords(int set, const char* text);

    // The one way to the component. Debug builds report on standard error
    // each call that leaves the component in an error status, with its site.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                 std::source_location site = std::source_location::current());

    // SCI_SEARCHINTARGET with the search flags set before: the match's
    // start, or -1. A regular expression the component cannot compile also
    // answers -1, with badPattern set, and is not reported as a fault.
    Sci_Position SearchInTarget(const std::string& pattern, bool& badPattern);

    // The document's bytes from one position to another (SCI_GETTEXTRANGE).
    std::string TextRange(Sci_Position from, Sci_Position to);

    // kCutSelectionOrLine: copies and deletes the selection, or the caret
    // line with its line end when nothing is selected.
    void CutSelectionOrLine();
    // Gives every style these colours, as SCI_STYLECLEARALL would, keeping
    // their fonts and weights.
    void SetAllStyleColours(COLORREF fore, COLORREF back);

    int tabWidth = 4;
    // Asked first about each key pressed and each mouse message in the
    // control; true keeps the message from the component.
    std::function<bool(UINT message, WPARAM wParam, LPARAM lParam)> inputFilter;

private:
    // The control's procedure in front of the component's.
    static LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    bool TouchesProtectedText(Sci_Position from, Sci_Position to);

    WNDPROC componentProc = nullptr;
};

}  // namespace editor
