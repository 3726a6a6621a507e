/*
 * Turns typed text into a line and column counted from 1 and moves the caret there. The parser's
 * helpers advance one shared pointer, so the text is accepted only when that pointer has reached
 * the terminating zero. The move checks the line against the control first.
 */
#include "editor/GoToLine.h"

#include <cwctype>

namespace editor {

namespace {

// Far more lines than the component can hold; keeps the reading from
// overflowing.
constexpr long kLargestNumber = 1L << 40;

void SkipBlanks(const wchar_t*& at)
{
    while (*at == L' ' || *at == L'\t')
        ++at;
}

bool ReadNumber(const wchar_t*& at, long& number)
{
    SkipBlanks(at);
    if (!std::iswdigit(*at))
        return false;
    number = 0;
    for (; std::iswdigit(*at); ++at) {
        number = number * 10 + (*at - L'0');
        if (number > kLargestNumber)
            return false;
    }
    SkipBlanks(at);
    return number > 0;
}

}  // namespace

bool ParseLinePlace(const wchar_t* text, LinePlace& place)
{
    if (text == nullptr)
        return false;
    const wchar_t* at = text;
    LinePlace read;
    if (!ReadNumber(at, read.line))
        return false;
    if (*at == L':' || *at == L',') {
        ++at;
        if (!ReadNumber(at, read.column))
            return false;
    }
    if (*at != 0)
        return false;
    // Written only once the whole text is accepted, so a failed read leaves the caller's place as
    // it was.
    place = read;
    return true;
}

bool GoToLinePlace(QScintilla& control, const LinePlace& place)
{
    const LRESULT lines = control.Send(SCI_GETLINECOUNT);
    if (place.line < 1 || place.line > lines)
        return false;
    const WPARAM line = (WPARAM)(place.line - 1);
    control.Send(SCI_ENSUREVISIBLE, line);
    // The component counts columns from 0: a typed 7 is sent as 6, while 0 and 1 both mean the
    // line's start.
    const LRESULT position = place.column > 1 ? control.Send(SCI_FINDCOLUMN, line, (LPARAM)(place.column - 1))
                                              : control.Send(SCI_POSITIONFROMLINE, line);
    control.Send(SCI_GOTOPOS, (WPARAM)position);
    control.Send(SCI_VERTICALCENTRECARET);
    return true;
}

}  // namespace editor
