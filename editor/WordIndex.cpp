/*
 * Splits text into words and keeps how often each occurs in an ordered map. Count serves both
 * adding and removing, and drops a word when its count reaches zero, so lookups see only words
 * still present. StartingWith depends on CaseBlindOrder: it jumps to the prefix and reads on until
 * a word no longer fits.
 */
#include "editor/WordIndex.h"

#include <cstring>

namespace editor {

namespace {

// The characters that end a word: blank, tab, CR, LF and these.
const char kWordSeparators[] = " \t\r\n@#$%^&*~-=+()[]{}\\/.,:;'\"!?<>`|";
constexpr size_t kShortestWord = 3;

unsigned char Lower(char c)
{
    const auto u = (unsigned char)c;
    return u >= 'A' && u <= 'Z' ? (unsigned char)(u | 0x20) : u;
}

}  // namespace

bool WordIndex::IsSeparator(char c)
{
    // strchr also finds the terminating zero, so a zero byte is ruled out first.
    return c != '\0' && std::strchr(kWordSeparators, c) != nullptr;
}

bool WordIndex::IsWordCharacter(char c)
{
    const auto u = (unsigned char)c;
    // Bytes from 0x80 up pass, which keeps multi-byte UTF-8 characters inside their word.
    return u >= 0x20 && u != 0x7f && !IsSeparator(c);
}

bool WordIndex::CaseBlindOrder::operator()(const std::string& a, const std::string& b) const
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return Lower(a[i]) < Lower(b[i]);
    }
    // Apart from case one word begins the other, so the shorter comes first; equal lengths fall to
    // the exact bytes, keeping Foo and foo as separate entries, in that order.
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

void WordIndex::Count(std::string_view text, int step)
{
    size_t i = 0;
    while (i < text.size()) {
        if (!IsWordCharacter(text[i])) {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < text.size() && IsWordCharacter(text[i]))
            ++i;
        // The length is in bytes. Adding "foo, ab foo" counts foo twice and skips ab.
        if (i - start < kShortestWord)
            continue;
        std::string word(text.substr(start, i - start));
        if (step > 0) {
            ++counts[std::move(word)];
            continue;
        }
        const auto found = counts.find(word);
        // A word that was not counted is passed over, so a count never falls below zero.
        if (found != counts.end() && --found->second == 0)
            counts.erase(found);
    }
}

size_t WordIndex::CountOf(const std::string& word) const
{
    const auto found = counts.find(word);
    return found == counts.end() ? 0 : found->second;
}

std::vector<std::string> WordIndex::StartingWith(const std::string& prefix) const
{
    std::string lower(prefix.size(), '\0');
    for (size_t i = 0; i < prefix.size(); ++i)
        lower[i] = (char)Lower(prefix[i]);
    std::vector<std::string> words;
    // Every word longer than the prefix that starts with it sorts after the
    // lower-case prefix itself.
    for (auto at = counts.upper_bound(lower); at != counts.end(); ++at) {
        const std::string& word = at->first;
        if (word.size() < prefix.size())
            break;
        bool starts = true;
        for (size_t i = 0; i < prefix.size() && starts; ++i)
            starts = Lower(word[i]) == (unsigned char)lower[i];
        // Words sharing the prefix lie together, so the first that differs ends the search. For
        // foo, the walk passes Foo and foo and starts at food.
        if (!starts)
            break;
        if (word.size() > prefix.size())
            words.push_back(word);
    }
    return words;
}

}  // namespace editor
