#include "editor/LineEnds.h"

namespace editor {

int NativeEolMode()
{
    const char* const eol = NATIVE_EOL;
    if (eol[0] == '\r')
        return eol[1] == '\n' ? SC_EOL_CRLF : SC_EOL_CR;
    return SC_EOL_LF;
}

int EolModeOfDocument(QScintilla& control)
{
    // The component ends lines at CR LF, CR or LF, so the end of the first
    // line is the first line end there is.
    const Sci_Position end = control.Send(SCI_GETLINEENDPOSITION, 0);
    if (end >= control.Send(SCI_GETLENGTH))
        return NativeEolMode();
    if (control.Send(SCI_GETCHARAT, (WPARAM)end) == '\n')
        return SC_EOL_LF;
    return control.Send(SCI_GETCHARAT, (WPARAM)(end + 1)) == '\n' ? SC_EOL_CRLF : SC_EOL_CR;
}

}  // namespace editor
