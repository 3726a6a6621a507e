// A font handle that deletes its font when replaced and when destroyed.
#pragma once

#include <win32.h>

namespace vantrel {

class OwnedFont {
public:
    OwnedFont() = default;
    OwnedFont(const OwnedFont&) = delete;
    ~OwnedFont() { Reset(nullptr); }

    // Takes the font; the previous one is deleted first.
    OwnedFont& operator=(HFONT newFont)
    {
        Reset(newFont);
        return *this;
    }
    OwnedFont& operator=(const OwnedFont&) = delete;

    operator HFONT() const { return font; }

private:
    void Reset(HFONT newFont)
    {
        if (font != nullptr && font != newFont)
            DeleteObject(font);
        font = newFont;
    }

    HFONT font = nullptr;
};

} // namespace vantrel
