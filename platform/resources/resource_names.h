// String names and types of resources compare without regard to case. The
// compiler stores them upper-cased and the loader folds what it is asked
// for the same way, so both must use this one rule.
#pragma once

namespace platform::resources {

// Upper case for ASCII and the Latin-1 letters; other units stay as they are.
constexpr char16_t UpcaseUnit(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        return char16_t(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return char16_t(c - 0x20);
    return c;
}

} // namespace platform::resources
