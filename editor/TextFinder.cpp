/*
 * Finds and replaces through the control's target, the range the component searches and then
 * narrows to the match. The public methods go through Search, which sets flags and target afresh,
 * and the finding ones hand the match to Select. ReplaceTarget acts on whatever target the last
 * Search left, so nothing may move it in between. No position is kept between calls: FindNext and
 * ReplaceNext start from the control's selection.
 */
#include "editor/TextFinder.h"

namespace editor {

namespace {

int SearchFlags(const SearchQuery& query)
{
    // wholeWord sets a flag for plain text only; for a regular expression Pattern builds it in.
    int flags = query.matchCase ? SCFIND_MATCHCASE : 0;
    if (query.regex)
        flags |= SCFIND_REGEXP | SCFIND_CXX11REGEX;
    else if (query.wholeWord)
        flags |= SCFIND_WHOLEWORD;
    return flags;
}

// The component's regular expressions know no whole-word flag.
std::string Pattern(const SearchQuery& query)
{
    // The group makes both word edges hold for every alternative, as in \b(?:cat|dog)\b. It
    // captures nothing, so \1 in a replacement still means the query's own first group.
    if (query.regex && query.wholeWord)
        return "\\b(?:" + query.text + ")\\b";
    return query.text;
}

}  // namespace

TextFinder::Match TextFinder::Search(const SearchQuery& query, Sci_Position from, Sci_Position to)
{
    Match match;
    // An empty query leaves start at -1, which callers take as not found.
    if (query.text.empty())
        return match;
    const std::string pattern = Pattern(query);
    control.Send(SCI_SETSEARCHFLAGS, (WPARAM)SearchFlags(query));
    control.Send(SCI_SETTARGETRANGE, (WPARAM)from, (LPARAM)to);
    match.start = control.SearchInTarget(pattern, match.badPattern);
    if (match.start >= 0)
        match.end = control.Send(SCI_GETTARGETEND);
    return match;
}

FindResult TextFinder::Select(const Match& match, bool wrapped)
{
    if (match.badPattern)
        return FindResult::BadPattern;
    if (!match.Found())
        return FindResult::NotFound;
    const WPARAM line = (WPARAM)control.Send(SCI_LINEFROMPOSITION, (WPARAM)match.start);
    // The line may be folded away, so it is unfolded before the selection goes there.
    control.Send(SCI_ENSUREVISIBLE, line);
    control.Send(SCI_SETSEL, (WPARAM)match.start, (LPARAM)match.end);
    // The start is passed second because the component favours that position when the whole match
    // does not fit in view.
    control.Send(SCI_SCROLLRANGE, (WPARAM)match.end, (LPARAM)match.start);
    return wrapped ? FindResult::Wrapped : FindResult::Found;
}

FindResult TextFinder::FindNext(const SearchQuery& query, bool forward)
{
    const Sci_Position length = control.Send(SCI_GETLENGTH);
    const Sci_Position start = control.Send(SCI_GETSELECTIONSTART);
    const Sci_Position end = control.Send(SCI_GETSELECTIONEND);
    Match match;
    if (forward) {
        match = Search(query, end, length);
        // An empty match where the caret is would be found again for ever.
        if (match.Found() && match.end == start && start == end)
            match = end < length ? Search(query, control.Send(SCI_POSITIONAFTER, (WPARAM)end), length) : Match{};
        // A bad pattern is answered at once; a miss goes on to the whole text, so a sole match
        // that is already selected comes back as Wrapped.
        if (match.Found() || match.badPattern)
            return Select(match, false);
        return Select(Search(query, 0, length), true);
    }
    match = Search(query, start, 0);
    // The range searched ends at the selection's start, so only an empty match can equal the
    // selection; it is stepped over as in the forward case.
    if (match.Found() && match.start == start && match.end == end)
        match = start > 0 ? Search(query, control.Send(SCI_POSITIONBEFORE, (WPARAM)start), 0) : Match{};
    if (match.Found() || match.badPattern)
        return Select(match, false);
    return Select(Search(query, length, 0), true);
}

FindResult TextFinder::FindFrom(const SearchQuery& query, Sci_Position from)
{
    const Sci_Position length = control.Send(SCI_GETLENGTH);
    // In a text of length 100, -5 becomes 0 and 250 becomes 100.
    from = std::min(std::max<Sci_Position>(from, 0), length);
    const Match match = Search(query, from, length);
    if (match.Found() || match.badPattern)
        return Select(match, false);
    return Select(Search(query, 0, length), true);
}

MatchCount TextFinder::Count(const SearchQuery& query, long limit)
{
    MatchCount count;
    const Sci_Position length = control.Send(SCI_GETLENGTH);
    const Sci_Position selStart = control.Send(SCI_GETSELECTIONSTART);
    const Sci_Position selEnd = control.Send(SCI_GETSELECTIONEND);
    // at may equal length, so an empty match at the very end counts too. In aaaa the query aa is
    // counted at 0 to 2 and 2 to 4; with the second selected, current is 2.
    for (Sci_Position at = 0; at <= length && count.total < limit;) {
        const Match match = Search(query, at, length);
        if (match.badPattern) {
            count.badPattern = true;
            return count;
        }
        if (!match.Found())
            break;
        ++count.total;
        if (match.start == selStart && match.end == selEnd)
            count.current = count.total;
        if (match.end > match.start)
            at = match.end;
        else if (match.end < length)
            at = control.Send(SCI_POSITIONAFTER, (WPARAM)match.end);
        else
            break;
    }
    return count;
}

Sci_Position TextFinder::ReplaceTarget(const SearchQuery& query, const std::string& replacement)
{
    control.Send(query.regex ? SCI_REPLACETARGETRE : SCI_REPLACETARGET, (WPARAM)replacement.size(),
                 (LPARAM)replacement.c_str());
    // The target now spans the inserted text, so a search from its end does not read the
    // replacement again.
    return control.Send(SCI_GETTARGETEND);
}

FindResult TextFinder::ReplaceNext(const SearchQuery& query, const std::string& replacement)
{
    if (control.Send(SCI_GETREADONLY) != 0)
        return FindNext(query, true);
    const Sci_Position start = control.Send(SCI_GETSELECTIONSTART);
    const Sci_Position end = control.Send(SCI_GETSELECTIONEND);
    const Match match = Search(query, start, control.Send(SCI_GETLENGTH));
    if (match.badPattern)
        return FindResult::BadPattern;
    // Both ends must agree: a match that merely starts at the selection is selected by FindNext
    // first, not replaced.
    if (match.start != start || match.end != end)
        return FindNext(query, true);
    const Sci_Position after = ReplaceTarget(query, replacement);
    control.Send(SCI_SETSEL, (WPARAM)after, (LPARAM)after);
    return FindNext(query, true);
}

long TextFinder::ReplaceAll(const SearchQuery& query, const std::string& replacement)
{
    if (query.text.empty() || control.Send(SCI_GETREADONLY) != 0)
        return 0;
    long replaced = 0;
    // The loop is left by break alone, so the undo action is closed on a bad pattern too.
    control.Send(SCI_BEGINUNDOACTION);
    for (Sci_Position at = 0;;) {
        // Read again each round, since a replacement can change the length.
        const Sci_Position length = control.Send(SCI_GETLENGTH);
        if (at > length)
            break;
        const Match match = Search(query, at, length);
        if (match.badPattern) {
            replaced = -1;
            break;
        }
        if (!match.Found())
            break;
        at = ReplaceTarget(query, replacement);
        ++replaced;
        // After an empty match the search goes on one character later.
        if (match.end == match.start) {
            // Replacing an empty match with - in ab gives -ab, then -a-b, then -a-b-, where at
            // reaches the end and the count is 3.
            if (at >= control.Send(SCI_GETLENGTH))
                break;
            at = control.Send(SCI_POSITIONAFTER, (WPARAM)at);
        }
    }
    control.Send(SCI_ENDUNDOACTION);
    return replaced;
}

}  // namespace editor
