// The About box: a task dialog with the product's name and version, the
// credits, the build date, the details behind "Show more" and the link to
// the update page, which opens in the desktop's browser.
#pragma once

#include "qwin/QTaskDialog.h"

namespace vantrel {

class MyAboutBox : public quarn::qwin::QTaskDialog {
public:
    explicit MyAboutBox(quarn::qwin::QWindow* owner);

    // The "About" command (F1): shows the box until OK or Esc.
    static void Run(quarn::qwin::QWindow* owner);

    // The text behind "Show more"; compilerVersion is the clang version of
    // the toolchain in use, empty when none was found.
    static quarn::core::QString Details(const quarn::core::QString& compilerVersion);
    // The credits, an empty line and the build date.
    static quarn::core::QString Content();

    static const wchar_t* const updateAddress;
};

}  // namespace vantrel
