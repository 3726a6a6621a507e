// A handle on the platform's button, made with its caption at its bounds
// and the stock GUI font. Dialogs attach it to a template's button instead.
#pragma once

#include "qwin/QControl.h"

namespace quarn::qwin {

class QButton : public QControl {
public:
    explicit QButton(const wchar_t* caption = L"");

    const wchar_t* ClassName() override;
    // Creates the button under the parent at bounds with WS_CHILD and
    // WS_VISIBLE added; answers whether the window exists.
    bool Create(QWindow* parent, int id, DWORD style) override;

    // A check box's state.
    bool IsChecked() const;
    void SetChecked(bool checked) const;

    QString text;
    // The creation rectangle, in the parent's client coordinates.
    RECT bounds{};
};

}  // namespace quarn::qwin
