#include "editor/Indentation.h"

#include <array>

namespace editor {

namespace {

// The start of a file shows its habit; a huge file is not read whole.
constexpr Sci_PositionCR kSampleBytes = 256 * 1024;
// Steps from one line to the next that count as a level of spaces.
constexpr int kMinStep = 2;
constexpr int kMaxStep = 8;
// The width of a level of spaces when no step shows it.
constexpr int kDefaultWidth = 4;

}  // namespace

Indentation DetectIndentation(std::string_view text)
{
    int tabLines = 0;
    int spaceLines = 0;
    std::array<int, kMaxStep + 1> steps{};
    // The spaces before the previous line's text; -1 after a line that
    // starts with a tab, whose width in spaces is unknown.
    int previous = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (at < text.size() && text[end] == '\r' && text[at] == '\n')
            ++at;
        const size_t first = line.find_first_not_of(" \t");
        // Blank lines say nothing, nor do the " * " lines inside a block
        // comment, which sit one space off the comment's own indentation.
        if (first == std::string_view::npos || line[first] == '*')
            continue;
        if (line[0] == '\t') {
            ++tabLines;
            previous = -1;
            continue;
        }
        const int spaces = (int)line.find_first_not_of(' ');
        if (spaces > 0 && line[(size_t)spaces] != '\t') {
            ++spaceLines;
            const int step = spaces - previous;
            if (previous >= 0 && step >= kMinStep && step <= kMaxStep)
                ++steps[(size_t)step];
        }
        previous = line[(size_t)spaces] == '\t' ? -1 : spaces;
    }
    if (spaceLines <= tabLines)
        return Indentation{};
    int width = kDefaultWidth;
    int seen = 0;
    for (int step = kMinStep; step <= kMaxStep; ++step) {
        if (steps[(size_t)step] > seen) {
            seen = steps[(size_t)step];
            width = step;
        }
    }
    return Indentation{false, width};
}

void FollowIndentationOfDocument(QScintilla& control)
{
    const Sci_Position length = control.Send(SCI_GETLENGTH);
    const Sci_PositionCR sample = length < kSampleBytes ? (Sci_PositionCR)length : kSampleBytes;
    std::string text((size_t)sample + 1, '\0');
    Sci_TextRange range{{0, sample}, text.data()};
    control.Send(SCI_GETTEXTRANGE, 0, (LPARAM)&range);
    text.resize((size_t)sample);
    const Indentation found = DetectIndentation(text);
    control.Send(SCI_SETUSETABS, found.useTabs ? 1 : 0);
    control.Send(SCI_SETINDENT, (WPARAM)found.width);
}

std::string IndentLevel(QScintilla& control)
{
    if (control.Send(SCI_GETUSETABS) != 0)
        return "\t";
    LRESULT width = control.Send(SCI_GETINDENT);
    if (width <= 0)
        width = control.Send(SCI_GETTABWIDTH);
    return std::string((size_t)width, ' ');
}

}  // namespace editor
