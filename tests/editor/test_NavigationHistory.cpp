// The navigation history as a table of scripts: each records places, goes
// back from a place and forward, and must land where a user expects.
#include "editor/NavigationHistory.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using editor::NavigationHistory;
using editor::NavigationPlace;

// "a12" is line 12 of file a.
NavigationPlace Place(const std::string& token)
{
    NavigationPlace place;
    place.path = std::wstring(1, (wchar_t)token[0]);
    place.line = std::stol(token.substr(1));
    return place;
}

std::string Name(const NavigationPlace& place)
{
    return std::string(1, (char)place.path[0]) + std::to_string(place.line);
}

// Tokens: "a12" records a place; "<a12" is Prev with the caret at a12;
// ">" is Next. Each Prev and Next adds where it went ("-" for nowhere).
std::string RunScript(const std::string& script, NavigationHistory& history)
{
    std::istringstream tokens(script);
    std::string token;
    std::string visited;
    while (tokens >> token) {
        NavigationPlace target;
        bool moved;
        // A leading '<' is enough to choose Back, while ">" must be the whole token. Whatever else
        // comes is recorded and adds nothing to the result.
        if (token[0] == '<')
            moved = history.Back(Place(token.substr(1)), target);
        else if (token == ">")
            moved = history.Forward(target);
        else {
            history.Record(Place(token));
            continue;
        }
        visited += (visited.empty() ? "" : " ") + (moved ? Name(target) : std::string("-"));
    }
    return visited;
}

TEST(NavigationHistory, GoesWhereTheScriptExpects)
{
    struct Row {
        const char* name;
        const char* script;
        const char* visited;
    };
    // In "a jump drops the forward part", two Backs lead from c3 to b2 and a1; recording d4 there
    // discards b2 and c3, so ">" gives "-" and Back from d4 gives a1. In the caret row, Back from
    // b30 first returns to b2 and keeps b30 for ">".
    static const Row rows[] = {
        {"empty", "<a1 >", "- -"},
        {"back and forth across files", "a1 a40 b7 <b7 <a40 > >", "a40 a1 a40 b7"},
        {"no further than the ends", "a1 b2 <b2 <a1 > > >", "a1 - b2 - -"},
        {"the caret left the last place", "a1 b2 <b30 > <b30", "b2 b30 b2"},
        {"a jump drops the forward part", "a1 b2 c3 <c3 <b2 d4 > <d4", "b2 a1 - a1"},
        {"consecutive duplicates merge", "a1 a1 b2 b2 a1 <a1 <b2", "b2 a1"},
        {"same line is one spot", "a5 a5 <a5", "-"},
        {"same line in another file is not", "a5 b5 <b5", "a5"},
    };
    for (const Row& row : rows) {
        NavigationHistory history;
        EXPECT_EQ(RunScript(row.script, history), row.visited) << row.name;
    }
}

TEST(NavigationHistory, KeepsTheNewestHundred)
{
    NavigationHistory history;
    for (int line = 1; line <= 150; ++line)
        history.Record(Place("a" + std::to_string(line)));
    // Of 150 recorded places the oldest 50 are dropped, so index 0 holds a51 and the current place
    // is a150.
    ASSERT_EQ(history.Count(), NavigationHistory::kCapacity);
    EXPECT_EQ(Name(history.At(0)), "a51");
    EXPECT_EQ(Name(history.At(history.Current())), "a150");
    NavigationPlace target = history.At(history.Current());
    size_t steps = 0;
    // The same object is the starting place and the result, so each step starts where the last one
    // ended. Back must therefore cope with both arguments being one object. A hundred places allow
    // 99 steps.
    while (history.Back(target, target))
        ++steps;
    EXPECT_EQ(steps, NavigationHistory::kCapacity - 1);
    EXPECT_EQ(Name(target), "a51");
}

TEST(NavigationHistory, ForgetsAnUntitledPageThatIsGone)
{
    static const int untitled = 0;
    NavigationHistory history;
    history.Record(Place("a1"));
    NavigationPlace page;
    // The page has no path and is known by the address of a static variable, the same address that
    // ForgetPage gets below.
    page.page = &untitled;
    page.line = 3;
    history.Record(page);
    history.Record(Place("b2"));
    history.ForgetPage(&untitled);
    ASSERT_EQ(history.Count(), 2u);
    NavigationPlace target;
    ASSERT_TRUE(history.Back(Place("b2"), target));
    EXPECT_EQ(Name(target), "a1");
}

}  // namespace
