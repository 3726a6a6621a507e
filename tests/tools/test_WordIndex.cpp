// The index of a text's words: what counts as a word, counting a whole text
// at once as word by word, following changes, and the best words of a
// prefix.
#include "tools/words/WordIndex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

using tools::WordIndex;
using Counts = std::map<std::string, long>;

// Every row is counted twice, through Add and through CountAll, and both must give the same map.
// Remove then has to undo Add completely, so that Size() is back at 0.
TEST(WordIndex, CountsTheWordsOfAText)
{
    struct Row {
        const char* name;
        std::string text;
        Counts counts;
    };
    // Two literals are written with care. The length 7 keeps the NUL inside "abc\0def" (3 + 1 + 3
    // bytes), where a plain literal would end at "abc". The "e" after \x9f stands in a literal of
    // its own, since a hex escape would otherwise swallow it as a further digit.
    const Row rows[] = {
        {"words and separators", "int count = count + 1;", {{"count", 2}, {"int", 1}}},
        {"two letters are no word", "ab abc ab", {{"abc", 1}}},
        {"punctuation ends words", "a.bcd->efg(hij)[klm]{nop}", {{"bcd", 1}, {"efg", 1}, {"hij", 1}, {"klm", 1}, {"nop", 1}}},
        {"line ends and tabs", "one\r\ntwo\tthree\n", {{"one", 1}, {"two", 1}, {"three", 1}}},
        {"underscores and digits belong", "my_var2 _tmp 123", {{"my_var2", 1}, {"_tmp", 1}, {"123", 1}}},
        {"case counts apart", "Word word WORD", {{"WORD", 1}, {"Word", 1}, {"word", 1}}},
        {"UTF-8 letters belong", "gr\xc3\xbc\xc3\x9f" "e", {{"gr\xc3\xbc\xc3\x9f" "e", 1}}},
        {"control characters end words", std::string("abc\0def", 7) + "\x01ghi\x7fjkl", {{"abc", 1}, {"def", 1}, {"ghi", 1}, {"jkl", 1}}},
        {"an empty text", "", {}},
        {"only separators", " ;;\r\n", {}},
    };
    for (const Row& row : rows) {
        WordIndex oneByOne;
        oneByOne.Add(row.text);
        EXPECT_EQ(oneByOne.Counts(), row.counts) << row.name;
        WordIndex atOnce;
        EXPECT_TRUE(atOnce.CountAll(row.text)) << row.name;
        EXPECT_EQ(atOnce.Counts(), row.counts) << row.name;
        oneByOne.Remove(row.text);
        EXPECT_EQ(oneByOne.Size(), 0u) << row.name << ": taken off again";
    }
}

// Counting a text into an index that holds words already adds to them.
TEST(WordIndex, CountingAddsToWhatIsThere)
{
    WordIndex index;
    index.Add("alpha beta");
    EXPECT_TRUE(index.CountAll("beta gamma"));
    EXPECT_EQ(index.Counts(), (Counts{{"alpha", 1}, {"beta", 2}, {"gamma", 1}}));
}

// Changes kept apart, words taken off included, make the index of the text
// as it is now once merged.
TEST(WordIndex, MergedChangesGiveTheTextAsItIsNow)
{
    // Traced through: the text starts as alpha 1, beta 2, gamma 1, and the changes hold beta -1,
    // gamma -1, delta 1. Merged, beta is 1 and gamma 0, and gamma must then be missing from
    // Counts(), or the maps would differ.
    WordIndex before;
    before.CountAll("alpha beta beta gamma");
    WordIndex changes;
    changes.Remove("beta gamma");
    changes.Add("delta");
    EXPECT_EQ(changes.CountOf("gamma"), -1);
    before.Merge(changes);
    WordIndex now;
    now.Add("alpha beta delta");
    EXPECT_EQ(before.Counts(), now.Counts());
}

TEST(WordIndex, ACountStopsWhenAsked)
{
    std::string text;
    while (text.size() < (4u << 20))
        text += "word ";
    // The flag is set before the count begins, so the result does not depend on timing. Only
    // return values are compared, as the second call adds to whatever the stopped one left in the
    // index.
    std::atomic<bool> stop{true};
    WordIndex index;
    EXPECT_FALSE(index.CountAll(text, &stop));
    stop = false;
    EXPECT_TRUE(index.CountAll(text, &stop));
}

TEST(WordIndex, TheBestWordsOfAPrefix)
{
    // After the removals the counts are countless 3, count 2, and Count, COUNTS, counter and
    // recount 1 each. "country" is taken off directly and "cot" through a merge, and neither may
    // be offered; "co" is too short to be a word at all.
    WordIndex index;
    index.Add("counter count count country Count COUNTS co cot recount countless countless countless");
    index.Remove("country");
    WordIndex changes;
    changes.Remove("cot");
    index.Merge(changes);
    struct Row {
        const char* name;
        const char* prefix;
        size_t limit;
        const char* skip;
        std::vector<std::string> words;
    };
    // Length comes before frequency: "countless" is last although it occurs most. A limit of 0
    // returns them all. For the prefix "count" both "count" and "Count" drop out, being no longer
    // than the prefix.
    static const Row rows[] = {
        {"all, shortest first, then the most frequent", "co", 0, "",
         {"count", "Count", "COUNTS", "counter", "countless"}},
        {"the prefix's case does not matter", "CO", 0, "", {"count", "Count", "COUNTS", "counter", "countless"}},
        {"the shortest within a limit", "co", 3, "", {"count", "Count", "COUNTS"}},
        {"of a length the most frequent", "co", 1, "", {"count"}},
        {"longer words only", "count", 0, "", {"COUNTS", "counter", "countless"}},
        {"a word left out", "count", 0, "counter", {"COUNTS", "countless"}},
        {"words starting with it only", "ount", 0, "", {}},
        {"nothing past the words", "zz", 0, "", {}},
        {"a prefix longer than any word", "countlessness", 0, "", {}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(index.Best(row.prefix, row.limit, row.skip), row.words) << row.name;
}

}  // namespace
