// The main window's layout rules as a table: defaults for unset values,
// the clamps at the window's edges, hidden panes, and the splitter limits.
#include "shell/PaneLayout.h"

#include <gtest/gtest.h>

using vantrel::ComputeLayout;
using vantrel::PaneLayout;

namespace {

// Checks the pane layout as plain arithmetic, without creating a window. Each table row goes
// through ComputeLayout, which corrects the explorer width and output top in the caller's
// variables and returns the pane rectangles; both results are compared with the row. A second,
// smaller table feeds splitter positions to the two drag functions. Rectangles are compared by
// their four edges, and a mismatch prints the row's name with the actual edges.
bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Text(const RECT& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

// The first values are the inputs; the want fields are what the two in-out arguments must hold
// afterwards. Rectangles are written left, top, right, bottom.
struct Row {
    const char* name;
    int width, height, explorerWidth, outputTop;
    bool explorerVisible, outputVisible;
    int wantExplorerWidth, wantOutputTop;
    RECT tabs, explorer, output;
};

// In the first row 700 - 147 gives output top 553, the tabs span 120 + 5 to 1000 - 3, and the
// output starts at 553 + 5. At the clamps a rectangle may come out inverted, such as tabs from 800
// to 797. Hidden panes still get a rectangle.
const Row kRows[] = {
    {"unset values take their defaults", 1000, 700, 0, 0, true, true, 120, 553,
     {125, 39, 997, 553}, {3, 39, 120, 675}, {125, 558, 997, 675}},
    {"negative values count as unset", 1000, 700, -4, -1, true, true, 120, 553,
     {125, 39, 997, 553}, {3, 39, 120, 675}, {125, 558, 997, 675}},
    {"explorer wider than the window is cut to W - 5", 800, 600, 2000, 300, true, true, 795, 300,
     {800, 39, 797, 300}, {3, 39, 795, 575}, {800, 305, 797, 575}},
    {"output top below the window is cut to H - 27", 800, 600, 200, 900, true, true, 200, 573,
     {205, 39, 797, 573}, {3, 39, 200, 575}, {205, 578, 797, 575}},
    {"explorer hidden puts the tabs at x = 3", 800, 600, 200, 300, false, true, 200, 300,
     {3, 39, 797, 300}, {3, 39, 200, 575}, {3, 305, 797, 575}},
    {"output hidden stretches the tabs to H - 25", 800, 600, 200, 300, true, false, 200, 300,
     {205, 39, 797, 575}, {3, 39, 200, 575}, {205, 580, 797, 575}},
    {"both hidden", 800, 600, 200, 300, false, false, 200, 300,
     {3, 39, 797, 575}, {3, 39, 200, 575}, {3, 580, 797, 575}},
};

}  // namespace

TEST(PaneLayout, TheRulesTable)
{
    for (const Row& row : kRows) {
        // Copies, because ComputeLayout writes the corrected values back and the table is const.
        int e = row.explorerWidth;
        int t = row.outputTop;
        const PaneLayout layout = ComputeLayout(row.width, row.height, e, t, row.explorerVisible, row.outputVisible);
        EXPECT_EQ(e, row.wantExplorerWidth) << row.name;
        EXPECT_EQ(t, row.wantOutputTop) << row.name;
        EXPECT_TRUE(Same(layout.toolbar, RECT{0, 0, row.width, 36})) << row.name << " toolbar " << Text(layout.toolbar);
        EXPECT_TRUE(Same(layout.statusBar, RECT{0, row.height - 22, row.width, row.height}))
            << row.name << " status bar " << Text(layout.statusBar);
        EXPECT_TRUE(Same(layout.tabs, row.tabs)) << row.name << " tabs " << Text(layout.tabs);
        EXPECT_TRUE(Same(layout.explorer, row.explorer)) << row.name << " explorer " << Text(layout.explorer);
        EXPECT_TRUE(Same(layout.output, row.output)) << row.name << " output " << Text(layout.output);
    }
}

TEST(PaneLayout, DragsStopAtTheirLimits)
{
    // The same position and client size go to both functions, as a width for one and a height for
    // the other. With 600, position 700 stops at 600 - 5 = 595 and 600 - 27 = 573, the same upper
    // limits as in the table above.
    struct Drag {
        const char* name;
        int to, client, explorer, output;
    };
    static const Drag drags[] = {
        {"to 2 / 10", 2, 600, 5, 41},
        {"inside", 300, 600, 300, 300},
        {"past the far edge", 700, 600, 595, 573},
    };
    for (const Drag& d : drags) {
        EXPECT_EQ(vantrel::DraggedExplorerWidth(d.to, d.client), d.explorer) << d.name;
        EXPECT_EQ(vantrel::DraggedOutputTop(d.to, d.client), d.output) << d.name;
    }
}
