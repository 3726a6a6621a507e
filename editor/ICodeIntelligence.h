// What an editor asks of the code intelligence (the language server behind
// it). Every call returns at once; answers come back later through the
// editor's Show operations.
#pragma once

#include "editor/QScintilla.h"

namespace editor {

class MyCodeEditor;

class ICodeIntelligence {
public:
    virtual ~ICodeIntelligence() = default;
    // The editor's file was loaded, or the text got a file name.
    virtual void Opened(MyCodeEditor& editor) = 0;
    // The text changed, after a pause in typing.
    virtual void Changed(MyCodeEditor& editor) = 0;
    virtual void Closed(MyCodeEditor& editor) = 0;
    // Asks for the completion list at the caret: the request's id, 0 when
    // nobody will answer (word completion then shows at once).
    virtual int Complete(MyCodeEditor& editor) = 0;
    // The mouse rests over the text position.
    virtual void Hover(MyCodeEditor& editor, Sci_Position position) = 0;
};

}  // namespace editor
