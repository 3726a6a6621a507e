// The strip along the bottom of the main window: "Ready" on the left, and
// on the right the current code editor's caret line and column and its
// line ending (nothing for other pages), and the last build's result.
#pragma once

#include "qwin/QControl.h"

namespace editor {
class MyCodeEditor;
}

namespace vantrel {

class MyStausbar : public quarn::qwin::QControl {
public:
    static constexpr int kHeight = 22;

    bool OnEraseBkgnd(quarn::qwin::QGraphics& g) override;

    // Reads the editor's caret and line ending (null: none shown) and
    // repaints when they changed.
    void ShowEditor(editor::MyCodeEditor* editor);
    void ShowBuildResult(const quarn::core::QString& result);

    quarn::core::QString text = L"Ready";
    // "Ln 12, Col 5" and "LF", "CRLF" or "CR"; empty without a code editor.
    quarn::core::QString position;
    quarn::core::QString lineEnding;
    // "Build succeeded", "2 errors" ...; empty before the first build.
    quarn::core::QString buildResult;
};

}  // namespace vantrel
