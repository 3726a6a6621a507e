// The platform's task dialog in the dialog family: the caller fills texts,
// buttons, icons and flags in, shows it, and reads back the button, radio
// button and verification state chosen. While it is up, the platform's
// notifications reach the virtual operations below.
#pragma once

#include "core/QObArray.h"
#include "qwin/IDialog.h"
#include "qwin/QTaskDialogButton.h"

namespace quarn::qwin {

class QTaskDialog : public IDialog {
public:
    QTaskDialog(QWindow* parent, QString content, QString mainInstruction, QString windowTitle, QString footer,
                int commonButtons, int flags);

    void SetExpandedInformation(QString information, QString collapsedLabel, QString expandedLabel);
    void SetMainIcon(HICON icon);
    void SetFooterIcon(HICON icon);
    // The id of the button that closed the dialog, or -1 when the platform
    // could not show it.
    int Show();
    // The configuration Show hands over; the two arrays hold the buttons it
    // points at.
    void FillConfig(TASKDIALOGCONFIG& config, quarn::core::QArray<TASKDIALOG_BUTTON>& buttonList,
                    quarn::core::QArray<TASKDIALOG_BUTTON>& radioList);

    virtual int CommonButtonId(int flag);
    virtual int CommonButtonFlag(int id);
    virtual int CommonButtonCount();
    // S_FALSE keeps the dialog open; 0 lets the button close it.
    virtual HRESULT OnButtonClicked(int id);
    virtual HRESULT OnRadioButtonClicked(int id);
    virtual HRESULT OnVerificationClicked(bool checked);
    virtual HRESULT OnExpandoButtonClicked(bool expanded);
    // Opens the link with the desktop's handler; the dialog stays.
    virtual HRESULT OnHyperlinkClicked(QString href);
    virtual HRESULT OnNavigated();

    bool OnTimer(UINT_PTR id) override;
    bool OnDestroy() override;
    bool OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool Exchange(bool toControls) override;
    bool OnHelpButton() override;
    bool OnOK() override;
    bool OnCancel() override;

    static HRESULT CALLBACK Callback(HWND hwnd, UINT notification, WPARAM wParam, LPARAM lParam, LONG_PTR data);

    DWORD commonButtons;
    DWORD flags;
    UINT width = 0;
    int defaultButton = 0;
    int defaultRadioButton = 0;
    DWORD disabledCommonButtons = 0;
    DWORD elevatedCommonButtons = 0;
    HICON mainIcon = nullptr;
    HICON footerIcon = nullptr;
    quarn::core::QObArray<QTaskDialogButton> buttons;
    quarn::core::QObArray<QTaskDialogButton> radioButtons;
    QString content;
    QString mainInstruction;
    QString windowTitle;
    QString footer;
    QString verificationText;
    QString expandedInformation;
    QString expandedControlText;
    QString collapsedControlText;
    int progressMin = 0;
    int progressMax = 100;
    int progressState = 1;
    int progressPos = 0;
    bool verificationChecked;
    int radioButton = 0;
    int button = 0;

private:
    HRESULT OnNotification(HWND hwnd, UINT notification, WPARAM wParam, LPARAM lParam);
    HRESULT OnConstructed(HWND hwnd);
};

}  // namespace quarn::qwin
