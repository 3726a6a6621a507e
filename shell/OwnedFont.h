// A font handle that deletes its font when replaced and when destroyed. The
// font comes with the function that deletes it, so a holder needs no GDI of
// its own (the application object holds one and has no window).
#pragma once

#include <win32.h>

namespace vantrel {

class OwnedFont {
public:
    using Deleter = BOOL (*)(HGDIOBJ object);

    OwnedFont() = default;
    OwnedFont(const OwnedFont&) = delete;
    OwnedFont& operator=(const OwnedFont&) = delete;
    ~OwnedFont() { Reset(nullptr, nullptr); }

    // Takes the font; the previous one is deleted first.
    void Reset(HFONT newFont, Deleter newDeleter)
    {
        if (font != nullptr && font != newFont && deleter != nullptr)
            deleter(font);
        font = newFont;
        deleter = newDeleter;
    }

    operator HFONT() const { return font; }

private:
    HFONT font = nullptr;
    Deleter deleter = nullptr;
};

} // namespace vantrel
