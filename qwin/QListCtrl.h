// A handle on the platform's list view; the users fill it with LVM_ messages.
// It shares its image lists: their owner destroys them.
#pragma once

#include "qwin/QControl.h"

namespace quarn::qwin {

class QListCtrl : public QControl {
public:
    const wchar_t* ClassName() override;
    // Creates the control under the parent with an empty rectangle; the caller
    // places it. The style gets WS_CHILD, WS_VISIBLE, WS_CLIPSIBLINGS,
    // WS_CLIPCHILDREN, WS_TABSTOP and LVS_SHAREIMAGELISTS added.
    bool Create(QWindow* parent, int id, DWORD style) override;
};

}  // namespace quarn::qwin
