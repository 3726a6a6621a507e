// Windows face names the program asks for, mapped to the faces installed
// here: the common Windows sans faces to a sans face, the monospace ones to a
// monospace face, the serif ones to a serif face. Other names are used when
// installed, else chosen by the requested pitch and family.
#include "platform/gdi/gdi_private.h"

#include "platform/qt/application.h"

#include <cwctype>
#include <map>
#include <mutex>

namespace platform::gdi {

namespace {

enum class Kind { Sans, Mono, Serif };

struct Substitute {
    const wchar_t* face;
    Kind kind;
};

// Names must match in full apart from case, so variants such as "Segoe UI Light" need their own
// entries.
const Substitute substitutes[] = {
    {L"Segoe UI", Kind::Sans},         {L"Segoe UI Semibold", Kind::Sans}, {L"Segoe UI Light", Kind::Sans},
    {L"Tahoma", Kind::Sans},           {L"MS Shell Dlg", Kind::Sans},      {L"MS Shell Dlg 2", Kind::Sans},
    {L"Microsoft Sans Serif", Kind::Sans}, {L"MS Sans Serif", Kind::Sans}, {L"Arial", Kind::Sans},
    {L"Verdana", Kind::Sans},          {L"Calibri", Kind::Sans},           {L"System", Kind::Sans},
    {L"Helvetica", Kind::Sans},        {L"Consolas", Kind::Mono},          {L"Courier New", Kind::Mono},
    {L"Courier", Kind::Mono},          {L"Lucida Console", Kind::Mono},    {L"Cascadia Mono", Kind::Mono},
    {L"Cascadia Code", Kind::Mono},    {L"Fixedsys", Kind::Mono},          {L"Terminal", Kind::Mono},
    {L"Times New Roman", Kind::Serif}, {L"Times", Kind::Serif},            {L"Georgia", Kind::Serif},
    {L"Cambria", Kind::Serif},
};

bool SameName(const std::wstring& a, const wchar_t* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i] != 0; ++i) {
        if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i])))
            return false;
    }
    // Both strings must end together; otherwise "Courier" would match "Courier New".
    return i == a.size() && b[i] == 0;
}

bool Installed(const std::wstring& family)
{
    // The mutex and map are allocated once and not deleted, so they remain usable by code that
    // runs during static destruction at exit.
    static auto* lock = new std::mutex;
    static auto* known = new std::map<std::wstring, bool>;
    std::lock_guard<std::mutex> guard(*lock);
    auto found = known->find(family);
    if (found != known->end())
        return found->second;
    const bool installed = qt::HasApplication() && qt::HasFontFamily(family);
    // An answer is remembered only once a Qt application exists. Before that every family looks
    // absent, and caching this would hide installed fonts for the rest of the run.
    if (qt::HasApplication())
        known->emplace(family, installed);
    return installed;
}

// Prefers the DejaVu face of each kind and falls back to a generic family name when it is not
// installed.
std::wstring FaceFor(Kind kind)
{
    switch (kind) {
    case Kind::Mono:
        return Installed(L"DejaVu Sans Mono") ? L"DejaVu Sans Mono" : L"Monospace";
    case Kind::Serif:
        return Installed(L"DejaVu Serif") ? L"DejaVu Serif" : L"Serif";
    case Kind::Sans:
        break;
    }
    return Installed(L"DejaVu Sans") ? L"DejaVu Sans" : L"Sans Serif";
}

} // namespace

std::wstring SubstituteFace(const std::wstring& face, BYTE pitchAndFamily)
{
    // The table is searched before the installed fonts, so a listed name such as Arial is replaced
    // even if that face is present.
    for (const Substitute& entry : substitutes) {
        if (SameName(face, entry.face))
            return FaceFor(entry.kind);
    }
    if (!face.empty() && Installed(face))
        return face;
    // The low two bits hold the pitch and the high four the family. Either a fixed pitch or
    // FF_MODERN is enough for a monospace face, and this is tested before FF_ROMAN, so a
    // fixed-pitch serif request becomes monospace.
    if ((pitchAndFamily & 0x03) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN)
        return FaceFor(Kind::Mono);
    if ((pitchAndFamily & 0xF0) == FF_ROMAN)
        return FaceFor(Kind::Serif);
    return FaceFor(Kind::Sans);
}

} // namespace platform::gdi
