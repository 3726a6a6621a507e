/*
 * Edits a breakpoint's condition and hit count. The constructor's values go to the controls in
 * Exchange(true); Exchange(false) writes the typed ones back to the same public members, where the
 * caller reads them. ParseHitCount decides whether the number is acceptable.
 */
#include "shell/MyBreakpointDialog.h"

#include "resources/resource.h"

#include <string>

namespace vantrel {

namespace {

constexpr int kMaxHitCount = 1000000;

} // namespace

bool ParseHitCount(const QString& text, int& count)
{
    const wchar_t* units = text;
    int start = 0;
    int end = text.GetLength();
    while (start < end && units[start] == L' ')
        ++start;
    while (end > start && units[end - 1] == L' ')
        --end;
    // An empty or blank field counts as 0, so clearing it means stopping at every hit.
    if (start == end) {
        count = 0;
        return true;
    }
    long long value = 0;
    for (int i = start; i < end; ++i) {
        if (units[i] < L'0' || units[i] > L'9')
            return false;
        value = value * 10 + (units[i] - L'0');
        // Checked after each digit, so the value never passes 10000009 and a long row of digits
        // cannot overflow.
        if (value > kMaxHitCount)
            return false;
    }
    count = (int)value;
    return true;
}

MyBreakpointDialog::MyBreakpointDialog(quarn::qwin::QWindow* owner, const QString& condition, int hitCount)
    : MyBaseDialog(owner, IDD_BREAKPOINT), condition(condition), hitCount(hitCount)
{
}

bool MyBreakpointDialog::OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    conditionEdit.handle = GetDlgItem(handle, IDC_BREAKPOINT_CONDITION);
    hitsEdit.handle = GetDlgItem(handle, IDC_BREAKPOINT_HITS);
    return StartUp(msg, wParam, lParam, result);
}

bool MyBreakpointDialog::Exchange(bool toControls)
{
    if (toControls) {
        conditionEdit.SetText(condition);
        hitsEdit.SetText(std::to_wstring(hitCount).c_str());
        SendMessageW(conditionEdit.handle, EM_SETSEL, 0, -1);
        SetFocus(conditionEdit.handle);
        return true;
    }
    QString hits;
    hitsEdit.GetText(hits);
    int count = 0;
    // Parsed before either member is written, so a refused number leaves the condition and the
    // count as they were.
    if (!ParseHitCount(hits, count)) {
        ShowMessageBox(L"Type the hit from which on the breakpoint stops, as a number from 0 to 1000000.",
                       L"Message", MB_OK);
        SendMessageW(hitsEdit.handle, EM_SETSEL, 0, -1);
        SetFocus(hitsEdit.handle);
        return false;
    }
    conditionEdit.GetText(condition);
    // One line: the debugger takes the condition as one expression.
    condition.Replace(L'\r', L' ');
    // A pasted line end of two characters becomes two spaces.
    condition.Replace(L'\n', L' ');
    hitCount = count;
    return true;
}

bool MyBreakpointDialog::OnDestroy()
{
    conditionEdit.handle = nullptr;
    hitsEdit.handle = nullptr;
    return false;
}

}  // namespace vantrel
