#include "shell/MyOutput.h"

#include "resources/resource.h"
#include "shell/MessageSource.h"
#include "shell/OpenAtLineNotify.h"
#include "shell/OutputLineKind.h"
#include "shell/SelectTheme.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace vantrel {

using quarn::core::QString;

namespace {

// The panel styles its lines itself, one style per kind of message.
constexpr int kPlainStyle = 0;
constexpr int kErrorStyle = 1;
constexpr int kWarningStyle = 2;
constexpr int kNoteStyle = 3;
constexpr int kLastStyle = 20;
constexpr int kFontSize = 10;
constexpr int kSymbolMargin = 1;
constexpr int kSymbolMask = 26;
constexpr int kSymbolMarginWidth = 5;
constexpr int kTabWidth = 8;
// The panel's own message that carries one Write's UTF-8 bytes (wParam:
// their number, lParam: the bytes) to the GUI thread.
constexpr UINT kAppendText = WM_USER + 100;
// Builders write tens of thousands of lines a second; laying out and
// repainting the view for each would cost far more than the append, so the
// view follows the end at most this often.
constexpr UINT_PTR kShowEndTimer = 1;
constexpr UINT kShowEndDelayMs = 25;
// Wrapping lays out every line as it arrives, which costs the control
// twenty times the append itself. While output floods in (this many bytes
// between two follows of the end) the lines stay unwrapped; they wrap again
// once the flood has eased for a moment.
constexpr size_t kFloodBytes = 8192;
constexpr UINT_PTR kResumeWrapTimer = 2;
// The main window hears of new diagnostics at most this often: a flood of
// warnings would have it look at every editor's marks for each chunk.
constexpr UINT_PTR kDiagnosticsTimer = 3;
constexpr UINT kDiagnosticsDelayMs = 100;
constexpr UINT kResumeWrapDelayMs = 300;

// A line's kind is decided by its first bytes; past these an unfinished
// line keeps the kind it has.
constexpr size_t kKindBytes = 4096;

char StyleOf(OutputLineKind kind)
{
    switch (kind) {
    case OutputLineKind::Error:
        return kErrorStyle;
    case OutputLineKind::Warning:
        return kWarningStyle;
    case OutputLineKind::Note:
        return kNoteStyle;
    case OutputLineKind::Plain:
        break;
    }
    return kPlainStyle;
}

}  // namespace

bool MyOutput::Create(quarn::qwin::QWindow* parent, int id, DWORD style)
{
    if (!MyPanel::Create(parent, id, style | WS_CLIPCHILDREN) || handle == nullptr)
        return false;
    if (!text.Create(this, kTextId, WS_VISIBLE | WS_VSCROLL) || text.handle == nullptr)
        return false;
    Configure();
    writeTarget = handle;
    return true;
}

bool MyOutput::OnDestroy()
{
    writeTarget = nullptr;
    return MyPanel::OnDestroy();
}

void MyOutput::Configure()
{
    const MyTheme& theme = AppTheme();
    text.Send(SCI_SETWRAPMODE, SC_WRAP_WORD);
    text.Send(SCI_SETTABWIDTH, kTabWidth);
    text.Send(SCI_SETCARETWIDTH, 1);
    text.Send(SCI_SETINDENT, kTabWidth);
    text.Send(SCI_SETCARETLINEVISIBLE, 1);
    text.Send(SCI_SETCARETLINEVISIBLE, 1);
    text.Send(SCI_SETCARETLINEBACK, theme.CaretLineBackground());
    text.Send(SCI_SETENDATLASTLINE, 1);

    text.Send(SCI_STYLESETBACK, STYLE_DEFAULT, theme.EditorBackground());
    text.Send(SCI_STYLESETFORE, STYLE_DEFAULT, theme.EditorText());
    text.Send(SCI_SETSELBACK, 1, theme.SelectionBackground());
    text.Send(SCI_SETCARETLINEBACK, theme.CaretLineBackground());
    text.Send(SCI_SETSELBACK, 1, theme.SelectionBackground());

    text.Send(SCI_SETEOLMODE, SC_EOL_CRLF);
    // No lexer: the error-list lexer gives errors, warnings and notes one
    // style, so Append styles each line by its kind as it comes.
    text.Send(SCI_SETLEXER, SCLEX_CONTAINER);
    text.Send(SCI_STYLECLEARALL);
    SetKindColours(theme);
    for (int style = 0; style <= kLastStyle; ++style)
        text.Send(SCI_STYLESETFONT, style, (LPARAM) "Consolas");
    for (int style = 0; style <= kLastStyle; ++style)
        text.Send(SCI_STYLESETSIZE, style, kFontSize);

    text.Send(SCI_SETMARGINTYPEN, kSymbolMargin, SC_MARGIN_SYMBOL);
    text.Send(SCI_SETMARGINMASKN, kSymbolMargin, kSymbolMask);
    text.Send(SCI_SETMARGINSENSITIVEN, kSymbolMargin, 0);
    text.Send(SCI_SETMARGINWIDTHN, kSymbolMargin, kSymbolMarginWidth);
    text.Send(SCI_STYLESETBACK, STYLE_LINENUMBER, theme.EditorBackground());
    text.Send(SCI_SETREADONLY, 1);
    // Nobody listens to the log's change notifications, and on this
    // platform each one costs a walk over the whole document.
    text.Send(SCI_SETMODEVENTMASK, 0);
    // A log is never undone; keeping its undo history would double it.
    text.Send(SCI_SETUNDOCOLLECTION, 0);
    // Lines already on screen keep their layout between repaints.
    text.Send(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);
}

void MyOutput::ApplyTheme()
{
    const MyTheme& theme = AppTheme();
    text.SetAllStyleColours(theme.EditorText(), theme.EditorBackground());
    SetKindColours(theme);
    text.Send(SCI_SETCARETLINEBACK, theme.CaretLineBackground());
    text.Send(SCI_SETSELBACK, 1, theme.SelectionBackground());
}

void MyOutput::SetKindColours(const MyTheme& theme)
{
    text.Send(SCI_STYLESETFORE, kErrorStyle, theme.OutputErrorText());
    text.Send(SCI_STYLESETFORE, kWarningStyle, theme.OutputWarningText());
    text.Send(SCI_STYLESETFORE, kNoteStyle, theme.OutputNoteText());
}

bool MyOutput::OnSize(UINT type, int cx, int cy)
{
    const RECT body = BodyRect(cx, cy);
    MoveWindow(text.handle, body.left, body.top, body.right - body.left, body.bottom - body.top, TRUE);
    return true;
}

bool MyOutput::OnCommand(UINT id, UINT code, LPARAM lParam)
{
    if (code == SCEN_SETFOCUS) {
        focused = true;
        InvalidateRect(handle, nullptr, TRUE);
    } else if (code == SCEN_KILLFOCUS) {
        ShowUnfocused();
    }
    return true;
}

bool MyOutput::OnMouseActivate(HWND top, UINT hitTest, UINT mouseMessage, LRESULT& result)
{
    SetFocus(text.handle);
    return true;
}

bool MyOutput::OnLButtonUp(UINT keys, POINT& pt)
{
    if (InCloseButton(pt))
        SendMessageW(GetParent(handle), WM_COMMAND, IDM_CLOSE_OUTPUT, 0);
    return true;
}

bool MyOutput::OnNotify(WPARAM wParam, NMHDR* header, LRESULT& result)
{
    if (header != nullptr && header->idFrom == (UINT_PTR)kTextId && header->code == SCN_DOUBLECLICK)
        JumpToSource((int)reinterpret_cast<const SCNotification*>(header)->line);
    return true;
}

// The text is converted here, on the writer's thread; one SendMessageW then
// carries it to the GUI thread, which changes the control while the writer
// waits. One round trip per Write instead of one per control message keeps
// builder threads from queueing behind each other.
void MyOutput::Write(const wchar_t* message)
{
    HWND target = writeTarget.load();
    if (target == nullptr || message == nullptr)
        return;
    const int wide = (int)wcslen(message);
    const int bytes = wide > 0 ? WideCharToMultiByte(CP_UTF8, 0, message, wide, nullptr, 0, nullptr, nullptr) : 0;
    std::unique_ptr<char[]> utf8(new char[bytes > 0 ? bytes : 1]);
    if (bytes > 0)
        WideCharToMultiByte(CP_UTF8, 0, message, wide, utf8.get(), bytes, nullptr, nullptr);
    SendMessageW(target, kAppendText, (WPARAM)(bytes > 0 ? bytes : 0), (LPARAM)utf8.get());
}

bool MyOutput::OnUserMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != kAppendText)
        return false;
    Append(reinterpret_cast<const char*>(lParam), (size_t)wParam);
    return true;
}

void MyOutput::Append(const char* bytes, size_t count)
{
    LRESULT at = text.Send(SCI_GETLENGTH);
    text.Send(SCI_SETREADONLY, 0);
    if (count > 0) {
        fullLog.Append(bytes, count);
        text.Send(SCI_APPENDTEXT, count, (LPARAM)bytes);
        StyleAppended(at, bytes, count);
        if ((size_t)(at + (LRESULT)count) > keptBytes) {
            DropOldest();
            at = text.Send(SCI_GETLENGTH) - (LRESULT)count;
        }
    }
    text.Send(SCI_SETREADONLY, 1);
    // The caret is at the end at once; moving it there does not scroll.
    text.Send(SCI_SETEMPTYSELECTION, at + (LRESULT)count);
    if (buildResult.Take(bytes, count))
        TellBuildResult();
    if (diagnostics.TakeChanged() && !diagnosticsPending) {
        diagnosticsPending = true;
        SetTimer(handle, kDiagnosticsTimer, kDiagnosticsDelayMs, nullptr);
    }
    if (burstBytes < kFloodBytes && burstBytes + count >= kFloodBytes)
        HoldWrap();
    burstBytes += count;
    if (endPending)
        return;
    endPending = true;
    SendMessageW(text.handle, WM_SETREDRAW, FALSE, 0);
    SetTimer(handle, kShowEndTimer, kShowEndDelayMs, nullptr);
}

// One styling call per append: each line's kind is read from its bytes
// here, and a line that came in pieces is styled again once more of it
// changes its kind.
void MyOutput::StyleAppended(LRESULT at, const char* bytes, size_t count)
{
    styles.resize(count);
    size_t start = 0;
    while (start < count) {
        const void* feed = memchr(bytes + start, '\n', count - start);
        const size_t end = feed != nullptr ? (size_t)((const char*)feed - bytes) + 1 : count;
        OutputLineKind kind;
        const bool continued = start == 0 && openLineStart < at;
        if (continued) {
            // The rest of the line the last append left open.
            if (openLine.size() < kKindBytes)
                openLine.append(bytes, std::min(end, kKindBytes - openLine.size()));
            kind = ClassifyOutputLine(openLine.data(), openLine.size());
            if (kind != openKind) {
                text.Send(SCI_STARTSTYLING, (WPARAM)openLineStart, 0);
                text.Send(SCI_SETSTYLING, (WPARAM)(at - openLineStart), StyleOf(kind));
            }
        } else {
            kind = ClassifyOutputLine(bytes + start, std::min(end - start, kKindBytes));
            if (feed == nullptr) {
                openLineStart = at + (LRESULT)start;
                openLine.assign(bytes + start, std::min(end - start, kKindBytes));
            }
        }
        openKind = kind;
        if (feed != nullptr) {
            if (continued)
                diagnostics.TakeLine(openLine, openLineStart);
            else
                diagnostics.TakeLine(std::string_view(bytes + start, end - start), at + (LRESULT)start);
        }
        memset(&styles[start], StyleOf(kind), end - start);
        start = end;
    }
    if (count > 0 && bytes[count - 1] == '\n')
        openLineStart = at + (LRESULT)count;
    text.Send(SCI_STARTSTYLING, (WPARAM)at, 0);
    text.Send(SCI_SETSTYLINGEX, (WPARAM)count, (LPARAM)styles.data());
}

void MyOutput::TellDiagnosticsChanged()
{
    KillTimer(handle, kDiagnosticsTimer);
    diagnosticsPending = false;
    SendMessageW(GetParent(handle), MSG_DIAGNOSTICS_CHANGED, 0, 0);
}

bool MyOutput::OnTimer(UINT_PTR id)
{
    if (id == kDiagnosticsTimer) {
        TellDiagnosticsChanged();
        return true;
    }
    if (id == kShowEndTimer) {
        ShowEnd();
        return true;
    }
    if (id == kResumeWrapTimer) {
        ResumeWrap();
        return true;
    }
    return false;
}

void MyOutput::HoldWrap()
{
    // Each flooded interval pushes the end of the hold further out.
    SetTimer(handle, kResumeWrapTimer, kResumeWrapDelayMs, nullptr);
    if (wrapHeld)
        return;
    wrapHeld = true;
    // Cut long lines at the edge instead of growing a scroll bar that
    // would go again a moment later.
    text.Send(SCI_SETHSCROLLBAR, 0);
    text.Send(SCI_SETWRAPMODE, SC_WRAP_NONE);
}

void MyOutput::ResumeWrap()
{
    KillTimer(handle, kResumeWrapTimer);
    if (!wrapHeld)
        return;
    wrapHeld = false;
    text.Send(SCI_SETWRAPMODE, SC_WRAP_WORD);
    text.Send(SCI_SETHSCROLLBAR, 1);
    // The wrapped lines take more room: follow the end again once the
    // lines in view have been wrapped.
    if (!endPending && text.Send(SCI_GETCURRENTPOS) == text.Send(SCI_GETLENGTH)) {
        endPending = true;
        SetTimer(handle, kShowEndTimer, kShowEndDelayMs, nullptr);
    }
}

void MyOutput::ShowEnd()
{
    KillTimer(handle, kShowEndTimer);
    burstBytes = 0;
    if (!endPending)
        return;
    endPending = false;
    const LRESULT lines = text.Send(SCI_GETLINECOUNT);
    text.Send(SCI_ENSUREVISIBLEENFORCEPOLICY, lines);
    text.Send(SCI_GOTOLINE, lines);
    SendMessageW(text.handle, WM_SETREDRAW, TRUE, 0);
}

// Cuts at a line start so that about three quarters of the bound stay, so
// a flood drops lines now and then, not on every append. The first drop
// writes the log so far to the full log file, which then gets every append.
void MyOutput::DropOldest()
{
    const LRESULT length = text.Send(SCI_GETLENGTH);
    if (!fullLog.IsOpen() && droppedNoticeEnd == 0) {
        const char* all = reinterpret_cast<const char*>(text.Send(SCI_GETCHARACTERPOINTER));
        fullLog.Start(all, (size_t)length);
    }
    const LRESULT keepFrom = length - (LRESULT)(keptBytes / 4 * 3);
    LRESULT cut = text.Send(SCI_POSITIONFROMLINE, text.Send(SCI_LINEFROMPOSITION, keepFrom));
    if (cut <= droppedNoticeEnd)
        cut = keepFrom; // one line longer than the bound
    if (droppedNoticeEnd == 0) {
        QString notice = fullLog.IsOpen() ? L"Older output was dropped; the whole log is in " + fullLog.Path() + L".\n"
                                          : QString(L"Older output was dropped.\n");
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, notice, notice.GetLength(), nullptr, 0, nullptr, nullptr);
        std::string utf8((size_t)bytes, '\0');
        WideCharToMultiByte(CP_UTF8, 0, notice, notice.GetLength(), utf8.data(), bytes, nullptr, nullptr);
        text.Send(SCI_DELETERANGE, 0, cut);
        text.Send(SCI_INSERTTEXT, 0, (LPARAM)utf8.c_str());
        text.Send(SCI_STARTSTYLING, 0, 0);
        text.Send(SCI_SETSTYLING, (WPARAM)bytes, kNoteStyle);
        droppedNoticeEnd = bytes;
        openLineStart = std::max<LRESULT>(openLineStart - cut + bytes, bytes);
        return;
    }
    text.Send(SCI_DELETERANGE, (WPARAM)droppedNoticeEnd, cut - droppedNoticeEnd);
    openLineStart = std::max(openLineStart - (cut - droppedNoticeEnd), droppedNoticeEnd);
}

void MyOutput::Clear()
{
    text.Send(SCI_SETREADONLY, 0);
    text.Send(SCI_SETTEXT, 0, (LPARAM) "");
    text.Send(SCI_SETREADONLY, 1);
    fullLog.Close();
    droppedNoticeEnd = 0;
    openLineStart = 0;
    openLine.clear();
    buildResult.Reset();
    TellBuildResult();
    diagnostics.LogCleared();
    if (diagnostics.TakeChanged() || diagnosticsPending)
        TellDiagnosticsChanged();
}

void MyOutput::TellBuildResult()
{
    NMHDR header = {handle, (UINT_PTR)GetDlgCtrlID(handle), NOTIFY_BUILD_RESULT};
    SendMessageW(GetParent(handle), WM_NOTIFY, (WPARAM)header.idFrom, (LPARAM)&header);
}

void MyOutput::SelectLogLine(LRESULT position)
{
    if (position < 0 || position > text.Send(SCI_GETLENGTH))
        return;
    const LRESULT line = text.Send(SCI_LINEFROMPOSITION, (WPARAM)position);
    text.Send(SCI_ENSUREVISIBLEENFORCEPOLICY, (WPARAM)line);
    text.Send(SCI_SETSEL, (WPARAM)text.Send(SCI_GETLINEENDPOSITION, (WPARAM)line), position);
    text.Send(SCI_SCROLLCARET);
}

void MyOutput::JumpToSource(int line)
{
    const LRESULT length = text.Send(SCI_GETLINE, line, 0);
    if (length <= 0)
        return;
    std::unique_ptr<char[]> bytes(new char[length + 1]);
    text.Send(SCI_GETLINE, line, (LPARAM)bytes.get());
    bytes[length] = 0;

    OpenAtLineNotify notify = {};
    notify.header.hwndFrom = handle;
    notify.header.idFrom = (UINT_PTR)GetDlgCtrlID(handle);
    notify.header.code = NOTIFY_OPEN_AT_LINE;
    // A diagnostic of the last build, also one a linker placed: the parent
    // goes to where its mark stands now.
    if (const BuildDiagnostic* diagnostic = diagnostics.AtLogPosition(text.Send(SCI_POSITIONFROMLINE, (WPARAM)line))) {
        notify.line = diagnostic->line;
        notify.column = diagnostic->column > 0 ? diagnostic->column : 1;
        notify.path = diagnostic->path;
        notify.diagnostic = diagnostic->id;
    } else {
        MessageSource source;
        if (!FindMessageSource(QString(bytes.get(), (int)length, CP_ACP), source))
            return;
        notify.line = source.line;
        notify.column = source.column;
        notify.path = source.path;
    }
    SendMessageW(GetParent(handle), WM_NOTIFY, notify.header.idFrom, (LPARAM)&notify);
}

}  // namespace vantrel
