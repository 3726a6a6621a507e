// The combo box both "ComboBox" and "ComboBoxEx32" are made of: a QComboBox
// that keeps Windows' rules (no selection until one is set, sorted adds,
// item data) and tells the window's parent of the user's choices.
// Platform-private: includes Qt.
#pragma once

#include "platform/comctl/comctl_private.h"

#include <QComboBox>

namespace platform::comctl {

class ComboWidget : public QComboBox {
public:
    ComboWidget(HWND hwnd, DWORD style);

    HWND hwnd;
    HFONT font = nullptr;
    bool sorted = false;
    int textLimit = 0;

    // The index the string got, or CB_ERR.
    int Add(const QString& text);
    int Insert(int index, const QString& text);
    // The Windows form of the selection field's text.
    QString FieldText() const;

    void showPopup() override;
    void hidePopup() override;
};

// The messages both classes share (CB_, WM_SETTEXT, WM_GETTEXT, fonts,
// colours, focus). handled is false for messages that are not theirs.
LRESULT ComboMessage(ComboWidget& combo, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
// The height of the closed box; the rest of what the program gives it is
// the dropped list's.
int ClosedHeight(const ComboWidget& combo);

} // namespace platform::comctl
