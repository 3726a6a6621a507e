// Accelerator tables from RT_ACCELERATOR resources and ACCEL arrays.
#include "tests/support/window_test.h"

#include "resource_blob.h"

namespace {

using vantrel::test::Blob;
using vantrel::test::Recorder;
using vantrel::test::WindowGuard;
using vantrel::test::WindowTest;

class AcceleratorTest : public WindowTest {};

TEST_F(AcceleratorTest, ResourceEntriesAreEightBytesUntilTheLastOne)
{
    Blob blob;
    // Each entry is four words: flags, key, command and padding.
    blob.Word(FVIRTKEY | FCONTROL).Word('S').Word(100).Word(0);
    blob.Word(FVIRTKEY | FSHIFT | FALT).Word(VK_F7).Word(101).Word(0);
    // The 0x80 bit marks the last entry and is not part of its flags, so fVirt reads back as 0
    // below.
    blob.Word(0x80).Word('a').Word(102).Word(0); // a character entry, the last
    blob.Word(FVIRTKEY).Word(VK_F1).Word(999).Word(0); // after the end: ignored
    vantrel::test::AddResource(9 /* RT_ACCELERATOR */, 109, blob);
    HACCEL table = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(109));
    ASSERT_NE(table, nullptr);
    ACCEL entries[8] = {};
    // With no buffer the call only returns the number of entries, here 3 of the 4 written.
    ASSERT_EQ(CopyAcceleratorTableW(table, nullptr, 0), 3);
    ASSERT_EQ(CopyAcceleratorTableW(table, entries, 8), 3);
    EXPECT_EQ(entries[0].fVirt, FVIRTKEY | FCONTROL);
    EXPECT_EQ(entries[0].key, 'S');
    EXPECT_EQ(entries[0].cmd, 100);
    EXPECT_EQ(entries[1].fVirt, FVIRTKEY | FSHIFT | FALT);
    EXPECT_EQ(entries[2].fVirt, 0);
    EXPECT_EQ(entries[2].cmd, 102);
    EXPECT_TRUE(DestroyAcceleratorTable(table));
    // No table was added under 110, so loading it gives null.
    EXPECT_EQ(LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(110)), nullptr);
}

TEST_F(AcceleratorTest, CharacterEntriesMatchCharacterMessages)
{
    WindowGuard window(Recorder::Create());
    // Without FVIRTKEY the key is a character code, so the entry matches WM_CHAR with 'q' and not
    // the key press of Q.
    ACCEL entries[] = {{0, 'q', 300}};
    HACCEL table = CreateAcceleratorTableW(entries, 1);
    MSG msg{};
    msg.hwnd = window.hwnd;
    msg.message = WM_CHAR;
    msg.wParam = 'q';
    // Clears earlier messages, so the last one logged is the command the translation sent.
    Recorder::Clear();
    EXPECT_EQ(TranslateAcceleratorW(window.hwnd, table, &msg), 1);
    ASSERT_FALSE(Recorder::Log().empty());
    // The high word 1 says that the command came from an accelerator; the low word is the entry's
    // command.
    EXPECT_EQ(Recorder::Log().back().wParam, MAKEWPARAM(300, 1));
    msg.message = WM_KEYDOWN;
    msg.wParam = 'Q';
    EXPECT_EQ(TranslateAcceleratorW(window.hwnd, table, &msg), 0);
    msg.message = WM_MOUSEMOVE;
    EXPECT_EQ(TranslateAcceleratorW(window.hwnd, table, &msg), 0);
    EXPECT_EQ(TranslateAcceleratorW(window.hwnd, nullptr, &msg), 0);
    DestroyAcceleratorTable(table);
    // A table without entries is not created.
    EXPECT_EQ(CreateAcceleratorTableW(entries, 0), nullptr);
}

} // namespace
