// The second settings file: the recent lists, the window's place, the
// choices and the last solution, as text that survives hand edits; the
// recent lists' order and limit; the start page's Recent list in its
// address.
#include "shell/SessionSettings.h"
#include "shell/StartPageRecent.h"

#include "tests/files/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <cwchar>
#include <string>
#include <vector>

using quarn::core::QString;
using vantrel::RecentList;
using vantrel::SessionSettings;

namespace {

namespace fs = std::filesystem;

// Copies the entries in list order into standard strings, so that a whole list can be compared in
// one check and its order counts.
std::vector<std::wstring> Paths(const RecentList& list)
{
    std::vector<std::wstring> paths;
    for (int i = 0; i < list.GetCount(); ++i)
        paths.emplace_back(static_cast<const wchar_t*>(list.At(i)));
    return paths;
}

TEST(RecentList, TheNewestComesFirstAndTenAreKept)
{
    RecentList list;
    // Adding a path again moves it to the front instead of listing it twice, and an empty path is
    // ignored: /a, /b, /a and "" leave /a, /b.
    list.Add(L"/a");
    list.Add(L"/b");
    list.Add(L"/a");
    list.Add(L"");
    EXPECT_EQ(Paths(list), (std::vector<std::wstring>{L"/a", L"/b"}));
    // Twelve more paths push out the oldest: /f11 down to /f2 remain, while /f1, /f0, /a and /b
    // are gone.
    for (int i = 0; i < 12; ++i)
        list.Add((L"/f" + std::to_wstring(i)).c_str());
    ASSERT_EQ(list.GetCount(), RecentList::kMaxEntries);
    EXPECT_EQ(Paths(list).front(), L"/f11");
    EXPECT_EQ(Paths(list).back(), L"/f2");
    list.Remove(L"/f5");
    EXPECT_EQ(list.GetCount(), 9);

    // Append puts entries at the end and passes over a path already there, so /x keeps its first
    // place; Add would have moved it to the front.
    RecentList stored;
    stored.Append(L"/x");
    stored.Append(L"/y");
    stored.Append(L"/x");
    EXPECT_EQ(Paths(stored), (std::vector<std::wstring>{L"/x", L"/y"}));
}

TEST(SessionSettings, EveryValueComesBackFromTheFile)
{
    testing_files::TempFolder folder;
    // The session file's path is derived from this one: same folder, but the name vtr.session.
    const fs::path settings = folder.Path() / "vtr.sconf";
    std::ofstream(settings, std::ios::binary) << "settings bytes";

    SessionSettings written;
    // Load fails as there is no session file, yet it must still set path: Save takes no argument
    // and needs to know where to write.
    EXPECT_FALSE(written.Load(settings.wstring().c_str())) << "no file yet";
    EXPECT_EQ(std::wstring(written.path), (folder.Path() / "vtr.session").wstring());
    written.hasWindow = true;
    // Negative on purpose: the sign has to survive being written as text.
    written.left = -20;
    written.top = 30;
    written.width = 900;
    written.height = 600;
    written.maximized = true;
    written.configuration = L"Release";
    written.platform = L"arm64";
    written.solution = L"/home/me/D\u00e9mo/Demo.xsln";
    written.recentSolutions.Add(L"/home/me/old.xsln");
    // Added last, so it is the newest and has to come back first.
    written.recentSolutions.Add(L"/home/me/D\u00e9mo/Demo.xsln");
    written.recentFiles.Add(L"/home/me/a b.cpp");
    written.recentFiles.Add(L"/bad\npath.cpp");
    ASSERT_TRUE(written.Save());
    std::ifstream kept(settings, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), "settings bytes")
        << "the first settings file keeps its bytes";

    // A second, fresh object, so the values checked below can only come from the file.
    SessionSettings read;
    ASSERT_TRUE(read.Load(settings.wstring().c_str()));
    EXPECT_TRUE(read.hasWindow);
    EXPECT_EQ(read.left, -20);
    EXPECT_EQ(read.top, 30);
    EXPECT_EQ(read.width, 900);
    EXPECT_EQ(read.height, 600);
    EXPECT_TRUE(read.maximized);
    EXPECT_EQ(std::wstring(read.configuration), L"Release");
    EXPECT_EQ(std::wstring(read.platform), L"arm64");
    EXPECT_EQ(std::wstring(read.solution), L"/home/me/D\u00e9mo/Demo.xsln");
    // The order is the same as before saving. Reading the entries back with Add would turn the
    // list round.
    EXPECT_EQ(Paths(read.recentSolutions), (std::vector<std::wstring>{L"/home/me/D\u00e9mo/Demo.xsln", L"/home/me/old.xsln"}));
    // A path that would break its line is not written.
    EXPECT_EQ(Paths(read.recentFiles), (std::vector<std::wstring>{L"/home/me/a b.cpp"}));
}

// Hand edits and damage cost at most the lines they touch.
TEST(SessionSettings, DamagedLinesArePassedOver)
{
    // Each row gives the text and what must be left after reading it. The first line has to name
    // format 1, or nothing below it is read. A window line counts as a whole or not at all: one
    // bad number, a missing one or a last value other than 0 and 1 leaves hasWindow false, while
    // the lines after it are still read, as with "wide" and the platform arm.
    static const struct {
        const char* name;
        const wchar_t* text;
        bool window;
        const wchar_t* platform;
        int recentFiles;
    } rows[] = {
        {"all good", L"vantrel-session 1\nwindow 1 2 800 600 0\nplatform arm\nrecent-file /a\n", true, L"arm", 1},
        {"Windows line ends", L"vantrel-session 1\r\nwindow 1 2 800 600 0\r\nplatform arm\r\nrecent-file /a\r\n", true,
         L"arm", 1},
        {"another program's file", L"something else\nplatform arm\nrecent-file /a\n", false, L"", 0},
        {"a later format", L"vantrel-session 2\nplatform arm\n", false, L"", 0},
        {"letters in the window", L"vantrel-session 1\nwindow 1 2 wide 600 0\nplatform arm\n", false, L"arm", 0},
        {"a window of no size", L"vantrel-session 1\nwindow 1 2 0 600 0\n", false, L"", 0},
        {"a window too few numbers", L"vantrel-session 1\nwindow 1 2 800\n", false, L"", 0},
        {"a window of absurd size", L"vantrel-session 1\nwindow 1 2 99999999 600 0\n", false, L"", 0},
        {"maximized neither 0 nor 1", L"vantrel-session 1\nwindow 1 2 800 600 7\n", false, L"", 0},
        {"unknown keys and empty values", L"vantrel-session 1\ncolour red\nplatform\n\nrecent-file /a\n", false, L"",
         1},
        {"no line end at the end", L"vantrel-session 1\nrecent-file /a", false, L"", 1},
        {"empty", L"", false, L"", 0},
    };
    for (const auto& row : rows) {
        // New for each row, so a line that is passed over shows as the default: no window, an
        // empty platform, no files.
        SessionSettings session;
        session.FromText(row.text);
        EXPECT_EQ(session.hasWindow, row.window) << row.name;
        EXPECT_EQ(std::wstring(session.platform), row.platform) << row.name;
        EXPECT_EQ(session.recentFiles.GetCount(), row.recentFiles) << row.name;
    }
}

TEST(StartPageRecent, TheAddressCarriesThePathsEncoded)
{
    // Without entries there is no fragment at all, not even the #.
    RecentList none;
    EXPECT_EQ(std::wstring(vantrel::RecentFragment(none)), L"");
    RecentList list;
    // The & separates the paths and the # starts the fragment, so both are encoded inside a path
    // (%26, %23), as are the space (%20) and the % itself (%25). The slashes stay. The accented
    // letter becomes its two UTF-8 bytes, %C3%A9.
    list.Add(L"/home/me/a&b #1%.xsln");
    list.Add(L"/home/me/D\u00e9mo/Demo.xsln");
    EXPECT_EQ(std::wstring(vantrel::RecentFragment(list)),
              L"#/home/me/D%C3%A9mo/Demo.xsln&/home/me/a%26b%20%231%25.xsln");

    // The index is a single digit, 0 to 9, which covers the ten entries a list can hold. Other
    // forms give -1: two digits, no digit, a small r, or text after the bracket.
    static const struct {
        const wchar_t* link;
        int index;
    } links[] = {
        {L"Recent(0)", 0}, {L"Recent(9)", 9},  {L"Recent(10)", -1}, {L"Recent()", -1},
        {L"Recent", -1},   {L"recent(1)", -1}, {L"Recent(1)x", -1}, {L"Recent(a)", -1},
    };
    // Narrows the link character by character for the message, which is enough since the links are
    // plain ASCII.
    for (const auto& row : links)
        EXPECT_EQ(vantrel::RecentLinkIndex(row.link), row.index) << std::string(row.link, row.link + wcslen(row.link));
}

} // namespace
