/*
 * Keeps the texts of the status strip and paints them. ShowEditor and ShowBuildResult store new
 * text and invalidate the window only when something differs; OnEraseBkgnd then draws the
 * background and all the fields in one pass. Both setters store before they look at the handle, so
 * they also work before the window exists.
 */
#include "shell/MyStausbar.h"

#include "editor/MyCodeEditor.h"
#include "qwin/QGraphics.h"
#include "qwin/QSelectGuard.h"
#include "shell/MyApp.h"
#include "shell/SelectTheme.h"

namespace vantrel {

using quarn::core::QString;

namespace {

// The space between the fields on the right.
constexpr int kFieldGap = 24;

// Any mode other than CRLF and CR, so SC_EOL_LF too, is named LF.
const wchar_t* EolName(LRESULT mode)
{
    switch (mode) {
    case SC_EOL_CRLF:
        return L"CRLF";
    case SC_EOL_CR:
        return L"CR";
    default:
        return L"LF";
    }
}

}  // namespace

void MyStausbar::ShowEditor(editor::MyCodeEditor* editor)
{
    // Both stay empty without an editor, or while its Scintilla window does not exist, so the old
    // fields are cleared.
    QString newPosition, newEnding;
    if (editor != nullptr && editor->scintilla.handle != nullptr) {
        const LRESULT caret = editor->scintilla.Send(SCI_GETCURRENTPOS);
        const LRESULT line = editor->scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)caret);
        const LRESULT column = editor->scintilla.Send(SCI_GETCOLUMN, (WPARAM)caret);
        newPosition.Format(L"Ln %d, Col %d", (int)line + 1, (int)column + 1);
        newEnding = EolName(editor->scintilla.Send(SCI_GETEOLMODE));
    }
    if (newPosition == position && newEnding == lineEnding)
        return;
    position = newPosition;
    lineEnding = newEnding;
    if (handle != nullptr)
        InvalidateRect(handle, nullptr, TRUE);
}

void MyStausbar::ShowBuildResult(const QString& result)
{
    if (result == buildResult)
        return;
    buildResult = result;
    if (handle != nullptr)
        InvalidateRect(handle, nullptr, TRUE);
}

bool MyStausbar::OnEraseBkgnd(quarn::qwin::QGraphics& g)
{
    const MyTheme& theme = AppTheme();
    RECT client = {};
    GetClientRect(handle, &client);
    g.FillSolid(client, theme.ActiveCaptionBackground());

    quarn::qwin::QSelectGuard font(g.dc, (HFONT)MyApp::Instance().uiFont);
    SetBkMode(g.dc, TRANSPARENT);
    SetTextColor(g.dc, theme.ActiveCaptionText());
    InflateRect(&client, -4, -2);
    g.DrawText(text, client, DT_SINGLELINE | DT_VCENTER);
    // The fields on the right, the last one against the edge.
    RECT field = client;
    // Each drawn field moves the right edge for the next one. With the edge at 500 and a line
    // ending 30 wide, the position ends at 500 - 30 - 24 = 446. An empty field takes no room and
    // no gap.
    for (const QString* part : {&lineEnding, &position, &buildResult}) {
        if (part->GetLength() == 0)
            continue;
        g.DrawText(*part, field, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        SIZE size = {};
        GetTextExtentPoint32W(g.dc, *part, part->GetLength(), &size);
        field.right -= size.cx + kFieldGap;
    }
    return true;
}

}  // namespace vantrel
