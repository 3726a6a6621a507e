// vswprintf_s with the Windows wide runtime's rules: %s and %c take wide
// text, %S and %C 8-bit text, "l" means 32 bits, "I64"/"ll" 64 bits. It never
// writes past its room: on overflow or an invalid format it answers -1 and
// leaves the empty text.
#include "win32/wcrt.h"

#include "platform/kernel/kernel_private.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The size prefix of a conversion. Long32 and Long64 name fixed widths because long has 32 bits on
// Windows but 64 on 64-bit Linux; Pointer covers I, j, z and t, which are read as 64 bits.
enum class Size { Default, Char, Short, Long32, Long64, Pointer, LongDouble, Wide, Narrow };

// One parsed conversion. A width or precision of -1 means none was given, which differs from 0:
// %.0f prints no decimals, %f prints six.
struct Spec {
    std::string flags;
    int width = -1;
    int precision = -1;
    Size size = Size::Default;
    wchar_t type = 0;

    bool Has(char flag) const { return flags.find(flag) != std::string::npos; }
};

// Run copies plain text and passes a conversion to ParseSpec, which reads the format, and then to
// Convert, which fetches the value. Both draw from args_, so arguments must be taken in the order
// the format names them; one read with the wrong size would spoil those after it. The first
// failure ends the run and may leave partial text in out_, which the caller must discard.
class Formatter {
public:
    // Works on its own copy of the list, so the caller still owns and ends the one it passed.
    Formatter(size_t room, va_list args) : room_(room) { va_copy(args_, args); }
    ~Formatter() { va_end(args_); }

    // False for an invalid format or output that does not fit.
    bool Run(const wchar_t* format);
    const std::wstring& Output() const { return out_; }

private:
    bool ParseSpec(const wchar_t*& p, Spec& spec);
    bool Convert(const Spec& spec);
    bool Emit(const std::wstring& body, const Spec& spec, bool numeric);
    bool FormatInteger(const Spec& spec);
    bool FormatFloat(const Spec& spec);
    // Strictly less, to keep one element for the terminator: with room for 4 and 2 written, one
    // more fits but two do not. This also keeps room_ - out_.size() at 1 or more.
    bool Fits(size_t more) const { return out_.size() + more < room_; }

    size_t room_;
    va_list args_;
    std::wstring out_;
};

bool Formatter::Run(const wchar_t* format)
{
    for (const wchar_t* p = format; *p != 0;) {
        if (*p != L'%') {
            if (!Fits(1))
                return false;
            out_.push_back(*p++);
            continue;
        }
        // ParseSpec takes p by reference and leaves it behind the type letter, where the loop goes
        // on.
        ++p;
        Spec spec;
        if (!ParseSpec(p, spec) || !Convert(spec))
            return false;
    }
    return true;
}

bool Formatter::ParseSpec(const wchar_t*& p, Spec& spec)
{
    while (*p == L'-' || *p == L'+' || *p == L' ' || *p == L'#' || *p == L'0')
        spec.flags.push_back(static_cast<char>(*p++));
    if (*p == L'*') {
        ++p;
        spec.width = va_arg(args_, int);
        // A negative width argument means left alignment: -8 becomes the - flag and width 8.
        // INT32_MIN has no positive counterpart, so the largest int is used for it.
        if (spec.width < 0) {
            spec.flags.push_back('-');
            spec.width = spec.width == INT32_MIN ? INT32_MAX : -spec.width;
        }
    } else {
        while (*p >= L'0' && *p <= L'9') {
            // The first digit replaces the -1 that marks a missing width: "12" gives 1, then 12.
            spec.width = (spec.width < 0 ? 0 : spec.width) * 10 + (*p++ - L'0');
            // Checked after each digit, so the next step reaches at most 1000000009 and cannot
            // overflow an int.
            if (spec.width > 100000000)
                return false;
        }
    }
    if (*p == L'.') {
        ++p;
        // A point without digits means precision 0, as in C.
        spec.precision = 0;
        if (*p == L'*') {
            ++p;
            spec.precision = va_arg(args_, int);
            // A negative precision argument counts as none given.
            if (spec.precision < 0)
                spec.precision = -1;
        } else {
            while (*p >= L'0' && *p <= L'9') {
                spec.precision = spec.precision * 10 + (*p++ - L'0');
                if (spec.precision > 100000000)
                    return false;
            }
        }
    }
    switch (*p) {
    case L'h':
        ++p;
        spec.size = Size::Short;
        if (*p == L'h') {
            ++p;
            spec.size = Size::Char;
        }
        break;
    case L'l':
        ++p;
        spec.size = Size::Long32;
        if (*p == L'l') {
            ++p;
            spec.size = Size::Long64;
        }
        break;
    case L'w':
        ++p;
        spec.size = Size::Wide;
        break;
    case L'L':
        ++p;
        spec.size = Size::LongDouble;
        break;
    case L'j':
    case L'z':
    case L't':
        ++p;
        spec.size = Size::Pointer;
        break;
    case L'I':
        ++p;
        if (p[0] == L'6' && p[1] == L'4') {
            p += 2;
            spec.size = Size::Long64;
        } else if (p[0] == L'3' && p[1] == L'2') {
            p += 2;
            spec.size = Size::Long32;
        } else {
            spec.size = Size::Pointer;
        }
        break;
    default:
        break;
    }
    // A format that ends inside a conversion, such as "50%", is invalid.
    if (*p == 0)
        return false;
    spec.type = *p++;
    return true;
}

// Pads to the width: spaces, or zeros with the 0 flag (after any sign or
// 0x prefix for numbers), on the left unless the - flag is given.
bool Formatter::Emit(const std::wstring& body, const Spec& spec, bool numeric)
{
    const size_t width = spec.width > 0 ? static_cast<size_t>(spec.width) : 0;
    const size_t length = body.size() > width ? body.size() : width;
    // The padded length is checked as a whole before anything is appended, so a field is written
    // completely or not at all.
    if (!Fits(length))
        return false;
    const size_t pad = length - body.size();
    if (spec.Has('-')) {
        out_ += body;
        out_.append(pad, L' ');
    } else if (spec.Has('0') && !numeric) {
        // Text is zero-padded too: %05s with "ab" gives 000ab.
        out_.append(pad, L'0');
        out_ += body;
    } else {
        out_.append(pad, L' ');
        out_ += body;
    }
    return true;
}

// Copies byte for byte, which holds for ASCII such as formatted digits; 8-bit text from callers
// goes through ToUtf16 instead.
std::wstring Widen(const std::string& ascii)
{
    return std::wstring(ascii.begin(), ascii.end());
}

// Formats one conversion with the C library into a narrow text of at most
// `limit` bytes; false when it would be longer.
template <class T>
bool NarrowFormat(std::string& out, size_t limit, const std::string& spec, T value)
{
    // The first call only measures, so an enormous width is refused before memory is taken for it.
    // The limit includes the terminator: with a limit of 4, three characters pass and four do not.
    const int length = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (length < 0 || static_cast<size_t>(length) >= limit)
        return false;
    // snprintf also writes a terminator, so the text is made one longer for the second call and
    // then trimmed.
    out.resize(static_cast<size_t>(length) + 1);
    std::snprintf(out.data(), out.size(), spec.c_str(), value);
    out.resize(static_cast<size_t>(length));
    return true;
}

// Rebuilds the conversion for the C library, with star arguments already replaced by their values:
// flag -, width 8, precision 3 and "lld" give "%-8.3lld". Sign, prefix and zero padding are thus
// left to snprintf, and the numeric conversions that use this need no Emit.
std::string NumericSpec(const Spec& spec, const char* conversion)
{
    std::string text = "%" + spec.flags;
    if (spec.width >= 0)
        text += std::to_string(spec.width);
    if (spec.precision >= 0)
        text += "." + std::to_string(spec.precision);
    return text + conversion;
}

// Fetches the argument at the width Windows gives it, widens it to 64 bits and formats it with
// "ll", so the host's own size of long plays no part.
bool Formatter::FormatInteger(const Spec& spec)
{
    const bool isSigned = spec.type == L'd' || spec.type == L'i';
    long long signedValue = 0;
    unsigned long long unsignedValue = 0;
    switch (spec.size) {
    case Size::Long64:
    case Size::Pointer:
        if (isSigned)
            signedValue = va_arg(args_, long long);
        else
            unsignedValue = va_arg(args_, unsigned long long);
        break;
    // Variadic calls promote short and char to int, so an int is fetched and then cut down: %hd
    // with 65535 prints -1, %hu prints 65535.
    case Size::Short:
        if (isSigned)
            signedValue = static_cast<short>(va_arg(args_, int));
        else
            unsignedValue = static_cast<unsigned short>(va_arg(args_, unsigned int));
        break;
    case Size::Char:
        if (isSigned)
            signedValue = static_cast<signed char>(va_arg(args_, int));
        else
            unsignedValue = static_cast<unsigned char>(va_arg(args_, unsigned int));
        break;
    default: // no size and "l": 32 bits
        if (isSigned)
            signedValue = va_arg(args_, int);
        else
            unsignedValue = va_arg(args_, unsigned int);
        break;
    }
    const char conversion[] = {'l', 'l', static_cast<char>(spec.type), 0};
    std::string text;
    // What is left of the room, terminator included, which is how NarrowFormat counts.
    const size_t limit = room_ - out_.size();
    const bool ok = isSigned ? NarrowFormat(text, limit, NumericSpec(spec, conversion), signedValue)
                             : NarrowFormat(text, limit, NumericSpec(spec, conversion), unsignedValue);
    if (!ok)
        return false;
    out_ += Widen(text);
    return true;
}

bool Formatter::FormatFloat(const Spec& spec)
{
    // long double is double on Windows, so "L" still takes a double.
    const double value = va_arg(args_, double);
    // The size prefix is dropped on purpose: passing L on would make snprintf expect a long double
    // where a double is given.
    const char conversion[] = {static_cast<char>(spec.type), 0};
    std::string text;
    if (!NarrowFormat(text, room_ - out_.size(), NumericSpec(spec, conversion), value))
        return false;
    out_ += Widen(text);
    return true;
}

bool Formatter::Convert(const Spec& spec)
{
    switch (spec.type) {
    case L'%':
        if (!Fits(1))
            return false;
        out_.push_back(L'%');
        return true;
    case L'd':
    case L'i':
    case L'o':
    case L'u':
    case L'x':
    case L'X':
        // The w and L prefixes have no meaning for integers, and refusing them fails the whole
        // call.
        if (spec.size == Size::Wide || spec.size == Size::LongDouble)
            return false;
        return FormatInteger(spec);
    case L'e':
    case L'E':
    case L'f':
    case L'F':
    case L'g':
    case L'G':
    case L'a':
    case L'A':
        return FormatFloat(spec);
    case L'p': {
        char digits[32];
        // Sixteen upper-case digits without a prefix, as 64-bit Windows prints pointers: 0x1234
        // becomes 0000000000001234.
        std::snprintf(digits, sizeof digits, "%016llX",
                      static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(va_arg(args_, void*))));
        return Emit(Widen(digits), spec, true);
    }
    case L'c':
    case L'C': {
        // The h prefix makes both letters narrow. Without it %c is wide, and %C is narrow unless l
        // or w makes it wide. The same rule serves %s and %S below.
        const bool narrow = spec.size == Size::Short || (spec.type == L'C' && spec.size != Size::Long32 &&
                                                         spec.size != Size::Wide);
        const int value = va_arg(args_, int);
        std::wstring body;
        if (narrow) {
            const char byte = static_cast<char>(value);
            body = platform::kernel::ToUtf16(&byte, 1);
        } else {
            body.push_back(static_cast<wchar_t>(value));
        }
        return Emit(body, spec, false);
    }
    case L's':
    case L'S': {
        const bool narrow = spec.size == Size::Short || (spec.type == L'S' && spec.size != Size::Long32 &&
                                                         spec.size != Size::Wide);
        std::wstring body;
        if (narrow) {
            const char* text = va_arg(args_, const char*);
            if (text == nullptr) {
                body = L"(null)";
            } else {
                // Here the precision limits the bytes that are converted, not yet the characters
                // that come out.
                size_t length = 0;
                while (text[length] != 0 && (spec.precision < 0 || length < static_cast<size_t>(spec.precision)))
                    ++length;
                body = platform::kernel::ToUtf16(text, length);
            }
        } else {
            const wchar_t* text = va_arg(args_, const wchar_t*);
            if (text == nullptr)
                text = L"(null)";
            size_t length = 0;
            while (text[length] != 0 && (spec.precision < 0 || length < static_cast<size_t>(spec.precision))) {
                // Stops as soon as the text cannot fit, so a long string is not measured to its
                // end just to be refused.
                if (!Fits(length + 1))
                    return false;
                ++length;
            }
            body.assign(text, length);
        }
        if (spec.precision >= 0 && body.size() > static_cast<size_t>(spec.precision))
            body.resize(static_cast<size_t>(spec.precision));
        return Emit(body, spec, false);
    }
    default:
        // %n is refused as the secure runtime does; anything else is not a
        // conversion at all.
        return false;
    }
}

} // namespace

// The text is built completely in the Formatter before buffer receives it, so an argument may
// point into buffer itself. The answer is the length without the terminator.
int vswprintf_s(wchar_t* buffer, size_t numberOfElements, const wchar_t* format, va_list args)
{
    if (buffer == nullptr || numberOfElements == 0) {
        errno = EINVAL;
        return -1;
    }
    if (format == nullptr) {
        buffer[0] = 0;
        errno = EINVAL;
        return -1;
    }
    Formatter formatter(numberOfElements, args);
    if (!formatter.Run(format)) {
        buffer[0] = 0;
        // Overflow and an invalid format are not told apart: both give ERANGE.
        errno = ERANGE;
        return -1;
    }
    const std::wstring& out = formatter.Output();
    // Fits kept the text shorter than numberOfElements, so the terminator has its place: "abc" in
    // a buffer of 4 puts it at index 3.
    wmemcpy(buffer, out.data(), out.size());
    buffer[out.size()] = 0;
    return static_cast<int>(out.size());
}

// Only gathers its arguments into a list; the checks, errors and answers are those of vswprintf_s.
int swprintf_s(wchar_t* buffer, size_t numberOfElements, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = vswprintf_s(buffer, numberOfElements, format, args);
    va_end(args);
    return result;
}
