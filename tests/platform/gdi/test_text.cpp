// Text: ExtTextOutW's opaque rectangle, measuring, DrawTextW's layout and
// DT_CALCRECT, and the substitution of Windows faces.
#include "tests/support/window_test.h"

#include "canvas.h"

#include <string>

namespace {

using vantrel::test::Canvas;
using vantrel::test::WindowTest;

// Checks text drawing, measuring, DrawTextW layout and font substitution by drawing into a small
// Canvas and reading back pixels or metrics. Positions are compared with extents measured in the
// same font rather than with fixed pixel widths, so the tests hold for whatever face is
// substituted. InkColumns turns a drawing into its first and last marked column, and it relies on
// a new canvas being white. A test that makes a font selects it, then puts SYSTEM_FONT back before
// DeleteObject, because a font must not be deleted while a device context still holds it.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A negative height asks for the character height, without internal leading; a positive one would
// ask for the cell height. The caller owns the font and deletes it once no device context has it
// selected.
HFONT Font(const wchar_t* face, int height, int weight = FW_NORMAL, BYTE pitch = DEFAULT_PITCH)
{
    return CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitch, face);
}

// Gives the face the device context really uses, which can differ from the name passed to Font.
// The zeroed buffer makes a failed call come back as an empty string.
std::wstring FaceOf(HDC dc)
{
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    return face;
}

// The columns that hold any pixel other than white.
void InkColumns(const Canvas& canvas, int width, int height, int& first, int& last)
{
    // Both stay -1 on a blank canvas, so a lower bound such as EXPECT_GE(first, 10) also catches
    // text that was not drawn.
    first = -1;
    last = -1;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (canvas.At(x, y) != kWhite) {
                if (first < 0)
                    first = x;
                last = x;
                // One marked pixel is enough to count the column; the outer loop goes on so that
                // last ends at the rightmost one.
                break;
            }
        }
    }
}

class TextTest : public WindowTest {};

TEST_F(TextTest, OpaqueExtTextOutFillsWithTheBackgroundColour)
{
    Canvas canvas(30, 20);
    // FillSolid's way: the colour, an empty opaque run, the colour back.
    const COLORREF old = SetBkColor(canvas.dc, RGB(10, 20, 30));
    // The right and bottom edges are exclusive: this covers columns 3 to 12 and rows 4 to 8. So
    // (12, 8) is the last filled pixel, while (13, 8) and (12, 9) lie just outside.
    const RECT area{3, 4, 13, 9};
    EXPECT_TRUE(ExtTextOutW(canvas.dc, 0, 0, ETO_OPAQUE, &area, L"", 0, nullptr));
    SetBkColor(canvas.dc, old);
    EXPECT_EQ(GetBkColor(canvas.dc), old);
    EXPECT_EQ(canvas.At(3, 4), RGB(10, 20, 30));
    EXPECT_EQ(canvas.At(12, 8), RGB(10, 20, 30));
    EXPECT_EQ(canvas.At(13, 8), kWhite);
    EXPECT_EQ(canvas.At(12, 9), kWhite);
}

TEST_F(TextTest, TextDrawsInItsColourWithinItsCell)
{
    Canvas canvas(80, 30);
    HFONT font = Font(L"Segoe UI", -14);
    SelectObject(canvas.dc, font);
    // With an opaque background, a fill in any colour but white would count as ink in InkColumns.
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, RGB(0, 0, 0));
    ExtTextOutW(canvas.dc, 10, 5, 0, nullptr, L"Hello", 5, nullptr);
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc, L"Hello", 5, &size));
    int first = 0;
    int last = 0;
    InkColumns(canvas, 80, 30, first, last);
    EXPECT_GE(first, 10);
    // The cell ends at column 10 + cx - 1, so this allows one column of overhang.
    EXPECT_LE(last, 10 + size.cx);
    EXPECT_GT(last, first);
    SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST_F(TextTest, ExtentsGrowWithTheText)
{
    Canvas canvas(2, 2);
    HFONT font = Font(L"Segoe UI", -12);
    SelectObject(canvas.dc, font);
    SIZE one{};
    SIZE two{};
    SIZE none{};
    ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc, L"W", 1, &one));
    ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc, L"WW", 2, &two));
    ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc, L"", 0, &none));
    EXPECT_GT(one.cx, 0);
    // Exact doubling needs whole-pixel advances and no kerning between the two letters.
    EXPECT_EQ(two.cx, 2 * one.cx);
    EXPECT_EQ(none.cx, 0);
    TEXTMETRICW metrics{};
    ASSERT_TRUE(GetTextMetricsW(canvas.dc, &metrics));
    EXPECT_EQ(one.cy, metrics.tmHeight);
    EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, metrics.tmHeight);
    EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 12) << "a negative height is the character height";
    EXPECT_GT(metrics.tmAveCharWidth, 0);
    SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST_F(TextTest, DrawTextCalcRectMeasures)
{
    Canvas canvas(2, 2);
    HFONT font = Font(L"Segoe UI", -12);
    SelectObject(canvas.dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(canvas.dc, L"Solution Explorer", 17, &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(canvas.dc, &metrics);

    // Starts as a 1 by 1 rectangle, so the right and bottom edges checked below can only come from
    // the measuring; left and top must stay put.
    RECT single{5, 7, 6, 8};
    const int height = DrawTextW(canvas.dc, L"Solution Explorer", -1, &single, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(height, metrics.tmHeight);
    EXPECT_EQ(single.left, 5);
    EXPECT_EQ(single.top, 7);
    EXPECT_EQ(single.right, 5 + extent.cx);
    EXPECT_EQ(single.bottom, 7 + metrics.tmHeight);

    // Word breaks keep the width and grow the height.
    RECT wrapped{0, 0, extent.cx / 2 + 10, 0};
    // Half the extent plus 10 is too narrow for both words but leaves room for the longer one, so
    // the only break is at the space and two lines result.
    const int wrappedHeight = DrawTextW(canvas.dc, L"Solution Explorer", -1, &wrapped, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(wrappedHeight, 2 * metrics.tmHeight);
    EXPECT_EQ(wrapped.bottom, 2 * metrics.tmHeight);
    EXPECT_LE(wrapped.right, extent.cx / 2 + 10);

    RECT lines{0, 0, 0, 0};
    // "\r\n" counts as one break, the same as a lone "\n", which makes three lines and not four.
    EXPECT_EQ(DrawTextW(canvas.dc, L"one\r\ntwo\nthree", -1, &lines, DT_CALCRECT), 3 * metrics.tmHeight);

    // '&' marks a mnemonic unless DT_NOPREFIX.
    SIZE file{};
    GetTextExtentPoint32W(canvas.dc, L"File", 4, &file);
    RECT prefixed{0, 0, 0, 0};
    DrawTextW(canvas.dc, L"&File", -1, &prefixed, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(prefixed.right, file.cx);
    RECT plain{0, 0, 0, 0};
    DrawTextW(canvas.dc, L"&File", -1, &plain, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_GT(plain.right, file.cx);

    RECT empty{3, 3, 9, 9};
    // An empty text still reports one line of height, while its width collapses: right moves from
    // 9 back to left, 3.
    EXPECT_EQ(DrawTextW(canvas.dc, L"", 0, &empty, DT_CALCRECT | DT_SINGLELINE), metrics.tmHeight);
    EXPECT_EQ(empty.right, 3);
    SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST_F(TextTest, DrawTextAlignsAndClips)
{
    HFONT font = Font(L"Segoe UI", -12);
    SIZE extent{};
    {
        // The probe has its own scope because the extent must be known before the rows below are
        // built from it.
        Canvas probe(2, 2);
        SelectObject(probe.dc, font);
        GetTextExtentPoint32W(probe.dc, L"Tab", 3, &extent);
        SelectObject(probe.dc, GetStockObject(SYSTEM_FONT));
    }
    struct Row {
        const char* what;
        UINT format;
        int minFirst; // the ink's first column lies in [minFirst, maxLast]
        // Compared with the last ink column, inclusive.
        int maxLast;
    };
    const int width = 100;
    // For an extent of 20 the ink must lie in columns 0 to 21 for left, 79 to 99 for right and 39
    // to 61 for centre. The extra column on the inner sides allows for overhang and rounding.
    const Row rows[] = {
        {"left", DT_LEFT | DT_SINGLELINE | DT_VCENTER, 0, extent.cx + 1},
        {"right", DT_RIGHT | DT_SINGLELINE, width - extent.cx - 1, width - 1},
        {"centre", DT_CENTER | DT_SINGLELINE | DT_VCENTER, (width - extent.cx) / 2 - 1, (width + extent.cx) / 2 + 1},
    };
    for (const Row& row : rows) {
        // A new canvas for each row keeps the previous row's ink out of the scan.
        Canvas canvas(width, 30);
        SelectObject(canvas.dc, font);
        SetBkMode(canvas.dc, TRANSPARENT);
        RECT area{0, 0, width, 30};
        EXPECT_GT(DrawTextW(canvas.dc, L"Tab", 3, &area, row.format), 0) << row.what;
        int first = 0;
        int last = 0;
        InkColumns(canvas, width, 30, first, last);
        EXPECT_GE(first, row.minFirst) << row.what;
        EXPECT_LE(last, row.maxLast) << row.what;
        SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
    }
    // Long text is cut to its rectangle, with an ellipsis when asked.
    Canvas canvas(100, 30);
    SelectObject(canvas.dc, font);
    SetBkMode(canvas.dc, TRANSPARENT);
    // Only 30 columns wide, far less than the text needs; the exclusive right edge means the last
    // ink column must be below 40.
    RECT narrow{10, 0, 40, 30};
    DrawTextW(canvas.dc, L"A rather long title for a tab", -1, &narrow, DT_SINGLELINE | DT_END_ELLIPSIS);
    int first = 0;
    int last = 0;
    InkColumns(canvas, 100, 30, first, last);
    EXPECT_GE(first, 10);
    EXPECT_LT(last, 40);
    SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST_F(TextTest, WindowsFacesAreSubstituted)
{
    struct Row {
        const wchar_t* face;
        // Decides the outcome just for the unknown face: Consolas and Courier New come out fixed
        // even with DEFAULT_PITCH.
        BYTE pitch;
        const wchar_t* expected;
        // Matched against TMPF_FIXED_PITCH being clear, since that bit has the opposite sense to
        // its name.
        bool fixed;
    };
    static const Row rows[] = {
        {L"Segoe UI", DEFAULT_PITCH, L"DejaVu Sans", false},
        {L"MS Shell Dlg", DEFAULT_PITCH, L"DejaVu Sans", false},
        {L"Consolas", DEFAULT_PITCH, L"DejaVu Sans Mono", true},
        {L"Courier New", DEFAULT_PITCH, L"DejaVu Sans Mono", true},
        {L"No Such Face", FIXED_PITCH | FF_MODERN, L"DejaVu Sans Mono", true},
        {L"", DEFAULT_PITCH, L"DejaVu Sans", false},
    };
    for (const Row& row : rows) {
        Canvas canvas(2, 2);
        HFONT font = Font(row.face, -13, FW_NORMAL, row.pitch);
        SelectObject(canvas.dc, font);
        EXPECT_EQ(FaceOf(canvas.dc), row.expected);
        TEXTMETRICW metrics{};
        GetTextMetricsW(canvas.dc, &metrics);
        // Windows sets this bit for variable-pitch faces.
        EXPECT_EQ((metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0, row.fixed);
        // The logical font stays as it was asked for.
        LOGFONTW log{};
        ASSERT_EQ(GetObjectW(font, sizeof(log), &log), static_cast<int>(sizeof(LOGFONTW)));
        EXPECT_EQ(wcscmp(log.lfFaceName, row.face), 0);
        EXPECT_EQ(log.lfHeight, -13);
        SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
    }
}

TEST_F(TextTest, BoldFacesAreWider)
{
    Canvas canvas(2, 2);
    HFONT normal = Font(L"Segoe UI", -16, FW_NORMAL);
    HFONT bold = Font(L"Segoe UI", -16, FW_BOLD);
    SIZE a{};
    SIZE b{};
    SelectObject(canvas.dc, normal);
    GetTextExtentPoint32W(canvas.dc, L"Build started", 13, &a);
    SelectObject(canvas.dc, bold);
    GetTextExtentPoint32W(canvas.dc, L"Build started", 13, &b);
    EXPECT_GT(b.cx, a.cx);
    // One reselection frees both fonts, as selecting bold had already released normal.
    SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(normal);
    DeleteObject(bold);
}

} // namespace
