// The editing aids that run while typing: partners for brackets and quotes,
// typing over and removing a partner put in automatically, indentation of a
// new line and of a closing brace, and the highlighting of the brace at the
// caret with its partner.
#include "editor/MyCodeEditor.h"

#include "editor/Indentation.h"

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
// Marks the partners put in automatically, which typing may pass over.
constexpr int kPartnerIndicator = 20;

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

// The text of one line end of the document's kind.
std::string LineEndText(QScintilla& control)
{
    switch (control.Send(SCI_GETEOLMODE)) {
    case SC_EOL_CR: return "\r";
    case SC_EOL_LF: return "\n";
    default: return "\r\n";
    }
}

}  // namespace

void MyCodeEditor::OnCharAdded(int ch)
{
    // With several carets each got the character; the aids would act at
    // the main one only.
    if (scintilla.Send(SCI_GETSELECTIONS) > 1) {
        pendingClose = false;
        return;
    }
    if (ch == '\r' || ch == '\n') {
        pendingClose = false;
        ForgetPartners();
        // A new line is indented once its whole line end is in: at the line
        // feed, or at the carriage return of a file whose lines end in CR.
        const bool lastOfLineEnd = ch == '\n' || scintilla.Send(SCI_GETEOLMODE) == SC_EOL_CR;
        if (lastOfLineEnd)
            AutoIndent();
        return;
    }
    if (IsOneOf(ch, kPartners) && TypeOverPartner(ch)) {
        pendingClose = false;
        return;
    }
    // Inside a quote pair just opened, the other quote is text of its own.
    if (pendingClose && IsQuote(lastOpened) && IsQuote(ch) && ch != lastOpened) {
        pendingClose = false;
        return;
    }
    if (IsOneOf(ch, kOpeners)) {
        // A "<" is completed only on preprocessor lines such as an include.
        if (ch == '<') {
            const Sci_Position line = scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)scintilla.Send(SCI_GETCURRENTPOS));
            if (LineText(scintilla, line).find('#') == std::string::npos)
                return;
        }
        InsertPartner(ch);
        return;
    }
    pendingClose = false;
    if (ch == '}') {
        AlignClosingBrace();
        return;
    }
    // An open list is narrowed by the component as the user types on;
    // only one that left words out is asked for again.
    if (scintilla.Send(SCI_AUTOCACTIVE) != 0 && !(offersCut && (ch >= 0x80 || tools::WordIndex::IsWordCharacter((char)ch))))
        return;
    AutoComplete();
}

void MyCodeEditor::InsertPartner(int ch)
{
    const char partner[2] = {kPartners[std::strchr(kOpeners, ch) - kOpeners], '\0'};
    const Sci_Position p = scintilla.Send(SCI_GETCURRENTPOS);
    scintilla.Send(SCI_BEGINUNDOACTION);
    scintilla.Send(SCI_REPLACESEL, 0, (LPARAM)partner);
    scintilla.Send(SCI_SETSEL, (WPARAM)p, p);
    scintilla.Send(SCI_ENDUNDOACTION);
    // The mark moves with the text around it and goes with the partner.
    scintilla.Send(SCI_SETINDICATORCURRENT, kPartnerIndicator);
    scintilla.Send(SCI_SETINDICATORVALUE, 1);
    scintilla.Send(SCI_INDICATORFILLRANGE, (WPARAM)p, 1);
    partnerLine = scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)p);
    pendingClose = true;
    lastOpened = (char)ch;
}

bool MyCodeEditor::IsPartnerAt(Sci_Position position)
{
    return partnerLine >= 0 && scintilla.Send(SCI_GETSELECTIONS) == 1 &&
           scintilla.Send(SCI_INDICATORVALUEAT, kPartnerIndicator, position) != 0;
}

bool MyCodeEditor::TypeOverPartner(int ch)
{
    // The typed character is in; the partner it meets stands right after.
    const Sci_Position p = scintilla.Send(SCI_GETCURRENTPOS);
    if (scintilla.Send(SCI_GETCHARAT, (WPARAM)p) != ch || !IsPartnerAt(p))
        return false;
    scintilla.Send(SCI_BEGINUNDOACTION);
    scintilla.Send(SCI_DELETERANGE, (WPARAM)p, 1);
    scintilla.Send(SCI_ENDUNDOACTION);
    return true;
}

bool MyCodeEditor::RemoveEmptyPair()
{
    const Sci_Position p = scintilla.Send(SCI_GETCURRENTPOS);
    if (p <= 0 || scintilla.Send(SCI_GETSELECTIONEMPTY) == 0 || !IsPartnerAt(p))
        return false;
    const char* opener = std::strchr(kOpeners, (int)scintilla.Send(SCI_GETCHARAT, (WPARAM)(p - 1)));
    if (opener == nullptr || *opener == '\0' ||
        scintilla.Send(SCI_GETCHARAT, (WPARAM)p) != kPartners[opener - kOpeners])
        return false;
    scintilla.Send(SCI_BEGINUNDOACTION);
    scintilla.Send(SCI_DELETERANGE, (WPARAM)(p - 1), 2);
    scintilla.Send(SCI_ENDUNDOACTION);
    pendingClose = false;
    return true;
}

void MyCodeEditor::ForgetPartners()
{
    if (partnerLine < 0)
        return;
    partnerLine = -1;
    scintilla.Send(SCI_SETINDICATORCURRENT, kPartnerIndicator);
    scintilla.Send(SCI_INDICATORCLEARRANGE, 0, scintilla.Send(SCI_GETLENGTH));
}

void MyCodeEditor::ForgetPartnersOffTheirLine()
{
    // A partner is typed over only while the caret stays on its line.
    if (partnerLine >= 0 &&
        scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)scintilla.Send(SCI_GETCURRENTPOS)) != partnerLine)
        ForgetPartners();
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
    const size_t last = prev.find_last_not_of(" \t\r\n");
    const bool prevOpensBlock = last != std::string::npos && prev[last] == '{';
    const bool addLevel = !curClosesBlock && (prevOpensBlock || (prev.find('{') != std::string::npos &&
                                                                  prev.find('}') == std::string::npos));
    size_t blanks = 0;
    while (blanks < prev.size() && blanks < kMaxIndent && (prev[blanks] == ' ' || prev[blanks] == '\t'))
        ++blanks;
    const std::string indent = prev.substr(0, blanks);
    scintilla.Send(SCI_BEGINUNDOACTION);
    if (curClosesBlock && prevOpensBlock) {
        // Enter between { and }: an empty line one level in, and the } on
        // the line below at the outer indent.
        const std::string inner = indent + IndentLevel(scintilla);
        scintilla.Send(SCI_ADDTEXT, inner.size(), (LPARAM)inner.c_str());
        const Sci_Position inside = scintilla.Send(SCI_GETCURRENTPOS);
        const std::string outer = LineEndText(scintilla) + indent;
        scintilla.Send(SCI_ADDTEXT, outer.size(), (LPARAM)outer.c_str());
        scintilla.Send(SCI_GOTOPOS, (WPARAM)inside);
    } else {
        const std::string text = addLevel ? indent + IndentLevel(scintilla) : indent;
        if (!text.empty())
            scintilla.Send(SCI_ADDTEXT, text.size(), (LPARAM)text.c_str());
    }
    scintilla.Send(SCI_ENDUNDOACTION);
}

void MyCodeEditor::AlignClosingBrace()
{
    // Only a } that is the first text of its line.
    const Sci_Position caret = scintilla.Send(SCI_GETCURRENTPOS);
    const Sci_Position line = scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)caret);
    if (scintilla.Send(SCI_GETLINEINDENTPOSITION, (WPARAM)line) != caret - 1)
        return;
    // Braces in comments and strings do not match code braces, which the
    // component tells by their styles: the new } must be styled first.
    const Sci_Position styled = scintilla.Send(SCI_GETENDSTYLED);
    if (styled < caret) {
        const Sci_Position from = scintilla.Send(SCI_POSITIONFROMLINE, (WPARAM)scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)styled));
        scintilla.Send(SCI_COLOURISE, (WPARAM)from, caret);
    }
    const Sci_Position opening = scintilla.Send(SCI_BRACEMATCH, (WPARAM)(caret - 1));
    if (opening < 0)
        return;
    const LRESULT indent =
        scintilla.Send(SCI_GETLINEINDENTATION, (WPARAM)scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)opening));
    if (indent == scintilla.Send(SCI_GETLINEINDENTATION, (WPARAM)line))
        return;
    scintilla.Send(SCI_BEGINUNDOACTION);
    scintilla.Send(SCI_SETLINEINDENTATION, (WPARAM)line, indent);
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
