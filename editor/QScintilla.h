// The host of one editing-component window ("Scintilla"): every message to
// the component goes through Send, and files are loaded and saved byte for
// byte, without any conversion of encoding or line ends.
#pragma once

#include "qwin/QControl.h"

#include <source_location>

namespace editor {

// The cut of the editor control beside the component's own messages
// (wParam 0, lParam 0): the selection when there is one, else the caret line
// with its line end. Answered by QScintilla before the component sees it.
constexpr UINT kCutSelectionOrLine = 6001;

class QScintilla : public quarn::qwin::QControl {
public:
    const wchar_t* ClassName() override;
    bool Create(quarn::qwin::QWindow* parent, int id, DWORD style) override;

    // False when the file cannot be opened or read; the caller reports it.
    virtual bool LoadFile(const wchar_t* path);
    // False, with the system's error set, when the file cannot be opened or
    // not all of it was written.
    virtual bool SaveFile(const wchar_t* path);
    virtual LRESULT SetKeywords(int set, const char* text);

    // The one way to the component. Debug builds report on standard error
    // each call that leaves the component in an error status, with its site.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                 std::source_location site = std::source_location::current());

    // kCutSelectionOrLine: copies and deletes the selection, or the caret
    // line with its line end when nothing is selected.
    void CutSelectionOrLine();

    int tabWidth = 4;

private:
    // The control's procedure in front of the component's.
    static LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    bool TouchesProtectedText(Sci_Position from, Sci_Position to);

    WNDPROC componentProc = nullptr;
};

}  // namespace editor
