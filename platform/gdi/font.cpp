// Fonts: logical fonts as the program describes them, resolved through Qt to
// an installed face when first drawn or measured; text metrics.
#include "platform/gdi/gdi_private.h"

#include "platform/qt/application.h"

#include "win32/kernel.h"

#include <algorithm>
#include <cmath>

namespace platform::gdi {

// Turns a logical font into a Qt font on first use and stores it in the object, so later changes
// to its log would have no effect. Without a Qt application it returns null and stores nothing, so
// a later call can still succeed.
std::shared_ptr<qt::Font> Resolve(Font& font)
{
    if (font.resolved)
        return font.resolved;
    if (!qt::HasApplication())
        return nullptr;
    const LOGFONTW& log = font.log;
    std::wstring face;
    // The length check is needed because a name may fill the whole array without a terminator.
    for (size_t i = 0; i < LF_FACESIZE && log.lfFaceName[i] != 0; ++i)
        face.push_back(static_cast<wchar_t>(log.lfFaceName[i]));
    qt::FontRequest request{};
    request.family = SubstituteFace(face, log.lfPitchAndFamily);
    // Negative heights are the character (em) height, positive ones the cell.
    const LONG height = log.lfHeight;
    // A height of 0 asks for a default size, here 12 pixels.
    request.pixelSize = height < 0 ? -height : height > 0 ? height : 12;
    // Weight 0 means "don't care" and becomes normal; other positive values are held within 100 to
    // 900.
    request.weight = log.lfWeight <= 0 ? FW_NORMAL : std::clamp<LONG>(log.lfWeight, 100, 900);
    request.italic = log.lfItalic != 0;
    request.underline = log.lfUnderline != 0;
    request.strikeOut = log.lfStrikeOut != 0;
    request.antialias = log.lfQuality != NONANTIALIASED_QUALITY;
    std::shared_ptr<qt::Font> resolved = qt::Font::Create(request);
    // A positive height is the wanted cell height, which is known only once a font exists. The
    // first attempt is therefore measured and the size scaled once. For height 20 and a measured
    // cell of 24, 20 * 20 / 24 rounds to 17. Rounding means the final cell can still differ
    // slightly from the request.
    if (height > 0) {
        const int cell = resolved->Metrics().height;
        if (cell > 0 && cell != height) {
            request.pixelSize = std::max(1, static_cast<int>(std::lround(double(request.pixelSize) * height / cell)));
            resolved = qt::Font::Create(request);
        }
    }
    font.resolved = resolved;
    return resolved;
}

// If the selected handle no longer names a font, the system font stands in. The result can still
// be null while no Qt application exists, so callers have to check it.
std::shared_ptr<qt::Font> CurrentFont(const DC& dc)
{
    std::shared_ptr<Font> font = Find<Font>(dc.state.font, OBJ_FONT);
    if (!font)
        font = Find<Font>(GetStockObject(SYSTEM_FONT), OBJ_FONT);
    return font ? Resolve(*font) : nullptr;
}

} // namespace platform::gdi

using namespace platform::gdi;
namespace qt = platform::qt;

// Only copies the description. The face is looked up later by Resolve, so fonts can be created
// before the Qt application exists.
HFONT CreateFontIndirectW(const LOGFONTW* lplf)
{
    if (lplf == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Rotation is reported, yet the font is still created.
    if (lplf->lfEscapement != 0 || lplf->lfOrientation != 0)
        ReportUnsupported("font escapement", static_cast<unsigned>(lplf->lfEscapement));
    auto font = std::make_shared<Font>();
    font->log = *lplf;
    return static_cast<HFONT>(AddObject(font));
}

HFONT CreateFontW(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                  DWORD iQuality, DWORD iPitchAndFamily, LPCWSTR pszFaceName)
{
    LOGFONTW log{};
    log.lfHeight = cHeight;
    log.lfWidth = cWidth;
    log.lfEscapement = cEscapement;
    log.lfOrientation = cOrientation;
    log.lfWeight = cWeight;
    // These flags arrive as DWORD. Comparing with 0 before narrowing keeps a value such as 0x100
    // true, where a plain cast to BYTE would turn it into 0.
    log.lfItalic = static_cast<BYTE>(bItalic != 0);
    log.lfUnderline = static_cast<BYTE>(bUnderline != 0);
    log.lfStrikeOut = static_cast<BYTE>(bStrikeOut != 0);
    log.lfCharSet = static_cast<BYTE>(iCharSet);
    log.lfOutPrecision = static_cast<BYTE>(iOutPrecision);
    log.lfClipPrecision = static_cast<BYTE>(iClipPrecision);
    log.lfQuality = static_cast<BYTE>(iQuality);
    log.lfPitchAndFamily = static_cast<BYTE>(iPitchAndFamily);
    // Names that are too long are cut to fit, with a terminator. A null name leaves the zeroed
    // field empty, so the face is chosen by pitch and family.
    if (pszFaceName != nullptr)
        wcsncpy_s(log.lfFaceName, pszFaceName, _TRUNCATE);
    return CreateFontIndirectW(&log);
}

BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc || lptm == nullptr)
        return FALSE;
    // May be null even though resolved is not, because CurrentFont falls back to the system font.
    // That is why the fields read from the logical font below are guarded.
    std::shared_ptr<Font> font = Find<Font>(dc->state.font, OBJ_FONT);
    std::shared_ptr<qt::Font> resolved = CurrentFont(*dc);
    if (!resolved)
        return FALSE;
    // Sizes come from the resolved face, while weight, italic, underline, strike-out and character
    // set repeat what the program asked for.
    const qt::FontMetrics& m = resolved->Metrics();
    TEXTMETRICW tm{};
    tm.tmHeight = m.height;
    tm.tmAscent = m.ascent;
    tm.tmDescent = m.descent;
    tm.tmInternalLeading = m.internalLeading;
    tm.tmExternalLeading = m.externalLeading;
    tm.tmAveCharWidth = m.averageCharWidth;
    tm.tmMaxCharWidth = m.maxCharWidth;
    tm.tmWeight = font && font->log.lfWeight > 0 ? font->log.lfWeight : FW_NORMAL;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFFFC;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = font ? font->log.lfItalic : 0;
    tm.tmUnderlined = font ? font->log.lfUnderline : 0;
    tm.tmStruckOut = font ? font->log.lfStrikeOut : 0;
    // As on Windows, the "fixed pitch" bit is set for variable-pitch faces.
    tm.tmPitchAndFamily = static_cast<BYTE>((m.fixedPitch ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE |
                                            (m.fixedPitch ? FF_MODERN : FF_SWISS));
    // DEFAULT_CHARSET is a request, not an actual character set, so ANSI_CHARSET is reported in
    // its place.
    tm.tmCharSet = font && font->log.lfCharSet != DEFAULT_CHARSET ? font->log.lfCharSet : ANSI_CHARSET;
    *lptm = tm;
    return TRUE;
}

int GetTextFaceW(HDC hdc, int c, LPWSTR lpName)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc)
        return 0;
    std::shared_ptr<qt::Font> resolved = CurrentFont(*dc);
    if (!resolved)
        return 0;
    const std::wstring& family = resolved->Metrics().family;
    // Without a buffer, the result is the size needed including the terminator: 11 for "Sans
    // Serif".
    if (lpName == nullptr)
        return static_cast<int>(family.size()) + 1;
    if (c <= 0)
        return 0;
    // One unit is reserved for the terminator. With c = 5, "Sans Serif" is cut to "Sans" and the
    // return value is 4.
    const size_t copied = std::min(family.size(), static_cast<size_t>(c - 1));
    std::copy(family.begin(), family.begin() + static_cast<ptrdiff_t>(copied), lpName);
    lpName[copied] = 0;
    return static_cast<int>(copied);
}
