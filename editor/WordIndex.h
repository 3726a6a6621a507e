// Every word of a document with how often it occurs, kept up to date from
// the control's modification notifications so completion can look at the
// whole document without reading it on each keystroke.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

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
    // Counts the words of a text; Remove takes them off again.
    void Add(std::string_view text) { Count(text, +1); }
    void Remove(std::string_view text) { Count(text, -1); }

    size_t CountOf(const std::string& word) const;
    // The words longer than the prefix that start with it, ASCII case
    // ignored; in no particular order.
    std::vector<std::string> StartingWith(const std::string& prefix) const;
    // Each word with its count, for comparing two indexes.
    std::map<std::string, size_t> Counts() const { return {counts.begin(), counts.end()}; }

private:
    // ASCII case ignored first, so the words of a prefix lie together.
    struct CaseBlindOrder {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    void Count(std::string_view text, int step);

    std::map<std::string, size_t, CaseBlindOrder> counts;
};

}  // namespace editor
