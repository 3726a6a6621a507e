// Face names the editors ask for ("Consolas") mapped to the faces installed
// here, the way GDI maps them; handed over unmapped, a missing face is left
// to fontconfig, which may pick a proportional one.
#include "platform/scintilla/scintilla_private.h"

#include "platform/gdi/gdi_private.h"

#include <win32.h>

#include <string>

namespace platform::scintilla {

std::string EditorFace(const char* face)
{
    if (face == nullptr)
        return std::string();
    const int units = MultiByteToWideChar(CP_UTF8, 0, face, -1, nullptr, 0);
    if (units <= 1)
        return face;
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, face, -1, wide.data(), units);
    wide.resize(static_cast<size_t>(units - 1));
    // Code is shown in a fixed-pitch face, also when the named one is missing.
    const std::wstring mapped = platform::gdi::SubstituteFace(wide, FIXED_PITCH | FF_MODERN);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, mapped.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1)
        return face;
    std::string narrow(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, mapped.c_str(), -1, narrow.data(), bytes, nullptr, nullptr);
    narrow.resize(static_cast<size_t>(bytes - 1));
    return narrow;
}

} // namespace platform::scintilla
