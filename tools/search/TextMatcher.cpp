#include "tools/search/TextMatcher.h"

#include <cstring>

namespace tools {

namespace {

// Bytes of C and C++ sources from the most to the least common; a byte not
// listed is rarer than all of them.
const char kCommonBytes[] = " etainorsl\n\tcdup;()m_,hf*=.\"-gb/>{}<x0w1yvkFET2:ASI#&L+D3RCN[]4PM85O69!7'\\%|?~";

int Commonness(unsigned char byte)
{
    const char* at = static_cast<const char*>(memchr(kCommonBytes, byte, sizeof(kCommonBytes) - 1));
    return at == nullptr ? 0 : static_cast<int>(sizeof(kCommonBytes) - (at - kCommonBytes));
}

bool IsLetter(unsigned char byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

// Letters, digits and the underscore; bytes of non-ASCII characters count
// as letters, so a word in any script stays whole.
bool IsWordByte(unsigned char byte)
{
    return IsLetter(byte) || (byte >= '0' && byte <= '9') || byte == '_' || byte >= 0x80;
}

} // namespace

TextMatcher::TextMatcher(const std::string& text, bool matchCase, bool wholeWord)
    : text_(text), matchCase_(matchCase), wholeWord_(wholeWord), anchor_(-1)
{
    for (int byte = 0; byte < 256; ++byte) {
        const auto value = static_cast<unsigned char>(byte);
        fold_[byte] = !matchCase && value >= 'A' && value <= 'Z' ? static_cast<unsigned char>(value + 32) : value;
    }
    for (char& byte : text_)
        byte = static_cast<char>(fold_[static_cast<unsigned char>(byte)]);

    int best = 0;
    for (size_t i = 0; i < text_.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text_[i]);
        if (!matchCase && IsLetter(byte))
            continue;
        const int commonness = Commonness(byte);
        if (anchor_ < 0 || commonness < best) {
            anchor_ = static_cast<int>(i);
            best = commonness;
        }
    }

    const size_t length = text_.size();
    for (size_t& shift : shift_)
        shift = length;
    for (size_t i = 0; i + 1 < length; ++i)
        shift_[static_cast<unsigned char>(text_[i])] = length - 1 - i;
}

size_t TextMatcher::Find(const char* data, size_t size, size_t from) const
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    if (text_.empty() || from > size || size - from < text_.size())
        return size;
    return anchor_ >= 0 ? FindByAnchor(bytes, size, from) : FindByShifts(bytes, size, from);
}

bool TextMatcher::Matches(const unsigned char* at) const
{
    if (matchCase_)
        return memcmp(at, text_.data(), text_.size()) == 0;
    for (size_t i = 0; i < text_.size(); ++i) {
        if (fold_[at[i]] != static_cast<unsigned char>(text_[i]))
            return false;
    }
    return true;
}

// A word boundary is needed only where the text itself begins or ends with
// a word byte: "->next" as a whole word still matches in "p->next".
bool TextMatcher::StandsAlone(const unsigned char* data, size_t size, size_t at) const
{
    if (!wholeWord_)
        return true;
    const size_t end = at + text_.size();
    if (IsWordByte(static_cast<unsigned char>(text_.front())) && at > 0 && IsWordByte(data[at - 1]))
        return false;
    if (IsWordByte(static_cast<unsigned char>(text_.back())) && end < size && IsWordByte(data[end]))
        return false;
    return true;
}

// memchr runs over the bytes at many bytes a step; only where it finds the
// rare byte is the whole text compared.
size_t TextMatcher::FindByAnchor(const unsigned char* data, size_t size, size_t from) const
{
    const size_t length = text_.size();
    const auto offset = static_cast<size_t>(anchor_);
    const int wanted = static_cast<unsigned char>(text_[offset]);
    for (size_t start = from; start + length <= size;) {
        const void* hit = memchr(data + start + offset, wanted, size - length - start + 1);
        if (hit == nullptr)
            return size;
        const size_t at = static_cast<size_t>(static_cast<const unsigned char*>(hit) - data) - offset;
        if (Matches(data + at) && StandsAlone(data, size, at))
            return at;
        start = at + 1;
    }
    return size;
}

// Horspool's scan, for texts made of letters only when case does not
// matter: the byte under the text's last position says how far to move.
size_t TextMatcher::FindByShifts(const unsigned char* data, size_t size, size_t from) const
{
    const size_t length = text_.size();
    const auto last = static_cast<unsigned char>(text_.back());
    for (size_t at = from; at + length <= size;) {
        const unsigned char byte = fold_[data[at + length - 1]];
        if (byte == last && Matches(data + at) && StandsAlone(data, size, at))
            return at;
        at += shift_[byte];
    }
    return size;
}

} // namespace tools
