// The Output panel: the build log in a read-only editing control under a
// panel caption. It is the process's logger; builder threads write to it,
// and a double click on a compiler message asks the main window to open the
// file at the message's line.
#pragma once

#include "editor/QScintilla.h"
#include "shell/BuildDiagnostics.h"
#include "shell/BuildResult.h"
#include "shell/FullLogFile.h"
#include "shell/MyPanel.h"
#include "shell/MyTheme.h"
#include "shell/OutputLineKind.h"
#include "tools/ILogger.h"

#include <atomic>
#include <string>

namespace vantrel {

class MyOutput : public MyPanel, public tools::ILogger {
public:
    // The control id of the text control.
    static constexpr int kTextId = 12334;

    bool Create(quarn::qwin::QWindow* parent, int id, DWORD style) override;
    bool OnSize(UINT type, int cx, int cy) override;
    bool OnCommand(UINT id, UINT code, LPARAM lParam) override;
    bool OnMouseActivate(HWND top, UINT hitTest, UINT mouseMessage, LRESULT& result) override;
    bool OnLButtonUp(UINT keys, POINT& pt) override;
    bool OnNotify(WPARAM wParam, NMHDR* header, LRESULT& result) override;
    bool OnUserMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnTimer(UINT_PTR id) override;
    bool OnDestroy() override;

    // Appends the text and scrolls to the end; callable from any thread,
    // since the control is only reached through SendMessageW. Once the
    // panel's window is gone it does nothing.
    void Write(const wchar_t* text) override;
    // Empties the log (before a build).
    void Clear();
    // Where the whole log goes once older output is dropped (from the next
    // Clear on).
    void SetFullLogPath(const quarn::core::QString& path) { fullLog.SetPath(path); }
    // The panel keeps at most about this many bytes of the log; older lines
    // are dropped, and the whole log is written to the full log file.
    static constexpr size_t kKeptBytes = 64u << 20;
    size_t keptBytes = kKeptBytes;
    // Asks the parent to open the file a message line names, if it names one.
    void JumpToSource(int line);
    // Takes the colours of the current theme.
    void ApplyTheme();
    // Selects the log line that starts there and scrolls it into view.
    void SelectLogLine(LRESULT position);

    editor::QScintilla text;

    // Read from the lines shown; the parent is told when it changes.
    BuildResult buildResult;
    // Read from the lines shown; the parent is told when they change.
    BuildDiagnostics diagnostics;

private:
    void Configure();
    void SetKindColours(const MyTheme& theme);
    // Styles the bytes just appended at the position by their lines' kinds.
    void StyleAppended(LRESULT at, const char* bytes, size_t count);
    // On the GUI thread: appends UTF-8 bytes and moves the caret to the end.
    void Append(const char* bytes, size_t count);
    // Scrolls the view to the end and repaints it, once after a burst.
    void ShowEnd();
    void TellBuildResult();
    // Tells the parent the diagnostics changed, now.
    void TellDiagnosticsChanged();
    // Drops the oldest lines once the log outgrows keptBytes.
    void DropOldest();
    // Leaves lines unwrapped while output floods in, and wraps them again.
    void HoldWrap();
    void ResumeWrap();

    // Appends since the view last followed the end; the view then waits.
    bool endPending = false;
    // Bytes appended since the view last followed the end.
    size_t burstBytes = 0;
    bool wrapHeld = false;
    // New diagnostics wait for the timer that tells the parent.
    bool diagnosticsPending = false;
    // Where the log's last line begins while it has no line end yet, its
    // first bytes, and the kind they gave it; the start equals the length
    // once the last line is finished.
    LRESULT openLineStart = 0;
    std::string openLine;
    OutputLineKind openKind = OutputLineKind::Plain;
    // The whole log, written once older output has been dropped, and the
    // end of the line at the top that says so (0 while nothing is dropped).
    FullLogFile fullLog;
    LRESULT droppedNoticeEnd = 0;
    // The style bytes of one append, kept to spare an allocation each time.
    std::string styles;
    // The panel's window as writers on other threads see it: set once it is
    // made, cleared when it goes. A writer that read it just before is
    // harmless, since a message sent to a window that is gone does nothing.
    std::atomic<HWND> writeTarget{nullptr};
};

}  // namespace vantrel
