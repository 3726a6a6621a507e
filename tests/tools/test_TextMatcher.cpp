// The matcher behind find in files: every match of the text, in order, with
// and without case, as whole words, at the edges of the data, through both
// of its scans (a rare byte found by memchr, or Horspool's shifts when the
// text is all letters and case does not matter).
#include "tools/search/TextMatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tools::TextMatcher;

namespace {

struct Row {
    const char* name;
    const char* data;
    const char* text;
    bool matchCase;
    bool wholeWord;
    std::vector<size_t> matches;
};

const Row kRows[] = {
    {"exact", "int main() { return 0; }", "return", true, false, {13}},
    {"at the very start and end", "abcxyzabc", "abc", true, false, {0, 6}},
    {"case differs, case matters", "Buffer buffer BUFFER", "buffer", true, false, {7}},
    {"case differs, letters only", "Buffer buffer BUFFER", "buffer", false, false, {0, 7, 14}},
    {"case differs, with a digit", "Vec2 vec2 VEC2 vec3", "vec2", false, false, {0, 5, 10}},
    {"upper-case text, case ignored", "size_t Size SIZE", "SIZE", false, false, {0, 7, 12}},
    {"one letter, case ignored", "aAbA", "a", false, false, {0, 1, 3}},
    {"one byte", "a;b;c", ";", true, false, {1, 3}},
    {"repeats do not overlap", "aaaaa", "aa", true, false, {0, 2}},
    {"text longer than the data", "ab", "abc", true, false, {}},
    {"no match", "nothing here", "needle", true, false, {}},
    {"whole word", "count counter recount count_ count", "count", true, true, {0, 29}},
    {"whole word, case ignored", "Count counter COUNT", "count", false, true, {0, 14}},
    {"whole word touching punctuation", "(count)+count;", "count", true, true, {1, 8}},
    {"whole word with a digit after", "x1 x x2", "x", true, true, {3}},
    {"a text that starts with punctuation needs no boundary before it", "p->next->nextp", "->next", true, true,
     {1}},
    {"a non-ASCII letter is part of a word", "gr\xc3\xbc gr", "gr", true, true, {5}},
    {"non-ASCII text, case ignored", "\xc3\xa9t\xc3\xa9 \xc3\x89T\xc3\x89 \xc3\xa9T\xc3\xa9", "\xc3\xa9t\xc3\xa9",
     false, false, {0, 12}},
    {"the rare byte at the end of the data", "xxxxq", "xq", true, false, {3}},
};

std::vector<size_t> AllMatches(const Row& row)
{
    const std::string data = row.data;
    const TextMatcher matcher(row.text, row.matchCase, row.wholeWord);
    std::vector<size_t> found;
    for (size_t at = matcher.Find(data.data(), data.size(), 0); at < data.size();
         at = matcher.Find(data.data(), data.size(), at + matcher.Length()))
        found.push_back(at);
    return found;
}

} // namespace

TEST(TextMatcher, FindsEveryMatchInOrder)
{
    for (const Row& row : kRows)
        EXPECT_EQ(AllMatches(row), row.matches) << row.name;
}

// Each start of a long text: the scans must neither miss a match near the
// end nor read past it.
TEST(TextMatcher, FindsTheTextAtEveryPositionOfTheData)
{
    static const struct {
        const char* name;
        const char* text;
        bool matchCase;
    } texts[] = {{"anchor scan", "needle", true}, {"shift scan", "needle", false}, {"one byte", "q", true}};
    for (const auto& row : texts) {
        const TextMatcher matcher(row.text, row.matchCase, false);
        for (size_t at = 0; at + matcher.Length() <= 64; ++at) {
            std::string data(64, '.');
            data.replace(at, matcher.Length(), row.text);
            EXPECT_EQ(matcher.Find(data.data(), data.size(), 0), at) << row.name << " at " << at;
            EXPECT_EQ(matcher.Find(data.data(), data.size(), at + 1), data.size()) << row.name << " after " << at;
        }
    }
}
