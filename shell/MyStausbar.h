// The strip along the bottom of the main window with one text.
#pragma once

#include "qwin/QControl.h"

namespace vantrel {

class MyStausbar : public quarn::qwin::QControl {
public:
    static constexpr int kHeight = 22;

    bool OnEraseBkgnd(quarn::qwin::QGraphics& g) override;

    quarn::core::QString text = L"Ready";
};

}  // namespace vantrel
