// A handle on the platform's combo box. It is a drop-down combo at least: a
// caller that wants a drop-down list passes CBS_DROPDOWNLIST, which already
// holds the added bit.
#pragma once

#include "qwin/QControl.h"

namespace quarn::qwin {

class QCombo : public QControl {
public:
    const wchar_t* ClassName() override;
    // Creates the control under the parent with an empty rectangle; the caller
    // places it. The style gets WS_CHILD, WS_VISIBLE and CBS_DROPDOWN added.
    bool Create(QWindow* parent, int id, DWORD style) override;

    // The text of the item at the index into text; answers what
    // CB_GETLBTEXT answered, or -1 (CB_ERR) for a bad index or when no
    // buffer could be had, leaving text unchanged.
    int GetItemText(int index, QString& text);
};

}  // namespace quarn::qwin
