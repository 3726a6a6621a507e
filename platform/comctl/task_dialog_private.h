// What the task dialog's files share: the page a configuration describes,
// the Qt view that shows it inside the dialog's window, and the link markup.
// Platform-private: includes Qt.
#pragma once

#include <win32.h>

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QProgressBar;
class QToolButton;

namespace platform::comctl {

// The texts of a task dialog's link markup as Qt rich text: <a href="...">
// and </a> stay links, everything else is shown as written.
QString LinkMarkupToHtml(const std::wstring& text);

struct TaskButton {
    int id;
    std::wstring text;
};

// A configuration copied out of TASKDIALOGCONFIG, with its defaults applied.
struct TaskPage {
    TASKDIALOG_FLAGS flags = 0;
    TASKDIALOG_COMMON_BUTTON_FLAGS commonButtons = 0;
    std::wstring title, mainInstruction, content, verification, expandedInformation, expandedControl,
        collapsedControl, footer;
    std::vector<TaskButton> buttons, radioButtons;
    int defaultButton = 0;
    int defaultRadioButton = 0;
    HINSTANCE instance = nullptr;
    HICON mainIconHandle = nullptr;
    LPCWSTR mainIconName = nullptr;
    HICON footerIconHandle = nullptr;
    LPCWSTR footerIconName = nullptr;
    UINT width = 0; // dialog units; 0 picks one

    static TaskPage From(const TASKDIALOGCONFIG& config);
};

// What the user did in the view; the window procedure reports it.
enum class TaskAction : WORD { Button, Radio, Verification, Expando, Link };

// The dialog's face: the main instruction and content on the window
// colour, the buttons below, then the footer. User actions are posted to
// the dialog's window as WM_COMMAND(value, action), so the callback runs
// from the window procedure, never from inside a Qt signal.
class TaskDialogView : public QWidget {
public:
    TaskDialogView(HWND hwnd, const TaskPage& page);

    void SetElementText(int element, const std::wstring& text);
    void SetIcon(int element, HICON handle, LPCWSTR name);
    // TDM_UPDATE_ICON: a handle or a name, as the flags the dialog was made
    // with say.
    void UpdateIcon(int element, LPARAM icon);
    bool EnableButton(int id, bool enable);
    bool EnableRadioButton(int id, bool enable);
    bool SetElevation(int id, bool required);
    void CheckRadioButton(int id);
    void CheckVerification(bool checked, bool focus);
    void ToggleExpanded();
    void SetProgressRange(int low, int high);
    int SetProgressPosition(int position);
    void SetProgressState(int state);
    void SetMarquee(bool on);
    void FocusDefault();

    // The button with the focus, or the default one: what Enter presses.
    int ButtonForEnter() const;
    bool Cancellable() const;
    bool Verified() const;
    bool Expanded() const { return expanded; }
    int CheckedRadio() const;
    // The address of a clicked link, by the number its action carried.
    std::wstring LinkAt(int index) const;
    // The height the page needs at a width.
    int HeightFor(int width) const;
    int PreferredWidth() const;

private:
    QLabel* TextLabel(const std::wstring& text, const char* name, bool withLinks);
    QAbstractButton* FindButton(int id) const;
    void Post(TaskAction action, int value);
    void ShowExpanded();

    HWND hwnd;
    TaskPage page;
    bool expanded = false;
    QLabel* mainIcon = nullptr;
    QLabel* mainInstruction = nullptr;
    QLabel* content = nullptr;
    QLabel* expandedText = nullptr;
    QLabel* footerIcon = nullptr;
    QLabel* footerText = nullptr;
    QWidget* footerArea = nullptr;
    QToolButton* expando = nullptr;
    QCheckBox* verification = nullptr;
    QProgressBar* progress = nullptr;
    QButtonGroup* radios = nullptr;
    std::vector<QAbstractButton*> buttons; // custom then common, with their ids as property "taskId"
    std::vector<std::wstring> links;
    int defaultId = 0;
};

} // namespace platform::comctl
