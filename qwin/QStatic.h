// A handle on the platform's static control: a label whose text is set with
// the window text operations.
#pragma once

#include "qwin/QControl.h"

namespace quarn::qwin {

class QStatic : public QControl {
public:
    const wchar_t* ClassName() override;
    // Creates the label under the parent with an empty rectangle; the caller
    // places it. The style gets WS_CHILD and WS_VISIBLE added.
    bool Create(QWindow* parent, int id, DWORD style) override;
};

}  // namespace quarn::qwin
