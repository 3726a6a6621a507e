// lstrcmpA: the word order of the user's locale, made the same on every
// machine: punctuation before digits, digits before letters, letters
// compared without case first; only texts that differ in case alone are
// ordered by it, lower case first.
#include <win32.h>

namespace {

// The primary weight of one byte: the case is ignored.
int Weight(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        c = static_cast<unsigned char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z')
        return 0x300 + c;
    if (c >= '0' && c <= '9')
        return 0x200 + c;
    if (c >= 0x80)
        return 0x400 + c;
    return 0x100 + c;
}

bool IsUpper(unsigned char c)
{
    return c >= 'A' && c <= 'Z';
}

} // namespace

int lstrcmpA(LPCSTR lpString1, LPCSTR lpString2)
{
    const auto* a = reinterpret_cast<const unsigned char*>(lpString1 != nullptr ? lpString1 : "");
    const auto* b = reinterpret_cast<const unsigned char*>(lpString2 != nullptr ? lpString2 : "");
    int caseOrder = 0;
    size_t i = 0;
    for (; a[i] != 0 && b[i] != 0; ++i) {
        const int wa = Weight(a[i]);
        const int wb = Weight(b[i]);
        if (wa != wb)
            return wa < wb ? -1 : 1;
        if (caseOrder == 0 && a[i] != b[i])
            caseOrder = IsUpper(a[i]) ? 1 : -1;
    }
    if (a[i] != b[i])
        return a[i] == 0 ? -1 : 1;
    return caseOrder;
}
