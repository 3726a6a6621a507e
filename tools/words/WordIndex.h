// Every word of a text with how often it occurs, so that completion can
// offer the words of a whole document without reading it on each keystroke.
// Kept up to date by taking off the words of the text a change touches as it
// was and counting them again as it is.
#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// Words are runs of characters that are no word separator (blank, tab, line
// ends and most punctuation) and no control character; only words of three
// characters or more are kept, since completion offers only words longer
// than a prefix of two.
class WordIndex {
public:
    static bool IsSeparator(char c);
    // A character a word may hold.
    static bool IsWordCharacter(char c);

    void Clear() { counts.clear(); }
    // Counts the words of a text; Remove takes them off again. An index may
    // also hold what changed: then a count may be below zero.
    void Add(std::string_view text) { Count(text, +1); }
    void Remove(std::string_view text) { Count(text, -1); }
    // Adds the counts of another index, such as the changes made while this
    // one was counted.
    void Merge(const WordIndex& changes);
    // Counts the words of a whole text, many times faster than Add. Once
    // stop is set it ends early and answers false, the index incomplete.
    bool CountAll(std::string_view text, const std::atomic<bool>* stop = nullptr);

    long CountOf(std::string_view word) const;
    size_t Size() const { return counts.size(); }
    // At most limit of the words that occur, are longer than the prefix
    // and start with it (ASCII case ignored), leaving out skip: the
    // shortest first, of the same length the most frequent. Each word once,
    // in that order; limit 0: all of them.
    std::vector<std::string> Best(std::string_view prefix, size_t limit, std::string_view skip = {}) const;
    // Each word with its count, for comparing two indexes.
    std::map<std::string, long> Counts() const { return {counts.begin(), counts.end()}; }

private:
    // ASCII case ignored first, so the words of a prefix lie together.
    struct CaseBlindOrder {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    using Counter = std::map<std::string, long, CaseBlindOrder>;

    void Count(std::string_view text, long step);
    void Step(std::string_view word, long step);

    Counter counts;
};

}  // namespace tools
