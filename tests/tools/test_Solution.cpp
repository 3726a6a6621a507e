// The solution model itself: defaults, the default-project lookup, Close on
// a closed solution and the sort.
#include "tools/Solution.h"

#include "FileBytes.h"

#include <algorithm>
#include <string>
#include <vector>

using testfiles::Text;
using tools::Project;
using tools::Solution;

namespace {

// The projects go in by the order of the names, so a test can use a position in its name list as
// an index into solution.projects.
void AddProjects(Solution& solution, const std::vector<std::wstring>& names)
{
    for (const std::wstring& name : names)
        solution.projects.Add(new Project(name.c_str()));
}

std::vector<std::string> Names(const Solution& solution)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < solution.projects.GetCount(); ++i)
        names.push_back(Text(solution.projects[i]->name));
    return names;
}

// The comma depends on whether the text so far is empty, not on the position. An empty list gives
// "", which is what the sort row without names expects, and {"a", "b"} gives "a,b".
std::string Joined(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ",") + name;
    return out;
}

// The lambda takes an unsigned char because std::tolower is undefined for negative values other
// than EOF, and a plain char may be negative for bytes above 127.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

TEST(Solution, StartsClosedWithTheFixedConfigurationsAndPlatforms)
{
    Solution solution;
    EXPECT_FALSE(solution.IsOpen());
    // -1 stands for no default project. It is also what makes a new solution count as closed,
    // since IsOpen goes by this field.
    EXPECT_EQ(solution.defaultProject, -1);
    EXPECT_EQ(solution.activeConfiguration, 0);
    EXPECT_EQ(solution.activePlatform, 0);
    EXPECT_EQ(solution.projects.GetCount(), 0u);
    EXPECT_EQ(solution.name.GetLength(), 0);
    EXPECT_EQ(solution.folder.GetLength(), 0);
    EXPECT_EQ(solution.filePath.GetLength(), 0);

    static const struct {
        int id;
        const char* name;
    } configurations[] = {{0, "Debug"}, {1, "Release"}}, platforms[] = {{0, "x64"}, {1, "arm64"}, {2, "arm"}};
    // The count is asserted, not just expected, because the loop below indexes the solution's list
    // up to the expected count. A shorter list has to stop the test here.
    ASSERT_EQ(solution.configurations.GetCount(), std::size(configurations));
    for (size_t i = 0; i < std::size(configurations); ++i) {
        EXPECT_EQ(solution.configurations[i]->id, configurations[i].id) << "configuration " << i;
        EXPECT_EQ(Text(solution.configurations[i]->name), configurations[i].name) << "configuration " << i;
        EXPECT_EQ(solution.configurations[i]->properties.GetCount(), 0u) << "configuration " << i;
    }
    ASSERT_EQ(solution.platforms.GetCount(), std::size(platforms));
    for (size_t i = 0; i < std::size(platforms); ++i) {
        EXPECT_EQ(solution.platforms[i]->id, platforms[i].id) << "platform " << i;
        EXPECT_EQ(Text(solution.platforms[i]->name), platforms[i].name) << "platform " << i;
    }
}

// Only the sign counts: index 3 makes the solution open although its project list is empty.
// Whether the index names a project is left to GetDefaultProject.
TEST(Solution, IsOpenExactlyWhenTheDefaultProjectIsZeroOrMore)
{
    static const struct {
        int defaultProject;
        bool open;
    } rows[] = {{-1, false}, {-2, false}, {0, true}, {3, true}};
    for (const auto& row : rows) {
        Solution solution;
        solution.defaultProject = row.defaultProject;
        EXPECT_EQ(solution.IsOpen(), row.open) << "defaultProject " << row.defaultProject;
    }
}

TEST(Solution, DefaultProjectOutOfRangeNamesNoProject)
{
    // With two projects, 2 is the first index past the end. The largest int is there for a bounds
    // check that adds to the index before comparing, which would overflow.
    static const struct {
        int defaultProject;
        int expected;  // index, or -1 for none
    } rows[] = {{-1, -1}, {-7, -1}, {0, 0}, {1, 1}, {2, -1}, {0x7fffffff, -1}};
    for (const auto& row : rows) {
        Solution solution;
        AddProjects(solution, {L"A", L"B"});
        solution.defaultProject = row.defaultProject;
        // The row is tested for a negative value before it is used as an index. The comparison is
        // by pointer, so the lookup has to return the object in the list, not an equal one.
        Project* expected = row.expected < 0 ? nullptr : solution.projects[row.expected];
        EXPECT_EQ(solution.GetDefaultProject(), expected) << "defaultProject " << row.defaultProject;
    }
}

TEST(Solution, CloseOnAClosedSolutionChangesNothing)
{
    Solution solution;
    solution.name = L"Demo";
    // Adding a project leaves defaultProject at -1, so the solution stays closed although it has a
    // name and a project. Close must notice that before it clears anything; on an open solution it
    // does empty the list.
    AddProjects(solution, {L"App1"});
    solution.Close();
    EXPECT_EQ(Text(solution.name), "Demo");
    EXPECT_EQ(solution.projects.GetCount(), 1u);
    EXPECT_EQ(solution.defaultProject, -1);
}

TEST(Solution, SortProjectsOrdersByNameIgnoringCase)
{
    // Alpha and alpha are equal to the sort and may end up in either order, so the rows compare
    // lower-case text. In the row with punctuation, '[' and '_' lie between 'Z' and 'a' in ASCII:
    // folding to lower case puts them first, while folding to upper case would give
    // a0,a1,zed,[,_x.
    static const struct {
        std::vector<std::wstring> names;
        const char* sortedLower;  // the expected order, compared in lower case
    } rows[] = {
        {{L"beta", L"Alpha", L"alpha"}, "alpha,alpha,beta"},
        {{}, ""},
        {{L"one"}, "one"},
        {{L"b", L"a"}, "a,b"},
        {{L"a", L"b", L"c", L"d"}, "a,b,c,d"},
        {{L"d", L"c", L"b", L"a"}, "a,b,c,d"},
        {{L"Beta", L"App1", L"Alpha"}, "alpha,app1,beta"},
        {{L"m", L"m", L"M", L"a", L"z", L"m"}, "a,m,m,m,m,z"},
        {{L"_x", L"Zed", L"[", L"a1", L"A0"}, "[,_x,a0,a1,zed"},  // letters compare as lower case
        {{L"k", L"e", L"q", L"b", L"x", L"h", L"a", L"s", L"c", L"y", L"f", L"p"}, "a,b,c,e,f,h,k,p,q,s,x,y"},
    };
    for (size_t r = 0; r < std::size(rows); ++r) {
        Solution solution;
        AddProjects(solution, rows[r].names);
        std::vector<Project*> before;
        for (size_t i = 0; i < solution.projects.GetCount(); ++i)
            before.push_back(solution.projects[i]);

        // The second argument is the index after the last project to sort, so the full count
        // covers the whole list and an empty list is sorted as 0, 0.
        solution.SortProjects(0, static_cast<int>(solution.projects.GetCount()));

        std::vector<std::string> lower;
        for (const std::string& name : Names(solution))
            lower.push_back(Lower(name));
        EXPECT_EQ(Joined(lower), rows[r].sortedLower) << "row " << r;
        // The same objects, only moved.
        std::vector<Project*> after;
        for (size_t i = 0; i < solution.projects.GetCount(); ++i)
            after.push_back(solution.projects[i]);
        // Ordering both lists by address removes the effect of the sort, so they are equal only if
        // the same pointers are still there. The names alone would not show one "m" project
        // entered twice and another lost.
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(before, after) << "row " << r;
    }
}

// The range includes first and leaves out last: 1, 4 sorts d,c,b at indexes 1 to 3 and leaves e
// and a in place. An empty range such as 2, 2 and a reversed one such as 4, 1 change nothing, and
// -3, 99 acts as 0, 5.
TEST(Solution, SortProjectsTouchesOnlyItsRange)
{
    static const struct {
        int first, last;
        const char* expected;
    } rows[] = {
        {1, 4, "e,b,c,d,a"},
        {0, 2, "d,e,c,b,a"},
        {3, 5, "e,d,c,a,b"},
        {2, 2, "e,d,c,b,a"},
        {-3, 99, "a,b,c,d,e"},  // a range past the list is cut to it
        {4, 1, "e,d,c,b,a"},
    };
    for (const auto& row : rows) {
        Solution solution;
        // The names start in descending order, so sorting any two neighbours by mistake changes
        // the joined text.
        AddProjects(solution, {L"e", L"d", L"c", L"b", L"a"});
        solution.SortProjects(row.first, row.last);
        EXPECT_EQ(Joined(Names(solution)), row.expected) << "range " << row.first << ", " << row.last;
    }
}
