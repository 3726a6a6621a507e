/*
 * Reads a line, or line:column, and accepts it only when it parses and the line is within the
 * text.
 */
#include "shell/MyGoToLineDialog.h"

#include "resources/resource.h"

#include <string>

namespace vantrel {

MyGoToLineDialog::MyGoToLineDialog(quarn::qwin::QWindow* owner, long lineCount, long currentLine)
    : MyBaseDialog(owner, IDD_GOTO_LINE), lineCount(lineCount), currentLine(currentLine)
{
}

bool MyGoToLineDialog::OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    lineEdit.handle = GetDlgItem(handle, IDC_GOTO_LINE);
    const std::wstring label = L"Line (1 - " + std::to_wstring(lineCount) + L"), or line:column:";
    SetDlgItemTextW(handle, IDC_GOTO_LINE_LABEL, label.c_str());
    return StartUp(msg, wParam, lParam, result);
}

bool MyGoToLineDialog::Exchange(bool toControls)
{
    if (toControls) {
        lineEdit.SetText(std::to_wstring(currentLine).c_str());
        SendMessageW(lineEdit.handle, EM_SETSEL, 0, -1);
        SetFocus(lineEdit.handle);
        return true;
    }
    quarn::core::QString typed;
    lineEdit.GetText(typed);
    editor::LinePlace read;
    // The parser is not given the line count, so the upper limit is tested here: with 250 lines,
    // 250:7 passes and 251 is refused. The column is not compared with the line's length.
    if (!editor::ParseLinePlace(typed, read) || read.line > lineCount) {
        RefuseInput();
        return false;
    }
    // Parsing goes into a local first, so refused input never reaches the place the caller reads.
    place = read;
    return true;
}

void MyGoToLineDialog::RefuseInput()
{
    const std::wstring text = L"Type a line number from 1 to " + std::to_wstring(lineCount) +
                              L", optionally followed by a column, as in 120 or 120:7.";
    ShowMessageBox(text.c_str(), L"Message", MB_OK);
    // The refused text stays, fully selected, so that typing replaces it.
    SendMessageW(lineEdit.handle, EM_SETSEL, 0, -1);
    SetFocus(lineEdit.handle);
}

bool MyGoToLineDialog::OnDestroy()
{
    lineEdit.handle = nullptr;
    return false;
}

}  // namespace vantrel
