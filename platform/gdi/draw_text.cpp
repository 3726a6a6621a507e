// DrawTextW: lines, word breaks, alignment, '&' prefixes, tabs and ellipses
// laid out with the selected font; DT_CALCRECT measures without drawing.
#include "platform/gdi/gdi_private.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace platform::gdi;
namespace qt = platform::qt;

namespace {

// One output line with its '&' marks already removed. The indexes refer to text as it stands, so
// Wrap rebases them when it cuts a line and Ellipsize drops those that no longer apply.
struct Line {
    std::wstring text;
    std::vector<size_t> underlined; // units of text to underline
};

// Bits outside this mask are reported by DrawTextW, which then carries on with the rest.
const UINT supportedFormats = DT_LEFT | DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_WORDBREAK |
                              DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | DT_NOCLIP | DT_EXTERNALLEADING |
                              DT_CALCRECT | DT_NOPREFIX | DT_EDITCONTROL | DT_PATH_ELLIPSIS | DT_END_ELLIPSIS |
                              DT_WORD_ELLIPSIS | DT_HIDEPREFIX | DT_PREFIXONLY;

// Turns a string into finished lines without drawing anything. Lines runs the steps in a fixed
// order: split, strip prefixes, expand tabs, wrap, shorten. Prefixes and tabs go first so that
// widths are measured on the text that will be shown. The font is held by reference and must
// outlive the object.
class Layout {
public:
    Layout(const qt::Font& font, UINT format, int width) : font(font), format(format), width(width) {}

    int Width(const std::wstring& text) const
    {
        return font.TextWidth(text.data(), static_cast<int>(text.size()));
    }

    // "&x" underlines x, "&&" is one '&'.
    Line StripPrefixes(const std::wstring& text) const
    {
        Line line;
        if (format & DT_NOPREFIX) {
            line.text = text;
            return line;
        }
        for (size_t i = 0; i < text.size(); ++i) {
            // "&File" becomes "File" with index 0 underlined, and "A&&B" becomes "A&B" with no
            // underline. The index is recorded before the character is appended, so it equals the
            // position that character is about to take.
            if (text[i] == L'&' && i + 1 < text.size()) {
                ++i;
                if (text[i] != L'&')
                    line.underlined.push_back(line.text.size());
            } else if (text[i] == L'&') {
                // A lone '&' at the very end has nothing to mark and is dropped.
                continue;
            }
            line.text.push_back(text[i]);
        }
        return line;
    }

    void ExpandTabs(Line& line) const
    {
        if ((format & DT_EXPANDTABS) == 0)
            return;
        // With DT_TABSTOP the second byte of format carries the tab size in characters; a size of
        // 0 falls back to 8.
        int stopChars = (format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF) : 8;
        if (stopChars <= 0)
            stopChars = 8;
        const int stop = std::max(1, stopChars * font.Metrics().averageCharWidth);
        const int space = std::max(1, font.TextWidth(L" ", 1));
        std::wstring expanded;
        for (WCHAR c : line.text) {
            if (c != L'\t') {
                expanded.push_back(c);
                continue;
            }
            const int at = Width(expanded);
            // Moves to the next stop strictly to the right, then rounds up to whole spaces. With
            // stops every 40, text ending at 50 and spaces 4 wide, next is 80 and (80 - 50 + 3) /
            // 4 gives 8 spaces, ending at 82. Text ending exactly at 40 also goes on to 80.
            const int next = (at / stop + 1) * stop;
            const int spaces = std::max(1, (next - at + space - 1) / space);
            expanded.append(static_cast<size_t>(spaces), L' ');
        }
        line.text = expanded;
    }

    // Greedy breaks between words; a word wider than the box stays whole.
    std::vector<Line> Wrap(const Line& line) const
    {
        if ((format & DT_WORDBREAK) == 0 || (format & DT_SINGLELINE) || Width(line.text) <= width)
            return {line};
        std::vector<Line> lines;
        const std::wstring& text = line.text;
        size_t start = 0;
        while (start < text.size()) {
            // Take words while they fit; the first word of a line always.
            size_t end = start;
            while (end < text.size()) {
                // A candidate is the gap plus the word after it, so the spaces between words count
                // towards the width.
                size_t next = end;
                while (next < text.size() && text[next] == L' ')
                    ++next;
                while (next < text.size() && text[next] != L' ')
                    ++next;
                // The end != start test accepts the first word even when it is too wide, which
                // also guarantees that the outer loop advances. With characters 10 wide and a box
                // of 70, "the cat sat" breaks into "the cat" (70) and "sat", as all three words
                // need 110.
                if (end != start && Width(text.substr(start, next - start)) > width)
                    break;
                end = next;
            }
            // Trailing spaces are cut from the line so they do not shift centred or right-aligned
            // text.
            size_t stop = end;
            while (stop > start && text[stop - 1] == L' ')
                --stop;
            Line part;
            part.text = text.substr(start, stop - start);
            // Underline positions are made relative to the new line: index 4 in "the cat" becomes
            // 0 when "cat" starts a line of its own.
            for (size_t u : line.underlined) {
                if (u >= start && u < stop)
                    part.underlined.push_back(u - start);
            }
            lines.push_back(std::move(part));
            // The spaces at a break belong to neither line.
            start = end;
            while (start < text.size() && text[start] == L' ')
                ++start;
        }
        // Empty text can get this far when the box width is negative; it still yields one line.
        if (lines.empty())
            lines.push_back(Line{});
        return lines;
    }

    // Leaves text that fits alone. Otherwise it drops characters from the end until the rest fits
    // together with the dots.
    void Ellipsize(Line& line) const
    {
        const UINT kind = format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS);
        if (kind == 0 || Width(line.text) <= width)
            return;
        const std::wstring dots = L"...";
        if (kind & DT_PATH_ELLIPSIS) {
            // Keeps everything from the last separator on and shortens the part before it, as in
            // "C:/docs/file.txt" to "C:/d.../file.txt". If even the dots and tail are too wide,
            // they are kept whole. Without a separator, or with one only at the start, the code
            // falls through to shortening at the end.
            const size_t slash = line.text.find_last_of(L"\\/");
            if (slash != std::wstring::npos && slash > 0) {
                const std::wstring tail = line.text.substr(slash);
                std::wstring head = line.text.substr(0, slash);
                while (!head.empty() && Width(head + dots + tail) > width)
                    head.pop_back();
                line.text = head + dots + tail;
                line.underlined.clear();
                return;
            }
        }
        std::wstring head = line.text;
        while (!head.empty() && Width(head + dots) > width) {
            head.pop_back();
            // Removes the rest of the broken word and then the spaces before it: "one two three"
            // becomes "one two...". If not even the first word fits, only the dots remain.
            if (kind & DT_WORD_ELLIPSIS) {
                while (!head.empty() && head.back() != L' ')
                    head.pop_back();
                while (!head.empty() && head.back() == L' ')
                    head.pop_back();
            }
        }
        // Has to run while head still excludes the dots, so that no underline lands under them.
        std::erase_if(line.underlined, [&](size_t u) { return u >= head.size(); });
        line.text = head + dots;
    }

    std::vector<Line> Lines(const std::wstring& text) const
    {
        std::vector<std::wstring> pieces;
        // In single-line mode, line break characters stay in the text and do not split it.
        if (format & DT_SINGLELINE) {
            pieces.push_back(text);
        } else {
            std::wstring piece;
            for (size_t i = 0; i < text.size(); ++i) {
                if (text[i] == L'\r' || text[i] == L'\n') {
                    pieces.push_back(piece);
                    piece.clear();
                    // A CR LF pair counts as one break; CR or LF alone counts as one too.
                    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
                        ++i;
                    continue;
                }
                piece.push_back(text[i]);
            }
            // The last piece is added even when empty, so "a" followed by a line feed gives two
            // lines and the height includes the blank one.
            pieces.push_back(piece);
        }
        std::vector<Line> lines;
        for (const std::wstring& piece : pieces) {
            Line line = StripPrefixes(piece);
            ExpandTabs(line);
            for (Line& part : Wrap(line)) {
                Ellipsize(part);
                lines.push_back(std::move(part));
            }
        }
        return lines;
    }

private:
    const qt::Font& font;
    UINT format;
    int width;
};

} // namespace

// Returns the text height, or 0 for a bad handle, a null pointer or no usable font. The rectangle
// is in logical coordinates; the viewport origin is added only when drawing.
int DrawTextW(HDC hdc, LPCWSTR lpchText, int cchText, LPRECT lprc, UINT format)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc || lprc == nullptr || lpchText == nullptr)
        return 0;
    if (format & ~supportedFormats)
        platform::gdi::ReportUnsupported("DrawTextW format", format & ~supportedFormats);
    std::shared_ptr<qt::Font> font = CurrentFont(*dc);
    if (!font)
        return 0;
    std::wstring text;
    // A negative count means the string is zero-terminated. Otherwise exactly cchText units are
    // read and no terminator is needed.
    if (cchText < 0)
        text.assign(lpchText);
    else
        text.assign(lpchText, static_cast<size_t>(cchText));

    const qt::FontMetrics& metrics = font->Metrics();
    const int lineHeight = metrics.height + ((format & DT_EXTERNALLEADING) ? metrics.externalLeading : 0);
    RECT& rect = *lprc;
    if (text.empty()) {
        const int height = (format & DT_SINGLELINE) ? lineHeight : 0;
        if (format & DT_CALCRECT) {
            rect.right = rect.left;
            rect.bottom = rect.top + height;
        }
        return height;
    }

    // When measuring, the incoming rectangle still matters: its width is the limit for wrapping
    // and ellipses.
    const Layout layout(*font, format, rect.right - rect.left);
    const std::vector<Line> lines = layout.Lines(text);
    int widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, layout.Width(line.text));
    const int total = lineHeight * static_cast<int>(lines.size());

    // Left and top stay fixed. The right edge may move inwards, or outwards when a single word is
    // wider than the box.
    if (format & DT_CALCRECT) {
        rect.right = rect.left + widest;
        rect.bottom = rect.top + total;
        return total;
    }

    int y = rect.top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rect.top + (rect.bottom - rect.top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = rect.bottom - lineHeight;
    }
    const POINT vp = dc->state.viewport;
    // This huge rectangle stands for no clipping to the text box; FillDeviceRect still applies the
    // context's own clip.
    RECT clip{-0x3FFFFFFF, -0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF};
    if ((format & DT_NOCLIP) == 0)
        clip = RECT{rect.left + vp.x, rect.top + vp.y, rect.right + vp.x, rect.bottom + vp.y};
    for (const Line& line : lines) {
        const int width = layout.Width(line.text);
        int x = rect.left;
        // Text wider than the box gives a negative offset here, so centred text sticks out on both
        // sides.
        if (format & DT_CENTER)
            x = rect.left + (rect.right - rect.left - width) / 2;
        else if (format & DT_RIGHT)
            x = rect.right - width;
        const int count = static_cast<int>(line.text.size());
        // DT_PREFIXONLY draws the underlines without the text, and DT_HIDEPREFIX the text without
        // the underlines.
        if ((format & DT_PREFIXONLY) == 0)
            DrawDeviceText(*dc, x + vp.x, y + vp.y, line.text.data(), count, clip);
        if ((format & DT_HIDEPREFIX) == 0 && !line.underlined.empty()) {
            const std::vector<int> offsets = font->Offsets(line.text.data(), count);
            const int underline = y + vp.y + metrics.ascent + 1;
            for (size_t u : line.underlined) {
                // offsets[i] serves as the right edge of unit i, so the left edge is the previous
                // entry, or 0 for the first unit.
                const int from = u == 0 ? 0 : offsets[u - 1];
                const int to = offsets[u];
                RECT bar{x + vp.x + from, underline, x + vp.x + to, underline + 1};
                // The bar is cut to the text box by hand because FillDeviceRect knows only the
                // context's clip. A bar wholly outside comes out inverted, which the fill treats
                // as empty.
                bar = RECT{std::max(bar.left, clip.left), std::max(bar.top, clip.top),
                           std::min(bar.right, clip.right), std::min(bar.bottom, clip.bottom)};
                FillDeviceRect(*dc, bar, dc->state.textColor);
            }
        }
        y += lineHeight;
    }
    // For a single line the result includes the alignment offset: the centred line from the
    // example above returns 7 + 16 = 23.
    return (format & DT_SINGLELINE) ? y - rect.top : total;
}
