#include "editor/FormatDocument.h"

#include "editor/ArtisticStyle.h"
#include "editor/MyCodeEditor.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace editor {

using quarn::core::QString;

const char* const kHouseStyle =
    "style=allman indent=tab=8 align-pointer=middle align-reference=middle indent-cases break-blocks pad-oper "
    "pad-paren-in unpad-paren mode=c";

namespace {

// The library's callbacks take no context; formatting runs on the
// user-interface thread only, so the messages of the call under way go here.
thread_local std::string* libraryErrors = nullptr;

void CollectError(int errorNumber, const char* errorMessage)
{
    if (libraryErrors == nullptr)
        return;
    if (!libraryErrors->empty())
        *libraryErrors += '\n';
    *libraryErrors += errorMessage != nullptr ? errorMessage : "";
    if (libraryErrors->empty())
        *libraryErrors = "error " + std::to_string(errorNumber);
}

// Null when there is no memory, which the library reports instead of an
// exception thrown through it.
char* Allocate(unsigned long bytes)
{
    return new (std::nothrow) char[bytes];
}

struct ReleaseResult {
    void operator()(char* text) const { delete[] text; }
};

}  // namespace

bool FormatText(QScintilla& control, QString& error)
{
    const Sci_Position line = control.Send(SCI_LINEFROMPOSITION, (WPARAM)control.Send(SCI_GETCURRENTPOS));
    const size_t length = (size_t)control.Send(SCI_GETTEXTLENGTH);
    if (length == 0)
        return true;
    std::unique_ptr<char[]> text(new char[length + 1]);
    control.Send(SCI_GETTEXT, length + 1, (LPARAM)text.get());
    text[length] = '\0';

    bool formatted = false;
    // The library reads a zero-terminated text: whatever stood after a zero
    // byte would be lost.
    if (std::memchr(text.get(), 0, length) != nullptr) {
        error = L"The document holds a zero byte, which Artistic Style cannot read; it was left as it is.";
    } else {
        std::string messages;
        libraryErrors = &messages;
        std::unique_ptr<char[], ReleaseResult> result(AStyleMain(text.get(), kHouseStyle, &CollectError, &Allocate));
        libraryErrors = nullptr;
        if (result != nullptr && messages.empty()) {
            control.Send(SCI_SETTEXT, 0, (LPARAM)result.get());
            control.Send(SCI_COLOURISE, 0, (LPARAM)-1);
            formatted = true;
        } else {
            error = L"Artistic Style could not format the document; it was left as it is.";
            if (!messages.empty())
                error += QString(L"\n\n") + QString(messages.c_str(), (int)messages.size(), CP_UTF8);
        }
    }
    control.Send(SCI_ENSUREVISIBLEENFORCEPOLICY, (WPARAM)line);
    control.Send(SCI_GOTOLINE, (WPARAM)line);
    return formatted;
}

void FormatDocument(MyCodeEditor* editor)
{
    if (editor == nullptr || editor->scintilla.handle == nullptr)
        return;
    QString error;
    if (!FormatText(editor->scintilla, error))
        editor->ShowMessageBox(error, L"Message", MB_OK | MB_ICONERROR);
}

}  // namespace editor
