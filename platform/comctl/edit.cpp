// The "Edit" class: a single-line edit is a QLineEdit, a multi-line one
// (ES_MULTILINE) a QPlainTextEdit. Text comes and goes with CR LF line
// breaks and positions count them as two units, as Windows does; the parent
// hears EN_CHANGE after every change the user makes, and after WM_SETTEXT on
// a single-line edit.
#include "platform/comctl/comctl_private.h"
#include "platform/comctl/focus_frame.h"

#include "platform/qt/text.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <cstdio>

namespace platform::comctl {

namespace {

constexpr int kDefaultLimit = 30000;

// One edit, whichever widget shows it. Text here is the Windows form (CR LF).
class EditState {
public:
    // WidgetOf reaches this class from the QWidget by dynamic_cast, so it has to stay polymorphic
    // and a base of each edit widget.
    virtual ~EditState() = default;
    virtual QWidget* Widget() = 0;
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
    // Positions are in the Windows form of the text. With nothing selected, start and end are both
    // the caret.
    virtual void GetSelection(int& start, int& end) const = 0;
    // A negative start drops the selection; a negative end means the end of the text.
    virtual void SetSelection(int start, int end) = 0;
    virtual void ReplaceSelection(const QString& text) = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual bool ReadOnly() const = 0;
    virtual int LineCount() const = 0;
    virtual bool CanUndo() const = 0;
    virtual void Undo() = 0;
    virtual void Cut() = 0;
    virtual void Copy() = 0;
    virtual void Paste() = 0;
    virtual void ApplyLimit() = 0;

    HFONT font = nullptr;
    // Set by Changed, cleared when the program sets the whole text, and open to the program
    // through EM_GETMODIFY and EM_SETMODIFY.
    bool modified = false;
    int limit = kDefaultLimit;
    // Changes made by the program that the parent is not told of.
    bool quiet = false;
};

class SingleLineEdit : public QLineEdit, public EditState {
public:
    QWidget* Widget() override { return this; }
    QString Text() const override { return text(); }
    void SetText(const QString& value) override { setText(value); }
    void GetSelection(int& start, int& end) const override
    {
        // Qt answers -1 for the selection's start when nothing is selected, so the caret position
        // stands in.
        if (hasSelectedText()) {
            start = selectionStart();
            end = selectionEnd();
        } else {
            start = end = cursorPosition();
        }
    }
    void SetSelection(int start, int end) override
    {
        const int length = static_cast<int>(text().size());
        if (start < 0) {
            deselect();
            return;
        }
        // Both ends are cut to the text, and Qt wants a length rather than an end. In a text of 5,
        // (2, -1) becomes start 2, end 5, length 3; (0, -1) selects everything.
        start = std::min(start, length);
        end = end < 0 ? length : std::min(end, length);
        setSelection(start, end - start);
    }
    void ReplaceSelection(const QString& value) override { insert(value); }
    void SetReadOnly(bool value) override { setReadOnly(value); }
    bool ReadOnly() const override { return isReadOnly(); }
    int LineCount() const override { return 1; }
    bool CanUndo() const override { return isUndoAvailable(); }
    void Undo() override { undo(); }
    void Cut() override { cut(); }
    void Copy() override { copy(); }
    void Paste() override { paste(); }
    void ApplyLimit() override { setMaxLength(limit <= 0 ? 0x7FFFFFFE : limit); }
};

// Positions in Windows' text count each line break as two units; Qt's
// document counts one.
int ToQtPosition(const QString& qtText, int position)
{
    int units = 0;
    int index = 0;
    for (; index < qtText.size() && units < position; ++index)
        units += qtText[index] == u'\n' ? 2 : 1;
    return index;
}

// The inverse walk: in "a\nb", index 2 gives 1 + 2 = 3 units.
int ToWindowsPosition(const QString& qtText, int position)
{
    int units = 0;
    for (int index = 0; index < position && index < qtText.size(); ++index)
        units += qtText[index] == u'\n' ? 2 : 1;
    return units;
}

QString ToQtBreaks(QString text)
{
    // Pairs go first, so that CR LF becomes one break; replacing the lone CRs first would turn
    // each pair into two. "a\r\nb\rc" becomes "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// Expects text whose breaks are bare line feeds, as toPlainText gives it; an existing CR LF would
// come out as CR CR LF.
QString ToWindowsBreaks(QString text)
{
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

// Qt marks a focused text box only by its caret; the frame shows it from afar.
class MultiLineEdit : public FramedOnFocus<QPlainTextEdit>, public EditState {
public:
    QWidget* Widget() override { return this; }
    QString Text() const override { return ToWindowsBreaks(toPlainText()); }
    void SetText(const QString& value) override { setPlainText(ToQtBreaks(value)); }
    void GetSelection(int& start, int& end) const override
    {
        // The Qt form is needed here, since the cursor counts in it; counting over Text() would
        // add each break's extra unit twice.
        const QString plain = toPlainText();
        const QTextCursor cursor = textCursor();
        start = ToWindowsPosition(plain, cursor.selectionStart());
        end = ToWindowsPosition(plain, cursor.selectionEnd());
    }
    void SetSelection(int start, int end) override
    {
        const QString plain = toPlainText();
        QTextCursor cursor = textCursor();
        if (start < 0) {
            cursor.clearSelection();
            setTextCursor(cursor);
            return;
        }
        const int from = ToQtPosition(plain, start);
        const int to = end < 0 ? static_cast<int>(plain.size()) : ToQtPosition(plain, end);
        // The first call moves both anchor and caret, the second only the caret, so the selection
        // runs from one to the other with the caret at its end.
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    }
    void ReplaceSelection(const QString& value) override { insertPlainText(ToQtBreaks(value)); }
    void SetReadOnly(bool value) override { setReadOnly(value); }
    bool ReadOnly() const override { return isReadOnly(); }
    int LineCount() const override { return document()->blockCount(); }
    bool CanUndo() const override { return document()->isUndoAvailable(); }
    void Undo() override { undo(); }
    void Cut() override { cut(); }
    void Copy() override { copy(); }
    void Paste() override { paste(); }
    void ApplyLimit() override {}
};

EditState* StateOf(HWND hwnd)
{
    return WidgetOf<EditState>(hwnd);
}

// Connected to the textChanged signal of both widgets, so it hears typing, pasting, undo and
// EM_REPLACESEL alike. The quiet flag is what keeps a program's own text from being reported.
void Changed(HWND hwnd)
{
    EditState* state = StateOf(hwnd);
    if (state == nullptr || state->quiet)
        return;
    // Set before the parent is told, so that EM_GETMODIFY sent from its EN_CHANGE handler answers
    // TRUE.
    state->modified = true;
    NotifyCommand(hwnd, EN_UPDATE);
    NotifyCommand(hwnd, EN_CHANGE);
}

void ApplyColors(HWND hwnd, EditState& state)
{
    // Read-only and disabled edits are coloured as statics, as on Windows.
    const bool inactive = state.ReadOnly() || !IsWindowEnabled(hwnd);
    ApplyColors(state.Widget(), AskColors(hwnd, inactive ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT), QPalette::Text,
                QPalette::Base);
}

void SetTextFromProgram(HWND hwnd, EditState& state, LPCWSTR text, bool notify)
{
    // Qt emits textChanged while SetText is still running, so the flag has to be up before the
    // call and down after it.
    state.quiet = !notify;
    state.SetText(qt::ToQString(text));
    state.quiet = false;
    // Cleared last, because a SetText that is not quiet passes through Changed, which sets the
    // flag.
    state.modified = false;
}

// Tells the dialog manager which keys the edit keeps. message is the key in question, or null for
// a general query, in which case a multi-line edit claims all keys.
LRESULT DialogCode(HWND hwnd, const MSG* message)
{
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    // A single-line edit never claims all keys, so Tab, Enter and Escape remain the dialog's.
    if (!(style & ES_MULTILINE))
        return code;
    code |= DLGC_WANTALLKEYS;
    // Tab still moves through the dialog, and Enter presses the default
    // button unless the edit wants returns.
    if (message != nullptr && message->message == WM_KEYDOWN &&
        (message->wParam == VK_TAB || (message->wParam == VK_RETURN && !(style & ES_WANTRETURN)) ||
         message->wParam == VK_ESCAPE))
        code &= ~DLGC_WANTALLKEYS;
    return code;
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    EditState* state = StateOf(hwnd);
    if (state == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // The name may be a resource number in place of a pointer, which must not be read as text.
        // The initial text is set quietly, so creation sends no EN_CHANGE.
        if (create != nullptr && create->lpszName != nullptr && !IS_INTRESOURCE(create->lpszName))
            SetTextFromProgram(hwnd, *state, create->lpszName, false);
        state->Widget()->setFont(FontOf(nullptr));
        ApplyColors(hwnd, *state);
        return 0;
    }
    case WM_SETTEXT:
        // Windows tells the parent of a new text only in single-line edits.
        SetTextFromProgram(hwnd, *state, reinterpret_cast<LPCWSTR>(lParam),
                           !(GetWindowLongPtrW(hwnd, GWL_STYLE) & ES_MULTILINE));
        return TRUE;
    case WM_GETTEXT:
        // The widget holds the text, so this and WM_GETTEXTLENGTH are answered from it and not by
        // the default procedure. Both use the CR LF form: "a", a break and "b" count 4.
        return CopyToBuffer(state->Text(), reinterpret_cast<LPWSTR>(lParam), wParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(state->Text().size());
    case WM_SETFONT:
        state->font = reinterpret_cast<HFONT>(wParam);
        state->Widget()->setFont(FontOf(state->font));
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
    case WM_ENABLE:
    case WM_THEMECHANGED:
    case WM_SYSCOLORCHANGE:
        // Enabling and disabling change which colour message ApplyColors sends, so the parent has
        // to be asked again.
        ApplyColors(hwnd, *state);
        return 0;
    case EM_GETSEL: {
        int start = 0;
        int end = 0;
        state->GetSelection(start, end);
        if (wParam != 0)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        if (lParam != 0)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        // The pointers receive the full positions, while the answer has 16 bits for each: a
        // selection from 10 to 70000 answers 10 and 65535.
        return MAKELRESULT(std::min(start, 0xFFFF), std::min(end, 0xFFFF));
    }
    case EM_SETSEL: {
        int start = static_cast<int>(static_cast<INT_PTR>(wParam));
        int end = static_cast<int>(lParam);
        // Only two real positions are swapped, as with (5, 2), which selects 2 to 5. A negative
        // value has its own meaning and must keep its place.
        if (start >= 0 && end >= 0 && end < start)
            std::swap(start, end);
        state->SetSelection(start, end);
        return 0;
    }
    case EM_REPLACESEL:
        // Not quiet, unlike a multi-line WM_SETTEXT: the parent gets EN_UPDATE and EN_CHANGE and
        // the edit counts as modified.
        state->ReplaceSelection(qt::ToQString(reinterpret_cast<LPCWSTR>(lParam)));
        return 0;
    case EM_LIMITTEXT:
        // Capped before it is narrowed, since a larger value could turn negative as an int. Zero
        // is kept as it is and stands for the largest limit, which EM_GETLIMITTEXT then reports.
        state->limit = static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE));
        state->ApplyLimit();
        return 0;
    case EM_GETLIMITTEXT:
        return state->limit <= 0 ? 0x7FFFFFFE : state->limit;
    case EM_GETMODIFY:
        return state->modified ? TRUE : FALSE;
    case EM_SETMODIFY:
        state->modified = wParam != FALSE;
        return 0;
    case EM_SETREADONLY: {
        state->SetReadOnly(wParam != FALSE);
        const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
        // The style bit is kept in step with the widget for programs that read GWL_STYLE. The
        // colours come after, since ApplyColors asks the widget whether it is read-only.
        SetWindowLongPtrW(hwnd, GWL_STYLE, wParam != FALSE ? (style | ES_READONLY) : (style & ~ES_READONLY));
        ApplyColors(hwnd, *state);
        return TRUE;
    }
    case EM_GETLINECOUNT:
        return state->LineCount();
    case EM_CANUNDO:
        return state->CanUndo() ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO:
        state->Undo();
        return TRUE;
    case EM_SCROLLCARET:
        return TRUE;
    case WM_CUT:
        state->Cut();
        return 0;
    case WM_COPY:
        state->Copy();
        return 0;
    case WM_PASTE:
        state->Paste();
        return 0;
    case WM_CLEAR:
        // Clearing is a replacement by nothing, so the parent hears of the deletion through
        // Changed.
        state->ReplaceSelection(QString());
        return 0;
    case WM_GETDLGCODE:
        return DialogCode(hwnd, reinterpret_cast<const MSG*>(lParam));
    case WM_SETFOCUS:
        NotifyCommand(hwnd, EN_SETFOCUS);
        break;
    case WM_KILLFOCUS:
        NotifyCommand(hwnd, EN_KILLFOCUS);
        break;
    default:
        if (message >= EM_GETSEL && message <= EM_GETLIMITTEXT + 0x20)
            ReportUnsupported("edit message", message);
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Builds the widget the style asks for. Limit, alignment, password and number styles are applied
// to the single-line widget, wrapping and scroll bars to the multi-line one; the initial text
// arrives later with WM_CREATE.
QWidget* MakeEdit(HWND hwnd, const CREATESTRUCTW& create)
{
    const DWORD style = static_cast<DWORD>(create.style);
    EditState* state = nullptr;
    if (style & ES_MULTILINE) {
        auto* edit = new MultiLineEdit();
        // Tab then leaves the box instead of being typed, in line with DialogCode, which gives Tab
        // to the dialog.
        edit->setTabChangesFocus(true);
        // Either horizontal scrolling style turns wrapping off; without them lines break at the
        // widget's width.
        edit->setLineWrapMode((style & (ES_AUTOHSCROLL | WS_HSCROLL)) ? QPlainTextEdit::NoWrap
                                                                      : QPlainTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        edit->setFrameShape(QFrame::NoFrame);
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [hwnd] { Changed(hwnd); });
        state = edit;
    } else {
        auto* edit = new SingleLineEdit();
        edit->setFrame(false);
        if (style & ES_PASSWORD)
            edit->setEchoMode(QLineEdit::Password);
        // The pattern also matches an empty text, so the field can be emptied. It holds back typed
        // and pasted characters; setText is not filtered. The edit owns the validator and deletes
        // it.
        if (style & ES_NUMBER)
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        // ES_LEFT has no bit of its own, so neither bit set means left; both set at once also
        // falls through to left.
        const DWORD align = style & (ES_CENTER | ES_RIGHT);
        edit->setAlignment((align == ES_CENTER  ? Qt::AlignHCenter
                            : align == ES_RIGHT ? Qt::AlignRight
                                                : Qt::AlignLeft) |
                           Qt::AlignVCenter);
        QObject::connect(edit, &QLineEdit::textChanged, edit, [hwnd] { Changed(hwnd); });
        state = edit;
        // Needed at creation because QLineEdit starts with a maximum of its own, which differs
        // from kDefaultLimit.
        state->ApplyLimit();
    }
    if (style & (ES_UPPERCASE | ES_LOWERCASE | ES_OEMCONVERT))
        ReportUnsupported("edit style", style & (ES_UPPERCASE | ES_LOWERCASE | ES_OEMCONVERT));
    state->SetReadOnly((style & ES_READONLY) != 0);
    state->Widget()->setFocusPolicy(Qt::StrongFocus);
    state->Widget()->setContextMenuPolicy(Qt::NoContextMenu);
    return state->Widget();
}

} // namespace

void RegisterEdit()
{
    // The factory makes the widget for each new window of the class, and EditProc then finds it
    // again through the handle.
    RegisterControlClass(WC_EDITW, EditProc, CS_DBLCLKS | CS_PARENTDC, IDC_IBEAM, &MakeEdit);
}

} // namespace platform::comctl
