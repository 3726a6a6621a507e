/*
 * Searches and replaces in the editor's text from a strip of controls below it. The window is made
 * the first time Open runs and afterwards only hidden, so its fields keep their text. Commands and
 * keys lead to a search method, which reads the controls afresh through Query, hands the query to
 * finder and mostly reports through ShowOutcome in the count label. The searches share
 * searchStart, the position typing searches from; Open sets it, and Find and Replace move it on.
 * Showing or hiding must come before editor.LayOut, which asks IsOpen and Height how much room to
 * leave.
 */
#include "editor/MyFindBar.h"

#include "editor/Configure.h"
#include "editor/MyCodeEditor.h"
#include "shell/MyTheme.h"

#include "qwin/QGraphics.h"
#include "qwin/QObjectGuard.h"
#include "qwin/QPaintGraphics.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>

namespace editor {

using quarn::core::QString;

namespace {

// Sizes in pixels. A field of 22 in a row of 30 leaves 4 above and below, which Layout works out
// as fieldTop.
constexpr int kRowHeight = 30;
constexpr int kFieldHeight = 22;
constexpr int kGap = 6;
constexpr int kLabelWidth = 56;
constexpr int kFieldWidth = 240;
constexpr int kButtonWidth = 76;
constexpr int kCloseWidth = 26;
constexpr int kCountWidth = 150;
// Counting every match of a huge text on each key would hold up typing.
constexpr long kCountLimit = 10000;
// A longer selection, or one over several lines, is not what one looks for.
constexpr Sci_Position kLongestSeed = 400;

// Converts in two passes: the first call only measures, the second writes. The length is passed
// explicitly, so no terminating null is counted; a single é has length 1 and gives 2 bytes.
std::string ToUtf8(const QString& text)
{
    const int length = text.GetLength();
    // WideCharToMultiByte treats a length of 0 as an error, so empty text is answered here.
    if (length == 0)
        return std::string();
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    // A failed measurement gives 0 bytes and so an empty string, which the callers of Query take
    // as nothing to look for.
    std::string utf8((size_t)std::max(bytes, 0), '\0');
    if (bytes > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

bool ShiftDown()
{
    // The high bit means the key is down, as of the keyboard message being handled.
    return (GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

}  // namespace

// finder is built on editor.scintilla, so MyCodeEditor has to declare scintilla before findBar, as
// it does.
MyFindBar::MyFindBar(MyCodeEditor& editor) : editor(editor), finder(editor.scintilla) {}

// The brushes outlive the window: OnDestroy leaves them, and MakeBrushes replaces them if the bar
// is created again.
MyFindBar::~MyFindBar()
{
    if (fieldBrush != nullptr)
        DeleteObject(fieldBrush);
    if (barBrush != nullptr)
        DeleteObject(barBrush);
}

const wchar_t* MyFindBar::ClassName()
{
    return L"VantrelFindBar";
}

bool MyFindBar::PreRegisterClass(WNDCLASSW& wc)
{
    QWindow::PreRegisterClass(wc);
    // Without a class brush Windows paints no background of its own; OnPaint covers the whole
    // client area.
    wc.hbrBackground = nullptr;
    return true;
}

bool MyFindBar::PreCreateWindow(CREATESTRUCTW& cs)
{
    QWindow::PreCreateWindow(cs);
    // Replaces the style outright. WS_VISIBLE is left out so the bar stays hidden until Open has
    // it ready, and WS_CLIPCHILDREN keeps OnPaint's fills off the controls.
    cs.style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return true;
}

bool MyFindBar::Create(quarn::qwin::QWindow* parent, int id, DWORD style)
{
    // Made before the window, because the controls are handed these brushes when they ask for
    // colours.
    MakeBrushes();
    if (!QWindow::Create(parent, id, style))
        return false;
    MakeControls();
    return handle != nullptr;
}

void MyFindBar::MakeControls()
{
    // A stock font is shared by the system and must not be deleted.
    const HFONT font = (HFONT)GetStockObject(DEFAULT_GUI_FONT);
    findLabel.Create(this, kFindLabel, SS_LEFT | SS_NOPREFIX);
    findLabel.SetText(L"Find:");
    findEdit.Create(this, kFindEdit, ES_AUTOHSCROLL | WS_TABSTOP);
    replaceLabel.Create(this, kReplaceLabel, SS_LEFT | SS_NOPREFIX);
    replaceLabel.SetText(L"Replace:");
    replaceEdit.Create(this, kReplaceEdit, ES_AUTOHSCROLL | WS_TABSTOP);
    previousButton.Create(this, kPrevious, BS_PUSHBUTTON | WS_TABSTOP);
    nextButton.Create(this, kNext, BS_PUSHBUTTON | WS_TABSTOP);
    replaceButton.Create(this, kReplace, BS_PUSHBUTTON | WS_TABSTOP);
    replaceAllButton.Create(this, kReplaceAll, BS_PUSHBUTTON | WS_TABSTOP);
    matchCaseBox.Create(this, kMatchCase, BS_AUTOCHECKBOX | WS_TABSTOP);
    wholeWordBox.Create(this, kWholeWord, BS_AUTOCHECKBOX | WS_TABSTOP);
    regexBox.Create(this, kRegex, BS_AUTOCHECKBOX | WS_TABSTOP);
    countLabel.Create(this, kCount, SS_LEFT | SS_NOPREFIX);
    closeButton.Create(this, kClose, BS_PUSHBUTTON | WS_TABSTOP);
    for (quarn::qwin::QWindow* control :
         std::initializer_list<quarn::qwin::QWindow*>{&findLabel, &findEdit, &countLabel, &replaceLabel, &replaceEdit})
        SendMessageW(control->handle, WM_SETFONT, (WPARAM)font, FALSE);
}

int MyFindBar::Height() const
{
    return replaceShown ? 2 * kRowHeight : kRowHeight;
}

bool MyFindBar::IsOpen() const
{
    // IsWindowVisible looks at the parents too, so a bar on a hidden page counts as not open.
    return handle != nullptr && IsWindowVisible(handle);
}

bool MyFindBar::OnSize(UINT type, int cx, int cy)
{
    Layout();
    return true;
}

void MyFindBar::Layout()
{
    RECT client = {};
    GetClientRect(handle, &client);
    const int fieldTop = (kRowHeight - kFieldHeight) / 2;
    int x = kGap;
    // Places controls from left to right, moving x past each one and a gap: the label starts at 6,
    // so the field starts at 6 + 56 + 6 = 68.
    auto place = [&](quarn::qwin::QWindow& control, int width, int top, int height) {
        MoveWindow(control.handle, x, top, width, height, TRUE);
        x += width + kGap;
    };
    place(findLabel, kLabelWidth, fieldTop + 4, kFieldHeight - 4);
    // One pixel lower and two shorter than the buttons, which leaves room for the frame OnPaint
    // draws around the field.
    place(findEdit, kFieldWidth, fieldTop + 1, kFieldHeight - 2);
    place(previousButton, kButtonWidth, fieldTop, kFieldHeight);
    place(nextButton, kButtonWidth, fieldTop, kFieldHeight);
    place(matchCaseBox, 96, fieldTop, kFieldHeight);
    place(wholeWordBox, 100, fieldTop, kFieldHeight);
    place(regexBox, 140, fieldTop, kFieldHeight);
    place(countLabel, kCountWidth, fieldTop + 4, kFieldHeight - 4);
    // Kept at the right edge, but never over the count. The first row ends with x at 988: a bar
    // 1200 wide puts the button at 1168, one 1000 wide at 988 instead of 968.
    MoveWindow(closeButton.handle, std::max<int>(x, client.right - kCloseWidth - kGap), fieldTop, kCloseWidth,
               kFieldHeight, TRUE);

    x = kGap;
    const int second = kRowHeight + fieldTop;
    place(replaceLabel, kLabelWidth, second + 4, kFieldHeight - 4);
    place(replaceEdit, kFieldWidth, second + 1, kFieldHeight - 2);
    place(replaceButton, kButtonWidth, second, kFieldHeight);
    place(replaceAllButton, kButtonWidth + 10, second, kFieldHeight);
    // Hiding these also takes them out of FocusNext's round and stops OnPaint from framing the
    // replacement field.
    for (quarn::qwin::QWindow* control : std::initializer_list<quarn::qwin::QWindow*>{
             &replaceLabel, &replaceEdit, &replaceButton, &replaceAllButton})
        ShowWindow(control->handle, replaceShown ? SW_SHOW : SW_HIDE);
    InvalidateRect(handle, nullptr, TRUE);
}

void MyFindBar::MakeBrushes()
{
    const vantrel::MyTheme& theme = EditorTheme();
    // Runs again on each theme change, so the former brushes are freed first or they would leak.
    if (fieldBrush != nullptr)
        DeleteObject(fieldBrush);
    if (barBrush != nullptr)
        DeleteObject(barBrush);
    fieldBrush = CreateSolidBrush(theme.EditorBackground());
    barBrush = CreateSolidBrush(theme.ToolbarBackground());
}

void MyFindBar::ApplyTheme()
{
    // A bar not created yet needs nothing, as Create makes its brushes from the theme then
    // current.
    if (handle == nullptr)
        return;
    MakeBrushes();
    // Walks the window's direct children, so a control added later is reached without being listed
    // here.
    for (HWND child = GetWindow(handle, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_THEMECHANGED, 0, 0);
    InvalidateRect(handle, nullptr, TRUE);
}

// A control added in MakeControls belongs in this list too.
bool MyFindBar::OnDestroy()
{
    // The controls go with the bar; the wrappers must not keep their handles.
    for (quarn::qwin::QWindow* control : std::initializer_list<quarn::qwin::QWindow*>{
             &findLabel, &findEdit, &previousButton, &nextButton, &matchCaseBox, &wholeWordBox, &regexBox,
             &countLabel, &closeButton, &replaceLabel, &replaceEdit, &replaceButton, &replaceAllButton})
        control->handle = nullptr;
    return false;
}

bool MyFindBar::OnEraseBkgnd(quarn::qwin::QGraphics& g)
{
    // Claims the erasing as done without drawing, so the bar does not flicker before OnPaint fills
    // it.
    return true;
}

bool MyFindBar::OnPaint(quarn::qwin::QPaintGraphics& g)
{
    const vantrel::MyTheme& theme = EditorTheme();
    RECT client = {};
    GetClientRect(handle, &client);
    g.FillSolid(client, theme.ToolbarBackground());
    // The line between the text and the bar.
    g.FillSolid(RECT{0, 0, client.right, 1}, theme.TabBorder());
    // The fields have no frame of their own.
    for (quarn::qwin::QEdit* field : {&findEdit, &replaceEdit}) {
        if (!IsWindowVisible(field->handle))
            continue;
        RECT r = {};
        GetWindowRect(field->handle, &r);
        // Turns screen coordinates into the bar's own; the 2 makes it treat the rectangle as its
        // two corner points.
        MapWindowPoints(nullptr, handle, reinterpret_cast<POINT*>(&r), 2);
        // Grown by a pixel on each side for the border colour, then shrunk back for the field's
        // own: a field from 5 to 25 gets a frame from 4 to 26.
        InflateRect(&r, 1, 1);
        g.FillSolid(r, theme.TabBorder());
        InflateRect(&r, -1, -1);
        g.FillSolid(r, theme.EditorBackground());
    }
    return true;
}

bool MyFindBar::OnCtlColorEdit(quarn::qwin::QGraphics& g, LRESULT& result)
{
    const vantrel::MyTheme& theme = EditorTheme();
    SetTextColor(g.dc, theme.EditorText());
    SetBkColor(g.dc, theme.EditorBackground());
    // The brush stays the bar's own and must live while the control paints with it. The text
    // background above has the same colour, or the letters would stand in boxes.
    result = (LRESULT)fieldBrush;
    return true;
}

bool MyFindBar::OnCtlColorStatic(quarn::qwin::QGraphics& g, int controlId, LRESULT& result)
{
    const vantrel::MyTheme& theme = EditorTheme();
    SetTextColor(g.dc, theme.TabText());
    SetBkColor(g.dc, theme.ToolbarBackground());
    result = (LRESULT)barBrush;
    return true;
}

bool MyFindBar::OnCtlColorBtn(quarn::qwin::QGraphics& g, int controlId, LRESULT& result)
{
    return OnCtlColorStatic(g, controlId, result);
}

void MyFindBar::Open(bool replace)
{
    if (handle == nullptr && !Create(&editor, MyCodeEditor::kFindBarId, 0))
        return;
    QScintilla& text = editor.scintilla;
    const Sci_Position start = text.Send(SCI_GETSELECTIONSTART);
    const Sci_Position end = text.Send(SCI_GETSELECTIONEND);
    // Set even when the selection is not taken over, and before the field's text changes: that
    // change raises EN_CHANGE, and SearchAsTyped reads this position.
    searchStart = start;
    if (end > start && end - start <= kLongestSeed &&
        text.Send(SCI_LINEFROMPOSITION, (WPARAM)start) == text.Send(SCI_LINEFROMPOSITION, (WPARAM)end)) {
        // One byte more than the selection, for the null SCI_GETSELTEXT writes after it; the
        // resize below drops it again.
        std::string selected((size_t)(end - start) + 1, '\0');
        text.Send(SCI_GETSELTEXT, 0, (LPARAM)selected.data());
        selected.resize((size_t)(end - start));
        // Setting the text searches from the selection's start, which finds
        // the selection itself.
        findEdit.SetText(QString(selected.c_str(), (int)selected.size(), CP_UTF8));
    }
    // Needed before LayOut, since Height gives 30 or 60 depending on it.
    replaceShown = replace;
    ShowWindow(handle, SW_SHOW);
    editor.LayOut();
    // The caret stays in view when the bar takes room from the text.
    text.Send(SCI_SCROLLCARET);
    SendMessageW(findEdit.handle, EM_SETSEL, 0, -1);
    // With something to look for already there, the replacement is what is typed next; otherwise
    // the search text comes first.
    SetFocus(replace && findEdit.GetTextLength() > 0 ? replaceEdit.handle : findEdit.handle);
    if (replace && findEdit.GetTextLength() > 0)
        SendMessageW(replaceEdit.handle, EM_SETSEL, 0, -1);
    // No search ran here. Found only keeps ShowOutcome from adding a note of its own; the label's
    // text comes from the count.
    ShowOutcome(FindResult::Found);
}

void MyFindBar::Hide()
{
    if (!IsOpen())
        return;
    // Hidden before LayOut, which then gives the text the full height again.
    ShowWindow(handle, SW_HIDE);
    editor.LayOut();
    SetFocus(editor.scintilla.handle);
}

SearchQuery MyFindBar::Query()
{
    SearchQuery query;
    // Before the bar is first opened there are no controls to read, and the empty query makes the
    // callers do nothing.
    if (handle == nullptr)
        return query;
    QString text;
    findEdit.GetText(text);
    query.text = ToUtf8(text);
    query.matchCase = matchCaseBox.IsChecked();
    query.wholeWord = wholeWordBox.IsChecked();
    query.regex = regexBox.IsChecked();
    return query;
}

// Reads the control without checking that it exists; the callers first make sure that Query gave
// some text, which proves the bar was created.
std::string MyFindBar::ReplacementText()
{
    QString text;
    replaceEdit.GetText(text);
    return ToUtf8(text);
}

QString MyFindBar::CountText()
{
    QString text;
    if (handle != nullptr)
        countLabel.GetText(text);
    return text;
}

// Counts the matches anew on each call. With 12 matches and the third selected it shows "3 of 12",
// after passing the end "3 of 12, wrapped", and with none selected "12 matches".
void MyFindBar::ShowOutcome(FindResult result)
{
    const SearchQuery query = Query();
    std::wstring text;
    if (query.text.empty()) {
        text = L"";
    } else if (result == FindResult::BadPattern) {
        text = L"Invalid regular expression";
    } else {
        const MatchCount count = finder.Count(query, kCountLimit);
        // A total that reaches 10000 shows as "10000+", as there may be more.
        const std::wstring total = std::to_wstring(count.total) + (count.total >= kCountLimit ? L"+" : L"");
        // Checked apart from the result, because Open reports Found without having tried the
        // pattern.
        if (count.badPattern)
            text = L"Invalid regular expression";
        else if (count.total == 0)
            text = L"No results";
        else if (count.current > 0)
            text = std::to_wstring(count.current) + L" of " + total;
        else
            text = total + (count.total == 1 ? L" match" : L" matches");
        if (result == FindResult::Wrapped && count.total > 0)
            text += L", wrapped";
    }
    countLabel.SetText(text.c_str());
}

// Searches from searchStart and leaves it alone, so each further letter starts from the same
// place. With searchStart at 100, "f" may select a match at 120; "fo" again looks from 100 and
// does not skip that one.
void MyFindBar::SearchAsTyped()
{
    const SearchQuery query = Query();
    if (query.text.empty()) {
        editor.scintilla.Send(SCI_SETSEL, (WPARAM)searchStart, (LPARAM)searchStart);
        ShowOutcome(FindResult::NotFound);
        return;
    }
    const FindResult result = finder.FindFrom(query, searchStart);
    // Drops the selection an earlier, shorter text left, so no stale match stays marked.
    if (result == FindResult::NotFound || result == FindResult::BadPattern)
        editor.scintilla.Send(SCI_SETSEL, (WPARAM)searchStart, (LPARAM)searchStart);
    ShowOutcome(result);
}

void MyFindBar::Find(bool forward)
{
    const SearchQuery query = Query();
    if (query.text.empty())
        return;
    // The parent hears of the place before the jump and, only when a match was found, of the place
    // after it.
    editor.TellCaretJumps();
    const FindResult result = finder.FindNext(query, forward);
    if (result == FindResult::Found || result == FindResult::Wrapped) {
        // Typing on after this searches from the match just reached, not from where the bar was
        // opened.
        searchStart = editor.scintilla.Send(SCI_GETSELECTIONSTART);
        editor.TellCaretJumps();
    }
    ShowOutcome(result);
}

void MyFindBar::FindAgain(bool forward)
{
    // With text left in a hidden bar the search runs without showing it. Otherwise Open may fill
    // the field from the selection; if it stays empty, the user is left to type.
    if (handle == nullptr || findEdit.GetTextLength() == 0) {
        Open(false);
        if (findEdit.GetTextLength() == 0)
            return;
    }
    Find(forward);
}

void MyFindBar::Replace()
{
    const SearchQuery query = Query();
    if (query.text.empty())
        return;
    const FindResult result = finder.ReplaceNext(query, ReplacementText());
    // Taken whatever the result, so that typing goes on from where the selection now stands.
    searchStart = editor.scintilla.Send(SCI_GETSELECTIONSTART);
    ShowOutcome(result);
}

void MyFindBar::ReplaceAll()
{
    const SearchQuery query = Query();
    if (query.text.empty())
        return;
    const long replaced = finder.ReplaceAll(query, ReplacementText());
    // A negative number stands for a bad pattern; 0 is a valid answer and shows as "0 replaced".
    if (replaced < 0) {
        ShowOutcome(FindResult::BadPattern);
        return;
    }
    const std::wstring text = std::to_wstring(replaced) + L" replaced";
    // Written directly, since ShowOutcome would count again and could put "No results" over the
    // number just replaced.
    countLabel.SetText(text.c_str());
}

// Other notifications from these controls, such as a change of focus, are also answered with true
// and otherwise ignored.
bool MyFindBar::OnCommand(UINT id, UINT code, LPARAM lParam)
{
    switch (id) {
    case kFindEdit:
        if (code == EN_CHANGE)
            SearchAsTyped();
        return true;
    // A changed option searches again from the same start as a changed text.
    case kMatchCase:
    case kWholeWord:
    case kRegex:
        if (code == BN_CLICKED)
            SearchAsTyped();
        return true;
    case kPrevious:
    case kNext:
        if (code == BN_CLICKED)
            Find(id == kNext);
        return true;
    case kReplace:
        if (code == BN_CLICKED)
            Replace();
        return true;
    case kReplaceAll:
        if (code == BN_CLICKED)
            ReplaceAll();
        return true;
    case kClose:
        if (code == BN_CLICKED)
            Hide();
        return true;
    default:
        return false;
    }
}

// In the order the bar shows them, hidden ones skipped.
void MyFindBar::FocusNext(HWND from, bool forward)
{
    quarn::qwin::QWindow* const order[] = {&findEdit,     &previousButton, &nextButton,   &matchCaseBox,
                                           &wholeWordBox, &regexBox,       &closeButton,  &replaceEdit,
                                           &replaceButton, &replaceAllButton};
    const int count = (int)std::size(order);
    int at = 0;
    while (at < count && order[at]->handle != from)
        ++at;
    // Goes at most once around, ending at the control it began from when that is the only one left
    // to take the focus.
    for (int step = 1; step <= count; ++step) {
        // A remainder can be negative in C++, hence the added count. Back from the find field, -1
        // % 10 gives -1 and so 9, the replace all button; while the replace row is hidden, the
        // steps go on down to 6, the close button.
        const int next = ((forward ? at + step : at - step) % count + count) % count;
        HWND control = order[next]->handle;
        if (!IsWindowVisible(control) || !IsWindowEnabled(control))
            continue;
        if (control == findEdit.handle || control == replaceEdit.handle)
            SendMessageW(control, EM_SETSEL, 0, -1);
        SetFocus(control);
        return;
    }
}

bool MyFindBar::PreTranslateMessage(MSG* msg)
{
    // Takes only keys meant for a control inside the open bar, so typing in the text is untouched.
    // True means the key was used up and goes no further.
    if (!IsOpen() || msg->message != WM_KEYDOWN || !IsChild(handle, msg->hwnd))
        return false;
    switch (msg->wParam) {
    case VK_ESCAPE:
        Hide();
        return true;
    case VK_RETURN:
        // Enter depends on the focus: it replaces in the replacement field, searches in the find
        // field (backwards with Shift), and elsewhere presses the button, whose BN_CLICKED then
        // reaches OnCommand like a mouse click.
        if (msg->hwnd == replaceEdit.handle)
            Replace();
        else if (msg->hwnd == findEdit.handle)
            Find(!ShiftDown());
        else
            SendMessageW(msg->hwnd, BM_CLICK, 0, 0);
        return true;
    case VK_TAB:
        FocusNext(msg->hwnd, !ShiftDown());
        return true;
    default:
        return false;
    }
}

}  // namespace editor
