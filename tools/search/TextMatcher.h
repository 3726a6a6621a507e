// Finds a text in bytes: the search text as UTF-8, matched exactly or with
// ASCII letters in either case, and optionally only as a whole word.
#pragma once

#include <cstddef>
#include <string>

namespace tools {

class TextMatcher {
public:
    // text: what to find, as UTF-8 bytes; never empty.
    TextMatcher(const std::string& text, bool matchCase, bool wholeWord);

    // The offset of the first match in data[from, size), or size when there
    // is none. A whole word is told by the bytes around the match, so data
    // must start where a line starts.
    size_t Find(const char* data, size_t size, size_t from) const;

    size_t Length() const { return text_.size(); }

private:
    bool Matches(const unsigned char* at) const;
    bool StandsAlone(const unsigned char* data, size_t size, size_t at) const;
    size_t FindByAnchor(const unsigned char* data, size_t size, size_t from) const;
    size_t FindByShifts(const unsigned char* data, size_t size, size_t from) const;

    // Folded as the comparison folds it.
    std::string text_;
    bool matchCase_;
    bool wholeWord_;
    // The byte the fast scan looks for (the rarest in source text that the
    // case rule leaves alone), or -1 when every byte is a letter under
    // case folding.
    int anchor_;
    // Horspool's skip for each folded byte.
    size_t shift_[256];
    unsigned char fold_[256];
};

} // namespace tools
