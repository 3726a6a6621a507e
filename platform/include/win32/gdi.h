// Drawing: points and rectangles, colours, device contexts, pens, brushes,
// fonts, bitmaps, text and shapes. Geometry follows Windows: the right and
// bottom edges of a rectangle are outside it, and LineTo leaves out its end
// point.
#pragma once

#include "win32/types.h"
#include "win32/wcrt.h"

// ---- points, sizes, rectangles ----
typedef struct tagPOINT {
    LONG x;
    LONG y;
} POINT, *PPOINT, *LPPOINT;

// Two 16-bit halves for packed mouse coordinates. Being signed, they keep positions left of or
// above the origin negative.
typedef struct tagPOINTS {
    SHORT x;
    SHORT y;
} POINTS, *PPOINTS, *LPPOINTS;

typedef struct tagSIZE {
    LONG cx;
    LONG cy;
} SIZE, *PSIZE, *LPSIZE;

// Width is right minus left, without adding one: left 2 and right 10 cover the eight columns 2 to
// 9. Nothing in the type keeps the edges in order, so a rectangle can be inverted.
typedef struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT, *PRECT, *LPRECT;
typedef const RECT* LPCRECT;

// ---- colours ----
typedef DWORD COLORREF;
typedef DWORD* LPCOLORREF;

// Red is the lowest byte and blue the third: RGB(0x12, 0x34, 0x56) is 0x00563412, the reverse of
// the usual web notation. Each argument is cut to a byte, so 256 becomes 0.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) ((BYTE)(rgb))
// For 0x00563412 the WORD cast leaves 0x3412 and the shift gives 0x34.
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))
#define CLR_INVALID 0xFFFFFFFF
#define CLR_NONE 0xFFFFFFFFL
#define CLR_DEFAULT 0xFF000000L

// ---- handles ----
struct HDC__;
// Each handle type points to its own undefined structure, so passing a pen where a brush is
// expected does not compile.
typedef HDC__* HDC;
// As a void pointer it accepts any of the typed handles without a cast, but what SelectObject
// returns has to be cast back to its real type.
typedef void* HGDIOBJ;
struct HBRUSH__;
typedef HBRUSH__* HBRUSH;
struct HPEN__;
typedef HPEN__* HPEN;
struct HFONT__;
typedef HFONT__* HFONT;
struct HBITMAP__;
typedef HBITMAP__* HBITMAP;
struct HRGN__;
typedef HRGN__* HRGN;
struct HPALETTE__;
typedef HPALETTE__* HPALETTE;

// ---- stock objects ----
#define WHITE_BRUSH 0
// Indexes for GetStockObject, not handles. The numbering skips 9, as on Windows.
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
// The colour of these two belongs to the context, through SetDCBrushColor and SetDCPenColor, so
// one shared object can serve many colours without creating brushes or pens.
#define DC_BRUSH 18
#define DC_PEN 19

// ---- object types (GetObjectType) ----
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_METADC 4
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_METAFILE 9
#define OBJ_MEMDC 10
#define OBJ_EXTPEN 11
#define OBJ_ENHMETADC 12
#define OBJ_ENHMETAFILE 13

// ---- pens and brushes ----
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
// The style is a number in the low four bits: PS_DASHDOT (3) is not dash and dot combined. Mask,
// then compare.
#define PS_STYLE_MASK 0x0000000F

// Brush styles share the BS_ prefix with the button styles of the controls, but are values for
// lbStyle only.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3

typedef struct tagLOGPEN {
    UINT lopnStyle;
    // Only x is the width; y is not used.
    POINT lopnWidth;
    COLORREF lopnColor;
} LOGPEN, *PLOGPEN, *LPLOGPEN;

typedef struct tagLOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
} LOGBRUSH, *PLOGBRUSH, *LPLOGBRUSH;

// ---- bitmaps ----
typedef struct tagBITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    // The distance in bytes from one row to the next, which is what to step by when walking
    // bmBits.
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
} BITMAP, *PBITMAP, *LPBITMAP;

// ---- fonts ----
#define LF_FACESIZE 32

// LOGFONTW keeps Windows' layout (92 bytes, so that NONCLIENTMETRICSW is 504
// bytes): its face name holds 2-byte UTF-16 units. The wcscpy_s, wcsncpy_s
// and wcscmp overloads below fill and compare it with wide literals.
typedef struct tagLOGFONTW {
    // A negative value asks for that character height, without internal leading; a positive one
    // asks for the height of the whole cell; 0 takes the default.
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    // Holds at most 31 units plus the ending zero. The units are char16_t and not wchar_t, so the
    // ordinary wide string functions do not accept it.
    char16_t lfFaceName[LF_FACESIZE];
} LOGFONTW, *PLOGFONTW, *LPLOGFONTW;

// Five 4-byte fields, eight single bytes and 32 two-byte units: 20 + 8 + 64 = 92, with no padding.
static_assert(sizeof(LOGFONTW) == 92, "LOGFONTW keeps Windows' layout");

// Copies a wide text into a face name; answers 0, or ERANGE (the face name
// then holds the empty text) when it does not fit.
inline errno_t wcscpy_s(char16_t* dest, size_t numberOfElements, const wchar_t* src)
{
    // With no room even for the ending zero nothing can be written, so the destination is left
    // alone.
    if (dest == nullptr || numberOfElements == 0)
        return EINVAL;
    if (src == nullptr) {
        dest[0] = 0;
        return EINVAL;
    }
    size_t i = 0;
    for (; src[i] != 0; ++i) {
        // Keeps one place for the ending zero, so a text of exactly numberOfElements characters is
        // refused: with 4 places "abc" fits, while "abcd" stops at i = 3 and leaves an empty text.
        // Only the first unit is cleared; the units already copied stay behind it.
        if (i + 1 >= numberOfElements) {
            dest[0] = 0;
            return ERANGE;
        }
        dest[i] = (char16_t)src[i];
    }
    dest[i] = 0;
    return 0;
}
// Takes the size from the array itself, which for lfFaceName is 32. It matches real arrays only; a
// pointer needs the form with an explicit size.
template <size_t N> inline errno_t wcscpy_s(char16_t (&dest)[N], const wchar_t* src)
{
    return wcscpy_s(dest, N, src);
}
// Copies at most count units (_TRUNCATE: as many as fit).
inline errno_t wcsncpy_s(char16_t* dest, size_t numberOfElements, const wchar_t* src, size_t count)
{
    if (dest == nullptr || numberOfElements == 0)
        return EINVAL;
    if (src == nullptr) {
        dest[0] = 0;
        return EINVAL;
    }
    size_t i = 0;
    // Reaching count is a normal end, not a failure: 4 places, "abcdef" and count 3 give "abc" and
    // 0.
    for (; i < count && src[i] != 0; ++i) {
        if (i + 1 >= numberOfElements) {
            // With _TRUNCATE what fits is kept and ended in the last place: "abcdef" into 4 places
            // gives "abc" and STRUNCATE. Any other count that does not fit, such as 5, empties the
            // destination and answers ERANGE.
            if (count == _TRUNCATE) {
                dest[i] = 0;
                return STRUNCATE;
            }
            dest[0] = 0;
            return ERANGE;
        }
        dest[i] = (char16_t)src[i];
    }
    dest[i] = 0;
    return 0;
}
template <size_t N> inline errno_t wcsncpy_s(char16_t (&dest)[N], const wchar_t* src, size_t count)
{
    return wcsncpy_s(dest, N, src, count);
}
inline int wcscmp(const char16_t* a, const wchar_t* b)
{
    for (;; ++a, ++b) {
        // A shorter text sorts first, since its ending zero is below any other character: "ab"
        // against "abc" answers -1. Units are compared by value, so case matters.
        if ((wchar_t)*a != *b)
            return (wchar_t)*a < *b ? -1 : 1;
        // Reached only when both units are equal, so a zero here means both texts have ended.
        if (*a == 0)
            return 0;
    }
}
// Counts 16-bit units without the ending zero, and needs that zero to stop.
inline size_t wcslen(const char16_t* text)
{
    size_t n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_ULTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_DEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_ULTRABOLD 800
#define FW_HEAVY 900
#define FW_BLACK 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define EASTEUROPE_CHARSET 238
#define RUSSIAN_CHARSET 204
#define OEM_CHARSET 255

#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7
#define OUT_OUTLINE_PRECIS 8

#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2

#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5
#define CLEARTYPE_NATURAL_QUALITY 6

#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

typedef struct tagTEXTMETRICW {
    // The cell height, ascent plus descent. Internal leading is already inside it; external
    // leading is extra space to add between lines.
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
} TEXTMETRICW, *PTEXTMETRICW, *LPTEXTMETRICW;

// The name is the reverse of the meaning: in Win32 this bit is set in tmPitchAndFamily when the
// pitch is variable, and clear for a fixed-pitch font.
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
#define TMPF_DEVICE 0x08

// ---- device context state ----
#define TRANSPARENT 1
#define OPAQUE 2

#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
// Includes the TA_RIGHT bit, as TA_BASELINE includes TA_BOTTOM. Compare the full value before
// testing the single bit, as ExtTextOutW does.
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
#define ETO_GLYPH_INDEX 0x0010
#define ETO_RTLREADING 0x0080
#define ETO_IGNORELANGUAGE 0x1000

// GetDeviceCaps
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define LOGPIXELSX 88
#define LOGPIXELSY 90

// ---- raster operations (BitBlt) ----
#define SRCCOPY 0x00CC0020
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define SRCERASE 0x00440328
#define NOTSRCCOPY 0x00330008
#define NOTSRCERASE 0x001100A6
#define MERGECOPY 0x00C000CA
#define MERGEPAINT 0x00BB0226
// The PAT operations draw with the context's selected brush. PATCOPY, PATINVERT, DSTINVERT,
// BLACKNESS and WHITENESS need no source, which makes them the ones suited to PatBlt.
#define PATCOPY 0x00F00021
#define PATPAINT 0x00FB0A09
#define PATINVERT 0x005A0049
#define DSTINVERT 0x00550009
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062

// ---- regions ----
#define ERROR 0
// An empty region is a success and not zero, so test a result against ERROR, and against
// NULLREGION to learn that nothing is visible.
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR ERROR
// Ways of combining regions. They overlap in number with the region kinds above, RGN_AND and
// NULLREGION both being 1, so the two sets are not interchangeable.
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

// ---- DrawTextW formats ----
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
// In Win32 this and DT_BOTTOM take effect only together with DT_SINGLELINE. Top and left are 0 and
// cannot be tested for; they apply when no other alignment bit is set.
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_INTERNAL 0x00001000
#define DT_EDITCONTROL 0x00002000
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_END_ELLIPSIS 0x00008000
#define DT_MODIFYSTRING 0x00010000
#define DT_RTLREADING 0x00020000
#define DT_WORD_ELLIPSIS 0x00040000
#define DT_NOFULLWIDTHCHARBREAK 0x00080000
#define DT_HIDEPREFIX 0x00100000
#define DT_PREFIXONLY 0x00200000

// ---- device contexts ----
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
int SaveDC(HDC hdc);
// A positive number is a level that SaveDC returned; a negative one counts back, -1 being the
// latest save. Levels saved after the restored one are discarded.
BOOL RestoreDC(HDC hdc, int nSavedDC);
int GetDeviceCaps(HDC hdc, int index);

// Answers the object that was selected before. Keep it and select it back before deleting your
// own, because an object should not be deleted while a context still uses it.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
BOOL DeleteObject(HGDIOBJ ho);
HGDIOBJ GetStockObject(int i);
int GetObjectW(HGDIOBJ h, int c, LPVOID pv);
DWORD GetObjectType(HGDIOBJ h);

COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
COLORREF SetDCBrushColor(HDC hdc, COLORREF color);
COLORREF SetDCPenColor(HDC hdc, COLORREF color);

// Coordinates given to the text functions are logical and have this origin added: x 10 with an
// origin of 100 is drawn at device column 110.
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
BOOL GetViewportOrgEx(HDC hdc, LPPOINT lppoint);
BOOL OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);

// Clipping: rectangles only.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int GetClipBox(HDC hdc, LPRECT lprect);
// A null region removes the clipping set earlier, whereas IntersectClipRect can only make the area
// smaller.
int SelectClipRgn(HDC hdc, HRGN hrgn);

// ---- drawing objects ----
HPEN CreatePen(int iStyle, int cWidth, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* plpen);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush);
HFONT CreateFontIndirectW(const LOGFONTW* lplf);
HFONT CreateFontW(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                  DWORD iQuality, DWORD iPitchAndFamily, LPCWSTR pszFaceName);
HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy);
HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits);

HRGN CreateRectRgn(int x1, int y1, int x2, int y2);
HRGN CreateRectRgnIndirect(const RECT* lprect);
int GetRgnBox(HRGN hrgn, LPRECT lprc);

// ---- pixels, lines and shapes ----
COLORREF GetPixel(HDC hdc, int x, int y);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color);
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt);
BOOL LineTo(HDC hdc, int x, int y);
BOOL Polyline(HDC hdc, const POINT* apt, int cpt);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
BOOL Polygon(HDC hdc, const POINT* apt, int cpt);
int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
int FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
BOOL InvertRect(HDC hDC, const RECT* lprc);
BOOL DrawFocusRect(HDC hDC, const RECT* lprc);
BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop);
// There is one width and height for both sides, so the copy is never scaled; x1 and y1 give only
// the source corner.
BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);

// ---- text ----
BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCWSTR lpString, UINT c,
                 const INT* lpDx);
BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c);
// Measures a single run with the selected font. The height is the font's and does not depend on
// which characters are passed.
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, LPSIZE psizl);
BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm);
int GetTextFaceW(HDC hdc, int c, LPWSTR lpName);
// cchText -1: the text is zero-terminated. With DT_CALCRECT nothing is drawn:
// lprc's right (single line) or bottom is set to fit the text.
int DrawTextW(HDC hdc, LPCWSTR lpchText, int cchText, LPRECT lprc, UINT format);
