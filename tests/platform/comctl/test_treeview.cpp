// "SysTreeView32": the explorer's tree built with TVM_ messages, walking it,
// item states, selection and expansion with the notifications the parent
// hears (and may refuse), hit-testing, colours, and label editing.
#include "tests/platform/comctl/control_test.h"

#include "platform/user/system_class.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QTreeWidget>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using vantrel::test::ControlTest;
using vantrel::test::KeyStroke;
using vantrel::test::PumpMessages;

// Exercises a tree view through TVM_ messages and checks the replies, the notifications its parent
// hears and the QTreeWidget behind the window. SetUp makes an empty tree with rows 20 high; most
// tests then call BuildSolution, which stores the item handles in the fixture. Notifications are
// gathered in the base fixture's heard list, which Codes filters to this tree, while onNotify lets
// a test answer them and inspect lets it look. Tests clear heard before the step they measure. The
// handles go stale once their items are deleted.
class TreeTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        tree = MakeControl(L"SysTreeView32", nullptr,
                           WS_CLIPSIBLINGS | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_EDITLABELS | TVS_SHOWSELALWAYS |
                               TVS_TRACKSELECT | TVS_FULLROWSELECT,
                           222, RECT{1, 23, 301, 423});
        ASSERT_NE(tree, nullptr);
        // Several tests count on this height: a row's middle lies at row * 20 + 10.
        SendMessageW(tree, TVM_SETITEMHEIGHT, 20, 0);
    }

    // Returns null when the control refuses the insertion. A null after appends behind the last
    // sibling, which BuildSolution relies on for its order.
    HTREEITEM Insert(HTREEITEM parentItem, const wchar_t* text, HTREEITEM after = nullptr)
    {
        std::wstring copy = text;
        TVINSERTSTRUCTW insert{};
        insert.hParent = parentItem;
        insert.hInsertAfter = after;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = copy.data();
        return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    }

    void SetParam(HTREEITEM item, LPARAM value)
    {
        TVITEMW record{};
        // The mask limits the write to lParam, so text and state stay as they were.
        record.mask = TVIF_PARAM;
        record.hItem = item;
        record.lParam = value;
        EXPECT_TRUE(SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&record)));
    }

    // A failed read gives a marker text, so a bad handle can be told from an item whose label is
    // empty.
    std::wstring Text(HTREEITEM item)
    {
        WCHAR buffer[64] = {};
        TVITEMW record{};
        record.mask = TVIF_TEXT;
        record.hItem = item;
        record.pszText = buffer;
        record.cchTextMax = 64;
        if (!SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&record)))
            return L"<bad item>";
        return buffer;
    }

    // The relation in which is a TVGN_ code. TVGN_ROOT and TVGN_CARET need no starting item, so
    // from may be null.
    HTREEITEM Next(WPARAM which, HTREEITEM from = nullptr)
    {
        return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, which, reinterpret_cast<LPARAM>(from)));
    }

    // The explorer's solution Demo: its item, App1 (bold) with the three
    // filters and two sources.
    void BuildSolution()
    {
        solution = Insert(TVI_ROOT, L"Solution 'Demo'");
        SetParam(solution, 1);
        project = Insert(TVI_ROOT, L"App1");
        TVITEMW bold{};
        bold.mask = TVIF_STATE;
        bold.hItem = project;
        bold.state = TVIS_BOLD;
        // Only the bold bit is named in the mask, so the other state bits are untouched.
        bold.stateMask = TVIS_BOLD;
        SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&bold));
        SetParam(project, 2);
        headers = Insert(project, L"Header Files");
        Insert(project, L"Resource files");
        sources = Insert(project, L"Source files");
        mainCpp = Insert(sources, L"main.cpp");
        SetParam(mainCpp, 3);
        testCpp = Insert(sources, L"test.cpp");
        SetParam(testCpp, 4);
    }

    // TVM_GETITEMRECT reads the item handle from the start of the same memory it fills with the
    // rectangle. textOnly picks the label alone; otherwise the whole row is given. The message
    // fails for an item that is not shown, so its parents must be expanded first.
    RECT ItemRect(HTREEITEM item, bool textOnly)
    {
        RECT rect{};
        std::memcpy(&rect, &item, sizeof item); // the item goes in, the rectangle comes out
        EXPECT_TRUE(SendMessageW(tree, TVM_GETITEMRECT, textOnly, reinterpret_cast<LPARAM>(&rect)));
        return rect;
    }

    // Null if the window is not backed by a QTreeWidget; callers use the result at once.
    QTreeWidget* Widget() { return dynamic_cast<QTreeWidget*>(platform::user::WindowWidget(tree)); }

    std::vector<UINT> Codes() { return NotifyCodes(tree); }

    HWND tree = nullptr;
    HTREEITEM solution = nullptr, project = nullptr, headers = nullptr, sources = nullptr, mainCpp = nullptr,
              testCpp = nullptr;
};

TEST_F(TreeTest, ExplorerTreeIsWalkedAsBuilt)
{
    BuildSolution();
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 7);
    struct Row {
        const char* name;
        WPARAM which;
        // The rows hold addresses of the fixture's handles, which BuildSolution has filled by now.
        // They point into this one test's fixture, so the table must not be static.
        HTREEITEM* from;
        HTREEITEM* expected;
    };
    HTREEITEM none = nullptr;
    const Row rows[] = {
        {"root", TVGN_ROOT, &none, &solution},
        {"solution's next is the project", TVGN_NEXT, &solution, &project},
        {"project's previous", TVGN_PREVIOUS, &project, &solution},
        {"no next after the project", TVGN_NEXT, &project, &none},
        {"first child of the project", TVGN_CHILD, &project, &headers},
        {"parent of a source", TVGN_PARENT, &mainCpp, &sources},
        {"a top-level item has no parent", TVGN_PARENT, &project, &none},
        {"nothing selected", TVGN_CARET, &none, &none},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Next(row.which, *row.from), *row.expected) << row.name;
    EXPECT_EQ(Text(Next(TVGN_NEXT, headers)), L"Resource files");
    EXPECT_EQ(Text(Next(TVGN_NEXT, mainCpp)), L"test.cpp");
    EXPECT_EQ(SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(project), TVIS_BOLD), TVIS_BOLD);
    EXPECT_EQ(SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(solution), TVIS_BOLD), 0);
    EXPECT_EQ(SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(project), TVIS_EXPANDED), 0)
        << "projects appear collapsed";
    TVITEMW record{};
    // The child count is asked for along with lParam; main.cpp is a leaf and must report 0.
    record.mask = TVIF_PARAM | TVIF_CHILDREN;
    record.hItem = mainCpp;
    ASSERT_TRUE(SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&record)));
    EXPECT_EQ(record.lParam, 3);
    EXPECT_EQ(record.cChildren, 0);
    // Top-level index 1 is App1 and 0 is the solution, so bold must have reached the right widget
    // item and no other.
    EXPECT_TRUE(Widget()->topLevelItem(1)->font(0).bold());
    EXPECT_FALSE(Widget()->topLevelItem(0)->font(0).bold());
}

TEST_F(TreeTest, InsertPlacesItemsWhereAsked)
{
    HTREEITEM b = Insert(TVI_ROOT, L"b");
    Insert(TVI_ROOT, L"d", TVI_LAST);
    Insert(TVI_ROOT, L"a", TVI_FIRST);
    // The order grows as b; b d; a b d; then the sorted insert puts c between b and d. Last, b2
    // goes directly behind the item b, giving a b b2 c d.
    Insert(TVI_ROOT, L"c", TVI_SORT);
    Insert(TVI_ROOT, L"b2", b);
    std::vector<std::wstring> order;
    for (HTREEITEM item = Next(TVGN_ROOT); item != nullptr; item = Next(TVGN_NEXT, item))
        order.push_back(Text(item));
    EXPECT_EQ(order, (std::vector<std::wstring>{L"a", L"b", L"b2", L"c", L"d"}));
}

TEST_F(TreeTest, BadHandlesDoNothing)
{
    BuildSolution();
    // An address the control never gave out. It must be recognised as unknown without being read
    // through, or the calls below could crash.
    const HTREEITEM madeUp = reinterpret_cast<HTREEITEM>(0x12345);
    EXPECT_EQ(Insert(madeUp, L"orphan"), nullptr);
    EXPECT_EQ(Text(madeUp), L"<bad item>");
    EXPECT_FALSE(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(madeUp)));
    EXPECT_FALSE(SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(madeUp)));
    EXPECT_FALSE(SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(madeUp)));
    EXPECT_EQ(SendMessageW(tree, TVM_GETITEMW, 0, 0), FALSE);
    // Deleting Source files takes main.cpp and test.cpp with it, so seven items become four. That
    // count also shows that the orphan was not added.
    EXPECT_TRUE(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(sources)));
    EXPECT_EQ(Text(mainCpp), L"<bad item>") << "children go with their parent";
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 4);
    // TVI_ROOT stands for the whole tree and empties it, and the handles kept in the fixture are
    // unknown from here on.
    EXPECT_TRUE(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)));
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(Next(TVGN_ROOT), nullptr);
    EXPECT_EQ(Text(project), L"<bad item>");
}

TEST_F(TreeTest, ProgramExpansionTellsNobodyAndSelectionAsksFirst)
{
    BuildSolution();
    heard.clear();
    EXPECT_TRUE(SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(project)));
    // TVIS_EXPANDEDONCE is set together with TVIS_EXPANDED by the first expansion, so both bits
    // are asked for at once.
    EXPECT_EQ(SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(project), TVIS_EXPANDED | TVIS_EXPANDEDONCE),
              TVIS_EXPANDED | TVIS_EXPANDEDONCE);
    EXPECT_TRUE(Codes().empty());
    EXPECT_TRUE(SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(mainCpp)));
    EXPECT_EQ(Codes(), (std::vector<UINT>{TVN_SELCHANGINGW, TVN_SELCHANGEDW}));
    EXPECT_EQ(Next(TVGN_CARET), mainCpp);
    // Only App1 was expanded by message. Selecting main.cpp had to open Source files as well, or
    // the selected item would be hidden.
    EXPECT_EQ(SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(sources), TVIS_EXPANDED), TVIS_EXPANDED)
        << "selecting shows the item";
    heard.clear();
    // Answering TRUE to TVN_SELCHANGINGW forbids the change. nullopt means that the test has no
    // answer of its own for a notification.
    onNotify = [](const NMHDR& header) -> std::optional<LRESULT> {
        if (header.code == TVN_SELCHANGINGW)
            return TRUE;
        return std::nullopt;
    };
    EXPECT_FALSE(SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(testCpp)));
    EXPECT_EQ(Next(TVGN_CARET), mainCpp) << "a refused change keeps the selection";
    // A refused change stops after the question, so TVN_SELCHANGEDW must not follow.
    EXPECT_EQ(Codes(), (std::vector<UINT>{TVN_SELCHANGINGW}));
}

TEST_F(TreeTest, SelectionNotificationCarriesBothItems)
{
    BuildSolution();
    // The first selection gives the next one an old item to report. It comes before inspect is
    // set, so only the second change is recorded.
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(solution));
    NMTREEVIEWW seen{};
    inspect = [&](const NMHDR& header) {
        if (header.code == TVN_SELCHANGEDW)
            seen = *reinterpret_cast<const NMTREEVIEWW*>(&header);
    };
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(project));
    // A change made by message is neither by mouse nor by keyboard, which is what TVC_UNKNOWN
    // says.
    EXPECT_EQ(seen.action, static_cast<UINT>(TVC_UNKNOWN));
    EXPECT_EQ(seen.itemOld.hItem, solution);
    EXPECT_EQ(seen.itemOld.lParam, 1);
    EXPECT_EQ(seen.itemNew.hItem, project);
    EXPECT_EQ(seen.itemNew.lParam, 2);
    // The new item's state must already include the selection, next to the bold bit set when it
    // was built.
    EXPECT_EQ(seen.itemNew.state & (TVIS_SELECTED | TVIS_BOLD), static_cast<UINT>(TVIS_SELECTED | TVIS_BOLD));
}

TEST_F(TreeTest, HitTestFindsItemsAndPlaces)
{
    BuildSolution();
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(project));
    PumpMessages();
    // Both rectangles are taken after the expansion and the pumped messages, so they describe the
    // final layout.
    const RECT label = ItemRect(project, true);
    const RECT row = ItemRect(project, false);
    EXPECT_EQ(row.bottom - row.top, 20) << "TVM_SETITEMHEIGHT";
    struct Row {
        const char* name;
        POINT pt;
        UINT flags;
        HTREEITEM item;
    };
    // With no images the button lies directly left of the label, so 8 to the left hits it. The
    // five shown rows end at y = 100, so y = 380 is empty space inside the control, which is 400
    // high. Negative coordinates lie outside the client area.
    const Row rows[] = {
        {"on the label", {label.left + 3, (label.top + label.bottom) / 2}, TVHT_ONITEMLABEL, project},
        {"right of the label", {label.right + 20, (label.top + label.bottom) / 2}, TVHT_ONITEMRIGHT, project},
        {"on the button", {label.left - 8, (label.top + label.bottom) / 2}, TVHT_ONITEMBUTTON, project},
        {"below every item", {20, 380}, TVHT_NOWHERE, nullptr},
        {"above the client", {20, -5}, TVHT_ABOVE, nullptr},
        {"left of the client", {-5, 30}, TVHT_TOLEFT, nullptr},
    };
    for (const Row& r : rows) {
        TVHITTESTINFO info{};
        info.pt = r.pt;
        const auto answer = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
        // The item is returned twice, in the structure and as the reply, and both must agree; for
        // a place without an item both are null.
        EXPECT_EQ(info.flags, r.flags) << r.name;
        EXPECT_EQ(info.hItem, r.item) << r.name;
        EXPECT_EQ(answer, r.item) << r.name;
    }
}

TEST_F(TreeTest, ColoursTheProgramSetsAreShownReadably)
{
    // The reply is the colour set before, and CLR_NONE says there was none. The cast cuts the
    // wider LRESULT down to 32 bits so the two values can be compared.
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(tree, TVM_SETBKCOLOR, 0, RGB(30, 30, 30))), CLR_NONE);
    QTreeWidget* widget = Widget();
    EXPECT_EQ(widget->palette().color(QPalette::Base), QColor(30, 30, 30));
    const QColor text = widget->palette().color(QPalette::Text);
    EXPECT_GT(text.lightness(), 160) << "the system's text colour would be black on the dark background";
    // A colour set by the program takes the place of the one chosen to suit the background.
    SendMessageW(tree, TVM_SETTEXTCOLOR, 0, RGB(200, 180, 0));
    EXPECT_EQ(widget->palette().color(QPalette::Text), QColor(200, 180, 0));
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(tree, TVM_GETBKCOLOR, 0, 0)), RGB(30, 30, 30));
    // CLR_DEFAULT drops the program's colours, after which the background must match the
    // application's own palette again.
    SendMessageW(tree, TVM_SETBKCOLOR, 0, CLR_DEFAULT);
    SendMessageW(tree, TVM_SETTEXTCOLOR, 0, CLR_DEFAULT);
    EXPECT_EQ(widget->palette().color(QPalette::Base), QPalette().color(QPalette::Base));
    // A mask of 0 in wParam means that all bits of lParam are taken, so the value reads back
    // unchanged.
    EXPECT_EQ(SendMessageW(tree, TVM_SETEXTENDEDSTYLE, 0, 0x74), S_OK);
    EXPECT_EQ(SendMessageW(tree, TVM_GETEXTENDEDSTYLE, 0, 0), 0x74);
}

// An item inserted disabled (TVITEMEXW with TVIF_STATEEX) reads back so and
// is drawn in a text colour between the tree's text and its background,
// also after the colours change.
TEST_F(TreeTest, DisabledItemsAreGreyed)
{
    BuildSolution();
    std::wstring text = L"Broken (unavailable)";
    TVINSERTSTRUCTW insert{};
    insert.hParent = TVI_ROOT;
    // uStateEx exists only in the extended record, and TVIF_STATEEX tells the control that the
    // longer form is valid. hInsertAfter stays null, so the item goes to the end.
    insert.itemex.mask = TVIF_TEXT | TVIF_STATEEX;
    insert.itemex.pszText = text.data();
    insert.itemex.uStateEx = TVIS_EX_DISABLED;
    auto broken = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    ASSERT_NE(broken, nullptr);

    auto stateEx = [&](HTREEITEM item) {
        TVITEMEXW record{};
        record.mask = TVIF_STATEEX;
        record.hItem = item;
        // The odd start value shows that the control really wrote the field: an untouched one
        // would match neither 0 nor TVIS_EX_DISABLED.
        record.uStateEx = 0xdead;
        EXPECT_TRUE(SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&record)));
        return record.uStateEx;
    };
    // Finds the widget item by its label among the top-level items only, which works because those
    // labels differ. An invalid colour means the item has none of its own and is drawn in the
    // tree's text colour.
    auto shown = [&](HTREEITEM item) {
        QTreeWidget* widget = Widget();
        QTreeWidgetItem* found = nullptr;
        for (int i = 0; i < widget->topLevelItemCount(); ++i)
            if (widget->topLevelItem(i)->text(0) == QString::fromStdWString(Text(item)))
                found = widget->topLevelItem(i);
        EXPECT_NE(found, nullptr);
        if (found == nullptr)
            return QColor();
        // No colour of its own: the tree's text colour.
        const QVariant own = found->data(0, Qt::ForegroundRole);
        return own.isValid() ? own.value<QBrush>().color() : QColor();
    };
    EXPECT_EQ(stateEx(broken), static_cast<UINT>(TVIS_EX_DISABLED));
    EXPECT_EQ(stateEx(project), 0u);

    static const struct {
        const char* name;
        COLORREF background;
    } rows[] = {{"light background", RGB(255, 255, 255)}, {"dark background", RGB(30, 30, 30)}};
    for (const auto& row : rows) {
        SendMessageW(tree, TVM_SETBKCOLOR, 0, row.background);
        // The palette is read anew after each background change, since the text colour may follow
        // it.
        const QPalette palette = Widget()->palette();
        const int textLightness = palette.color(QPalette::Text).lightness();
        const int baseLightness = palette.color(QPalette::Base).lightness();
        const int greyed = shown(broken).lightness();
        // On the dark background of lightness 30 the grey must be above 70, and on white, 255, it
        // must be below 215. It must also keep more than 40 away from the normal text colour.
        EXPECT_GT(std::abs(greyed - baseLightness), 40) << row.name << ": still readable";
        EXPECT_GT(std::abs(greyed - textLightness), 40) << row.name << ": plainly dimmer";
        EXPECT_FALSE(shown(project).isValid()) << row.name << ": other items keep the tree's colour";
    }

    TVITEMEXW enable{};
    enable.mask = TVIF_STATEEX;
    enable.hItem = broken;
    // With the mask naming only the extended state, 0 enables the item again, and its own colour
    // must go too.
    enable.uStateEx = 0;
    EXPECT_TRUE(SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&enable)));
    EXPECT_EQ(stateEx(broken), 0u);
    EXPECT_FALSE(shown(broken).isValid());
}

// With TVS_INFOTIP the tip over an item is the text the parent writes into
// TVN_GETINFOTIPW; no text, or no such style, shows no tip.
TEST_F(TreeTest, InfoTipsComeFromTheParent)
{
    BuildSolution();
    // Replaces the 2 from BuildSolution, so the parent's answer can be tied to this item alone.
    SetParam(project, 77);
    HTREEITEM askedFor = nullptr;
    LPARAM askedParam = 0;
    onNotify = [&](const NMHDR& header) -> std::optional<LRESULT> {
        if (header.code != TVN_GETINFOTIPW)
            return std::nullopt;
        // The parent answers by writing into the sender's buffer, while the callback is handed a
        // const header, so the const is cast away.
        auto& tip = const_cast<NMTVGETINFOTIPW&>(reinterpret_cast<const NMTVGETINFOTIPW&>(header));
        askedFor = tip.hItem;
        askedParam = tip.lParam;
        // The sentence takes 29 characters with its ending null, so a buffer of 32 is enough.
        if (tip.lParam == 77 && tip.cchTextMax >= 32)
            wcscpy(tip.pszText, L"The project file is damaged.");
        return 0;
    };
    QTreeWidget* widget = Widget();
    // Sends the tooltip event straight to the viewport and so skips the hover delay. Row 1 gives y
    // = 30, the middle of the second row. The tree is still collapsed, so row 0 is the solution
    // and row 1 is App1. An empty string means that no tip is showing.
    auto hover = [&](int row) {
        const QPoint at(20, row * 20 + 10);
        QHelpEvent help(QEvent::ToolTip, at, widget->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(widget->viewport(), &help);
        PumpMessages();
        return QToolTip::isVisible() ? QToolTip::text().toStdWString() : std::wstring();
    };
    EXPECT_EQ(hover(1), L"") << "without TVS_INFOTIP the parent is not asked";
    EXPECT_EQ(askedFor, nullptr);

    // The style is switched on in a living control, which must heed it from the next hover on. The
    // other style bits are read first and kept.
    SetWindowLongPtrW(tree, GWL_STYLE, GetWindowLongPtrW(tree, GWL_STYLE) | TVS_INFOTIP);
    EXPECT_EQ(hover(1), L"The project file is damaged.");
    EXPECT_EQ(askedFor, project);
    EXPECT_EQ(askedParam, 77);
    // The text returned here is ignored, because the project's tip may still be fading out.
    hover(0);
    EXPECT_EQ(askedFor, solution);
    // Qt lets a tip fade out: the shown one goes, and none comes instead.
    EXPECT_TRUE(vantrel::test::PumpUntil([] { return !QToolTip::isVisible(); }))
        << "the parent wrote nothing for the solution";
}

TEST_F(TreeTest, LabelEditingTheOwnerRefusesKeepsTheText)
{
    BuildSolution();
    struct Row {
        const char* name;
        LRESULT answer;
        bool cancel;
        const wchar_t* after;
    };
    // The rows share one tree and run in order. The first keeps App1, the second renames it, and
    // the third starts from Renamed, so its null text is what shows the cancel.
    static const Row rows[] = {
        {"refused by the owner", FALSE, false, L"App1"},
        {"accepted by the owner", TRUE, false, L"Renamed"},
        {"cancelled", TRUE, true, L"Renamed"},
    };
    for (const Row& row : rows) {
        heard.clear();
        // The start value tells a notification that never came from one that came with a null
        // text.
        std::wstring told = L"<none>";
        onNotify = [&](const NMHDR& header) -> std::optional<LRESULT> {
            if (header.code == TVN_ENDLABELEDITW) {
                const auto* info = reinterpret_cast<const NMTVDISPINFOW*>(&header);
                // A null pszText is how the control says that editing was cancelled.
                told = info->item.pszText != nullptr ? info->item.pszText : L"<null>";
                return row.answer;
            }
            return std::nullopt;
        };
        HWND edit = reinterpret_cast<HWND>(SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(project)));
        ASSERT_NE(edit, nullptr) << row.name;
        EXPECT_EQ(SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0), reinterpret_cast<LRESULT>(edit)) << row.name;
        SetWindowTextW(edit, L"Renamed");
        // wParam TRUE drops the edit and FALSE saves it. Either way the edit window must be gone
        // when the call returns.
        SendMessageW(tree, TVM_ENDEDITLABELNOW, row.cancel, 0);
        EXPECT_FALSE(IsWindow(edit)) << row.name;
        EXPECT_EQ(told, row.cancel ? L"<null>" : L"Renamed") << row.name;
        EXPECT_EQ(Text(project), row.after) << row.name;
        const std::vector<UINT> codes = Codes();
        EXPECT_NE(std::find(codes.begin(), codes.end(), TVN_BEGINLABELEDITW), codes.end()) << row.name;
        EXPECT_NE(std::find(codes.begin(), codes.end(), TVN_ENDLABELEDITW), codes.end()) << row.name;
    }
}

TEST_F(TreeTest, OwnerCanStopEditingBeforeItStarts)
{
    BuildSolution();
    onNotify = [](const NMHDR& header) -> std::optional<LRESULT> {
        // TRUE as the answer to TVN_BEGINLABELEDITW forbids the edit, so no edit window is
        // returned and none is on record afterwards.
        return header.code == TVN_BEGINLABELEDITW ? std::optional<LRESULT>(TRUE) : std::nullopt;
    };
    EXPECT_EQ(SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(project)), 0);
    EXPECT_EQ(SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0), 0);
}

TEST_F(TreeTest, TypedLabelEndsWithEnterAndEscapeCancels)
{
    BuildSolution();
    onNotify = [](const NMHDR& header) -> std::optional<LRESULT> {
        // The new text is kept only if the owner answers TRUE at the end, so without this the
        // typed label would be dropped.
        return header.code == TVN_ENDLABELEDITW ? std::optional<LRESULT>(TRUE) : std::nullopt;
    };
    HWND edit = reinterpret_cast<HWND>(SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(solution)));
    ASSERT_NE(edit, nullptr);
    PumpMessages();
    // The old label is selected when editing starts, so one key replaces all of it. No Shift is
    // held, hence the small x expected below.
    KeyStroke(edit, 'X');
    KeyStroke(edit, VK_RETURN);
    PumpMessages();
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(Text(solution), L"x");
    edit = reinterpret_cast<HWND>(SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(solution)));
    ASSERT_NE(edit, nullptr);
    PumpMessages();
    KeyStroke(edit, 'Y');
    // Owner approval is still in force here, so only Escape can keep the typed y out of the label.
    KeyStroke(edit, VK_ESCAPE);
    PumpMessages();
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(Text(solution), L"x");
}

TEST_F(TreeTest, KeysMoveTheSelectionAsTheUserExpects)
{
    BuildSolution();
    // Only the project is opened. Source files must stay closed for the row in which Right opens
    // it.
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(project));
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(solution));
    SetFocus(tree);
    PumpMessages();
    struct Row {
        const char* name;
        UINT key;
        const wchar_t* expected;
    };
    // Each row starts where the one before ended, so their order cannot change. Typing S on
    // Resource files searches onward and finds Source files before the solution's label, which
    // also begins with S. The first Right on Source files only opens it, and the second moves to
    // main.cpp.
    static const Row rows[] = {
        {"down to the project", VK_DOWN, L"App1"},
        {"right steps into the open project", VK_RIGHT, L"Header Files"},
        {"typing R finds Resource files", 'R', L"Resource files"},
        {"typing S finds Source files", 'S', L"Source files"},
        {"right opens the closed filter", VK_RIGHT, L"Source files"},
        {"right again steps into it", VK_RIGHT, L"main.cpp"},
        {"left goes to the parent", VK_LEFT, L"Source files"},
        {"home goes to the top", VK_HOME, L"Solution 'Demo'"},
        {"end goes to the last shown item", VK_END, L"test.cpp"},
        {"page up climbs to the top", VK_PRIOR, L"Solution 'Demo'"},
    };
    for (const Row& row : rows) {
        KeyStroke(tree, row.key);
        PumpMessages();
        EXPECT_EQ(Text(Next(TVGN_CARET)), row.expected) << row.name;
    }
    // Left went from main.cpp to its parent without closing it, which is also why End could reach
    // test.cpp.
    EXPECT_EQ(SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(sources), TVIS_EXPANDED), TVIS_EXPANDED);
}

} // namespace
