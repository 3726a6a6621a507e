// The editing aids that run while typing: partners for brackets and quotes,
// typing over a pending partner, indentation of a new line, and the
// highlighting of the brace at the caret with its partner.
#include "editor/MyCodeEditor.h"

#include <cstring>
#include <string>

namespace editor {

namespace {

// The openers whose partner is inserted, and the partners, position by position.
const char kOpeners[] = "({[<'\"";
const char kPartners[] = ")}]>'\"";
const char kBraces[] = "[](){}";
// At most this many blanks and tabs are copied to a new line.
constexpr size_t kMaxIndent = 510;

bool IsOneOf(int ch, const char* set)
{
    return ch > 0 && ch < 0x80 && std::strchr(set, ch) != nullptr;
}

bool IsQuote(int ch)
{
    return ch == '\'' || ch == '"';
}

// The whole text of a line, line end included.
std::string LineText(QScintilla& control, Sci_Position line)
{
    const Sci_Position length = control.Send(SCI_LINELENGTH, (WPARAM)line);
    std::string text((size_t)length + 1, '\0');
    control.Send(SCI_GETLINE, (WPARAM)line, (LPARAM)text.data());
    text.resize((size_t)length);
    return text;
}

}  // namespace

void MyCodeEditor::OnCharAdded(int ch)
{
    if (ch == '\r' || ch == '\n') {
        pendingClose = false;
        // A new line is indented once its whole line end is in: at the line
        // feed, or at the carriage return of a file whose lines end in CR.
        const bool lastOfLineEnd = ch == '\n' || scintilla.Send(SCI_GETEOLMODE) == SC_EOL_CR;
        if (lastOfLineEnd)
            AutoIndent();
        return;
    }
    if (pendingClose && IsOneOf(ch, kPartners)) {
        pendingClose = false;
        if (IsQuote(ch) && ch != lastOpened)
            return;
        // Typed over the partner put in before: the typed one goes.
        const Sci_Position p = scintilla.Send(SCI_GETCURRENTPOS);
        scintilla.Send(SCI_BEGINUNDOACTION);
        scintilla.Send(SCI_DELETERANGE, (WPARAM)(p - 1), 1);
        scintilla.Send(SCI_ENDUNDOACTION);
        return;
    }
    if (IsOneOf(ch, kOpeners)) {
        // A "<" is completed only on preprocessor lines such as an include.
        if (ch == '<') {
            const Sci_Position line = scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)scintilla.Send(SCI_GETCURRENTPOS));
            if (LineText(scintilla, line).find('#') == std::string::npos)
                return;
        }
        const char partner[2] = {kPartners[std::strchr(kOpeners, ch) - kOpeners], '\0'};
        const Sci_Position p = scintilla.Send(SCI_GETCURRENTPOS);
        scintilla.Send(SCI_BEGINUNDOACTION);
        scintilla.Send(SCI_REPLACESEL, 0, (LPARAM)partner);
        scintilla.Send(SCI_SETSEL, (WPARAM)p, p);
        scintilla.Send(SCI_ENDUNDOACTION);
        pendingClose = true;
        lastOpened = (char)ch;
        return;
    }
    if (scintilla.Send(SCI_AUTOCACTIVE) != 0)
        return;
    pendingClose = false;
    AutoComplete();
}

void MyCodeEditor::AutoIndent()
{
    const Sci_Position caret = scintilla.Send(SCI_GETCURRENTPOS);
    const Sci_Position line = scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)caret);
    if (line == 0)
        return;
    const std::string prev = LineText(scintilla, line - 1);
    const Sci_Position curStart = scintilla.Send(SCI_POSITIONFROMLINE, (WPARAM)line);
    const bool curClosesBlock = scintilla.Send(SCI_GETCHARAT, (WPARAM)curStart) == '}';
    const bool addTab =
        !curClosesBlock && prev.find('{') != std::string::npos && prev.find('}') == std::string::npos;
    size_t blanks = 0;
    while (blanks < prev.size() && blanks < kMaxIndent && (prev[blanks] == ' ' || prev[blanks] == '\t'))
        ++blanks;
    if (blanks == 0 && !addTab)
        return;
    std::string indent = prev.substr(0, blanks);
    if (addTab)
        indent += '\t';
    scintilla.Send(SCI_BEGINUNDOACTION);
    scintilla.Send(SCI_ADDTEXT, indent.size(), (LPARAM)indent.c_str());
    scintilla.Send(SCI_ENDUNDOACTION);
}

void MyCodeEditor::BraceMatch()
{
    const Sci_Position caret = scintilla.Send(SCI_GETCURRENTPOS);
    Sci_Position a = -1;
    Sci_Position b = -1;
    if (scintilla.Send(SCI_GETLENGTH) > 0) {
        if (caret > 0 && IsOneOf((int)scintilla.Send(SCI_GETCHARAT, (WPARAM)caret - 1), kBraces))
            a = caret - 1;
        else if (IsOneOf((int)scintilla.Send(SCI_GETCHARAT, (WPARAM)caret), kBraces))
            a = caret;
        if (a >= 0)
            b = scintilla.Send(SCI_BRACEMATCH, (WPARAM)a);
    }
    if (a >= 0 && b == -1) {
        scintilla.Send(SCI_BRACEBADLIGHT, (WPARAM)a);
        scintilla.Send(SCI_SETHIGHLIGHTGUIDE, 0);
        return;
    }
    scintilla.Send(SCI_BRACEHIGHLIGHT, (WPARAM)a, b);
    if (scintilla.Send(SCI_GETINDENTATIONGUIDES) != 0) {
        const LRESULT columnA = scintilla.Send(SCI_GETCOLUMN, (WPARAM)a);
        const LRESULT columnB = scintilla.Send(SCI_GETCOLUMN, (WPARAM)b);
        scintilla.Send(SCI_SETHIGHLIGHTGUIDE, (WPARAM)(columnA < columnB ? columnA : columnB));
    }
}

}  // namespace editor
