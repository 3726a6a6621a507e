// Finding and replacing in an editing control's text: the next or previous
// match from the selection, wrapping round the ends; how many matches there
// are and which one is selected; replacing one or all. Plain text or the
// component's C++11 regular expressions, either matching case or not and
// whole words or not. A pattern the component cannot compile is answered as
// such, never as an error of the component.
#pragma once

#include "editor/QScintilla.h"

#include <string>

namespace editor {

struct SearchQuery {
    // UTF-8, as the component's text.
    std::string text;
    bool matchCase = false;
    bool wholeWord = false;
    bool regex = false;
};

enum class FindResult { Found, Wrapped, NotFound, BadPattern };

struct MatchCount {
    // Counting stops at the limit given.
    long total = 0;
    // From 1; 0 when the selection is not one of the matches counted.
    long current = 0;
    bool badPattern = false;
};

class TextFinder {
public:
    explicit TextFinder(QScintilla& control) : control(control) {}

    // Selects the first match after the selection (forward) or before it,
    // going on from the other end of the text when there is none.
    FindResult FindNext(const SearchQuery& query, bool forward);
    // Selects the first match starting at or after the position, going on
    // from the start of the text when there is none (searching as one
    // types).
    FindResult FindFrom(const SearchQuery& query, Sci_Position from);
    MatchCount Count(const SearchQuery& query, long limit);
    // Replaces the selection when it is a match, then selects the next one.
    FindResult ReplaceNext(const SearchQuery& query, const std::string& replacement);
    // Replaces every match as one undo step; answers how many, or -1 for a
    // pattern the component cannot compile. With a regular expression, \0
    // to \9 in the replacement stand for the match and its groups.
    long ReplaceAll(const SearchQuery& query, const std::string& replacement);

private:
    struct Match {
        Sci_Position start = -1;
        Sci_Position end = -1;
        bool badPattern = false;
        bool Found() const { return start >= 0; }
    };

    // The first match in from..to; backward when to is before from. The
    // component's target is left on the match.
    Match Search(const SearchQuery& query, Sci_Position from, Sci_Position to);
    FindResult Select(const Match& match, bool wrapped);
    // Replaces the target the last search left on a match.
    Sci_Position ReplaceTarget(const SearchQuery& query, const std::string& replacement);

    QScintilla& control;
};

}  // namespace editor
