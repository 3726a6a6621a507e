// The "Scintilla" class: component messages pass through SendMessageW
// unchanged, text is UTF-8, and notifications reach the parent as WM_NOTIFY
// and WM_COMMAND the way the component sends them.
#include "platform/user/system_class.h"
#include "tests/support/window_test.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QFont>
#include <QFontInfo>
#include <QString>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using vantrel::test::KeyStroke;
using vantrel::test::PumpMessages;
using vantrel::test::PumpUntil;
using vantrel::test::Recorder;
using vantrel::test::WindowGuard;
using vantrel::test::WindowTest;

// Drives editor windows through SendMessageW as a Win32 program would, and checks the answers, the
// filled buffers and what the parent is told. The fixture puts a handler on the recording parent
// that copies WM_NOTIFY and WM_COMMAND into one list. A test sends its messages, pumps the queue
// where delivery may take a while, then filters the list by code. Where earlier traffic would
// disturb the result, the list is cleared right before the step under test.
constexpr UINT_PTR kId = 7;
// For a second editor under the same parent, so that the ids show which of the two spoke.
constexpr UINT_PTR kOtherId = 8;

// What the parent heard, copied while the notification record lived.
struct Heard {
    UINT message;
    HWND from;
    UINT_PTR id;
    UINT code;
    // From here on the fields are filled from WM_NOTIFY; a WM_COMMAND record leaves them 0.
    Sci_Position position;
    int ch;
    int modificationType;
    Sci_Position length;
    // The defaults let the WM_COMMAND branch leave out the point in its initializer.
    int x = 0;
    int y = 0;
};

class ScintillaTest : public WindowTest {
protected:
    void SetUp() override
    {
        heard.clear();
        Recorder::SetHandler([this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            // The handler is set before the parent exists, so messages sent during its creation
            // fall through here: top.hwnd is assigned only after Create returns.
            if (hwnd != top.hwnd)
                return std::nullopt;
            if (message == WM_NOTIFY) {
                // Every WM_NOTIFY is read as an SCNotification, which holds because the children
                // made here are all Scintilla windows. A child of another class, sending a shorter
                // record, would need a branch of its own.
                const auto* scn = reinterpret_cast<const SCNotification*>(lParam);
                heard.push_back({message, scn->nmhdr.hwndFrom, scn->nmhdr.idFrom, scn->nmhdr.code, scn->position,
                                 scn->ch, scn->modificationType, scn->length, scn->x, scn->y});
                EXPECT_EQ(wParam, scn->nmhdr.idFrom);
                return 0;
            }
            if (message == WM_COMMAND) {
                // The low word is the control id, the high word the code. SCEN_CHANGE (0x300) from
                // id 7 arrives as 0x03000007.
                heard.push_back({message, reinterpret_cast<HWND>(lParam), LOWORD(wParam), HIWORD(wParam), 0, 0, 0, 0});
                return 0;
            }
            return std::nullopt;
        });
        top.hwnd = Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 500, 400});
        sci = MakeScintilla(kId, 0);
        ASSERT_NE(sci, nullptr);
        // Lets the traffic of creation run out before the list is cleared, so each test starts
        // with an empty one.
        PumpMessages();
        heard.clear();
    }
    // The handler captures this fixture. Members are destroyed in reverse order, heard before top,
    // so a handler still set at that point could write into a dead vector.
    void TearDown() override { Recorder::SetHandler(nullptr); }

    HWND MakeScintilla(UINT_PTR id, int y)
    {
        // For a child window the menu parameter carries the control id. At a height of 150, an
        // editor placed at y = 200 doesn't overlap the one at 0.
        return CreateWindowExW(0, L"Scintilla", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, y, 400, 150,
                               top.hwnd, reinterpret_cast<HMENU>(id), nullptr, nullptr);
    }

    std::string Text(HWND hwnd)
    {
        const auto length = SendMessageW(hwnd, SCI_GETLENGTH, 0, 0);
        // One byte more than the document, for the closing 0. The copied count leaves that byte
        // out, and the resize below drops it.
        std::string text(static_cast<size_t>(length) + 1, '\0');
        const auto copied = SendMessageW(hwnd, SCI_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
        EXPECT_EQ(copied, length);
        text.resize(static_cast<size_t>(length));
        return text;
    }

    // Returns copies, so the result stays valid when later pumping makes the list grow.
    std::vector<Heard> Notifications(UINT code) const
    {
        std::vector<Heard> found;
        for (const Heard& h : heard) {
            if (h.message == WM_NOTIFY && h.code == code)
                found.push_back(h);
        }
        return found;
    }

    // Ignores the control id, so tests that care about it walk the list themselves.
    bool Commanded(HWND from, UINT code) const
    {
        for (const Heard& h : heard) {
            if (h.message == WM_COMMAND && h.from == from && h.code == code)
                return true;
        }
        return false;
    }

    WindowGuard top;
    HWND sci = nullptr;
    std::vector<Heard> heard;
};

TEST_F(ScintillaTest, TheDefaultCodePageIsUtf8)
{
    // Asked before anything sets a code page, so the answer is the default of the class.
    EXPECT_EQ(SendMessageW(sci, SCI_GETCODEPAGE, 0, 0), SC_CP_UTF8);
}

TEST_F(ScintillaTest, TextRoundTripsAsUtf8Bytes)
{
    // The third text is split before its "e" because a hex escape takes every hex digit that
    // follows, and the e would become part of \x9F.
    static const char* const texts[] = {
        "",
        "int main() { return 0; }",
        "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC",         // Grüße €
        "\xE6\x97\xA5\xE6\x9C\xAC\r\nsecond line\r\n", // two CJK letters, CR LF
        "emoji \xF0\x9F\x98\x80 end",                  // a letter beyond the BMP
    };
    for (size_t i = 0; i < std::size(texts); ++i) {
        SendMessageW(sci, SCI_SETTEXT, 0, reinterpret_cast<LPARAM>(texts[i]));
        // Lengths count bytes, not characters: the third row has 7 characters but 11 bytes, with
        // two each for ü and ß and three for the euro sign.
        EXPECT_EQ(SendMessageW(sci, SCI_GETLENGTH, 0, 0), static_cast<LRESULT>(std::strlen(texts[i]))) << "row " << i;
        EXPECT_EQ(SendMessageW(sci, SCI_GETTEXTLENGTH, 0, 0), static_cast<LRESULT>(std::strlen(texts[i])))
            << "row " << i;
        EXPECT_EQ(Text(sci), texts[i]) << "row " << i;
    }
}

TEST_F(ScintillaTest, StructuresPassThroughUnchanged)
{
    SendMessageW(sci, SCI_SETTEXT, 0, reinterpret_cast<LPARAM>("alpha beta gamma"));
    char buffer[16] = {};
    // The end is exclusive: 6 to 10 covers the four letters of "beta", and the closing 0 is not
    // counted in the answer.
    Sci_TextRange range{{6, 10}, buffer};
    EXPECT_EQ(SendMessageW(sci, SCI_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range)), 4);
    EXPECT_STREQ(buffer, "beta");

    // No flags are given, so case is ignored and "GAMMA" matches at 11. The found range comes back
    // through the caller's structure, which shows that the pointer passed through.
    Sci_TextToFind find{{0, 16}, "GAMMA", {}};
    EXPECT_EQ(SendMessageW(sci, SCI_FINDTEXT, 0, reinterpret_cast<LPARAM>(&find)), 11);
    EXPECT_EQ(find.chrgText.cpMin, 11);
    EXPECT_EQ(find.chrgText.cpMax, 16);
}

TEST_F(ScintillaTest, AnInsertionIsNotifiedToTheParent)
{
    SendMessageW(sci, SCI_SETTEXT, 0, reinterpret_cast<LPARAM>("abc"));
    bool insertion = false;
    for (const Heard& h : Notifications(SCN_MODIFIED)) {
        EXPECT_EQ(h.from, sci);
        EXPECT_EQ(h.id, kId);
        // The type is a set of bits, and one change may raise several notifications, so only those
        // with the insertion bit are checked for position and length.
        if (h.modificationType & SC_MOD_INSERTTEXT) {
            insertion = true;
            EXPECT_EQ(h.position, 0);
            EXPECT_EQ(h.length, 3);
        }
    }
    EXPECT_TRUE(insertion);
    EXPECT_TRUE(Commanded(sci, SCEN_CHANGE));
    for (const Heard& h : heard) {
        if (h.message == WM_COMMAND && h.code == SCEN_CHANGE) {
            EXPECT_EQ(h.id, kId);
        }
    }
}

TEST_F(ScintillaTest, LeavingAndReachingTheSavePointAreNotified)
{
    SendMessageW(sci, SCI_SETTEXT, 0, reinterpret_cast<LPARAM>("abc"));
    SendMessageW(sci, SCI_SETSAVEPOINT, 0, 0);
    EXPECT_EQ(SendMessageW(sci, SCI_GETMODIFY, 0, 0), 0);
    // Setting the text may itself leave and reach the save point; those notices must not count
    // below.
    heard.clear();

    SendMessageW(sci, SCI_ADDTEXT, 2, reinterpret_cast<LPARAM>("xy"));
    EXPECT_EQ(SendMessageW(sci, SCI_GETMODIFY, 0, 0), 1);
    const auto left = Notifications(SCN_SAVEPOINTLEFT);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].from, sci);
    EXPECT_EQ(left[0].id, kId);

    // The two letters went in with one call, so a single undo returns to the saved state.
    SendMessageW(sci, SCI_UNDO, 0, 0);
    EXPECT_EQ(Notifications(SCN_SAVEPOINTREACHED).size(), 1u);
    EXPECT_EQ(SendMessageW(sci, SCI_GETMODIFY, 0, 0), 0);
}

TEST_F(ScintillaTest, FocusChangesReachTheParentAsCommands)
{
    HWND other = MakeScintilla(kOtherId, 200);
    ASSERT_NE(other, nullptr);
    PumpMessages();
    heard.clear();

    SetFocus(sci);
    PumpMessages();
    EXPECT_EQ(GetFocus(), sci);
    EXPECT_TRUE(Commanded(sci, SCEN_SETFOCUS));
    // The focus is told twice, as a command and as a notification; the latter is given time to
    // arrive.
    EXPECT_TRUE(PumpUntil([&] { return !Notifications(SCN_FOCUSIN).empty(); }));

    heard.clear();
    SetFocus(other);
    PumpMessages();
    EXPECT_TRUE(Commanded(sci, SCEN_KILLFOCUS));
    EXPECT_TRUE(Commanded(other, SCEN_SETFOCUS));
    for (const Heard& h : heard) {
        // The command alone doesn't prove the id, so the sender's own id is checked here.
        if (h.message == WM_COMMAND && h.from == other) {
            EXPECT_EQ(h.id, kOtherId);
        }
    }
}

TEST_F(ScintillaTest, TypedCharactersAreNotified)
{
    SetFocus(sci);
    PumpMessages();
    // The stroke is given to the top window and ends up in the editor because that has the focus.
    // Without Shift the Q key types a small q.
    KeyStroke(top.hwnd, 'Q');
    EXPECT_TRUE(PumpUntil([&] { return !Notifications(SCN_CHARADDED).empty(); }));
    const auto added = Notifications(SCN_CHARADDED);
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(added[0].ch, 'q');
    EXPECT_EQ(added[0].from, sci);
    EXPECT_EQ(Text(sci), "q");
}

// Hover tips hang on these: where the mouse rests, and that it moved on.
TEST_F(ScintillaTest, TheMouseRestingAndMovingOnAreNotified)
{
    const char text[] = "resting here";
    SendMessageW(sci, SCI_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    // A rest of 20 milliseconds is enough, which keeps the test short.
    SendMessageW(sci, SCI_SETMOUSEDWELLTIME, 20, 0);
    // Position 9 is the first e of "here". Its point is the left edge of the letter at the top of
    // the line, so the offsets of 2 and 4 move the pointer inside the letter.
    const int x = static_cast<int>(SendMessageW(sci, SCI_POINTXFROMPOSITION, 0, 9));
    const int y = static_cast<int>(SendMessageW(sci, SCI_POINTYFROMPOSITION, 0, 9)) + 4;
    PumpMessages();
    heard.clear();
    vantrel::test::MouseMove(sci, x + 2, y);
    ASSERT_TRUE(PumpUntil([&] { return !Notifications(SCN_DWELLSTART).empty(); }));
    const Heard start = Notifications(SCN_DWELLSTART)[0];
    EXPECT_EQ(start.from, sci);
    EXPECT_EQ(start.position, 9);
    // The point in the text area's own pixels, a frame's width off the
    // window's.
    EXPECT_NEAR(start.x, x + 2, 2);
    EXPECT_NEAR(start.y, y, 2);
    // Far enough from the resting point to end the dwell.
    vantrel::test::MouseMove(sci, x + 60, y + 40);
    EXPECT_TRUE(PumpUntil([&] { return !Notifications(SCN_DWELLEND).empty(); }));
}

TEST_F(ScintillaTest, MessagesFromAnotherThreadAreCarriedOut)
{
    std::atomic<bool> finished{false};
    LRESULT lengthSeen = -1;
    std::thread writer([&] {
        static const char text[] = "from a worker \xC3\xA9\r\n";
        SendMessageW(sci, SCI_APPENDTEXT, std::strlen(text), reinterpret_cast<LPARAM>(text));
        lengthSeen = SendMessageW(sci, SCI_GETLENGTH, 0, 0);
        finished = true;
    });
    // The editor belongs to this thread, and SendMessageW in the worker waits until this thread
    // handles the message. Joining without pumping first would leave both waiting for each other.
    const bool done = PumpUntil([&] { return finished.load(); });
    // Joined before the assertion, since a failed ASSERT returns at once and destroying a thread
    // that is still joinable ends the program. After the join lengthSeen can be read without a
    // lock.
    writer.join();
    ASSERT_TRUE(done);
    // 14 bytes up to and including the last space, 2 for é and 2 for CR LF.
    EXPECT_EQ(lengthSeen, 18);
    EXPECT_EQ(Text(sci), "from a worker \xC3\xA9\r\n");
}

std::string StyleFont(HWND sci, int style)
{
    char face[128] = {};
    SendMessageW(sci, SCI_STYLEGETFONT, static_cast<WPARAM>(style), reinterpret_cast<LPARAM>(face));
    return face;
}

// The face GDI draws with for a face name.
std::string GdiFace(const wchar_t* name)
{
    HFONT font = CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, name);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t face[128] = {};
    // Reports the face that was really selected, which differs from the requested name when that
    // one is not installed.
    GetTextFaceW(dc, 128, face);
    // The font has to leave the device context before it can be deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    std::string narrow;
    // Narrowing unit by unit is right only for ASCII names, which the faces used here are expected
    // to have.
    for (const wchar_t* c = face; *c != 0; ++c)
        narrow.push_back(static_cast<char>(*c));
    return narrow;
}

// Fonts are named as on Windows; the class maps a face this machine lacks
// the way GDI does, to a fixed-pitch face for code.
TEST_F(ScintillaTest, WindowsFaceNamesAreMappedToInstalledFaces)
{
    static const wchar_t* const faces[] = {L"Consolas", L"Courier New", L"Lucida Console"};
    for (const wchar_t* face : faces) {
        std::string name;
        for (const wchar_t* c = face; *c != 0; ++c)
            name.push_back(static_cast<char>(*c));
        SendMessageW(sci, SCI_STYLESETFONT, 0, reinterpret_cast<LPARAM>(name.c_str()));
        const std::string mapped = StyleFont(sci, 0);
        EXPECT_EQ(mapped, GdiFace(face)) << name;
        // QFontInfo tells which font Qt really picks. If its family equals the mapped name, no
        // second substitution took place.
        const QFontInfo info(QFont(QString::fromStdString(mapped)));
        EXPECT_TRUE(info.fixedPitch()) << name << " became " << mapped;
        EXPECT_EQ(info.family().toStdString(), mapped) << name << ": the face is installed";
    }
    // An installed face is kept as it is.
    SendMessageW(sci, SCI_STYLESETFONT, 1, reinterpret_cast<LPARAM>("DejaVu Sans Mono"));
    // Uses style 1, so the answer can't be left over from the loop, which writes style 0.
    EXPECT_EQ(StyleFont(sci, 1), "DejaVu Sans Mono");
}

// The component's own accessible interface counts characters from the start
// of the document at every caret move; with no assistive tool listening the
// editor answers as a plain editable widget instead.
TEST_F(ScintillaTest, WithoutAnAssistiveToolTheEditorIsAPlainWidget)
{
    // A precondition: with an assistive tool listening, the plain answer below is not what to
    // expect.
    ASSERT_FALSE(QAccessible::isActive());
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(platform::user::WindowWidget(sci));
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::EditableText);
    EXPECT_EQ(iface->textInterface(), nullptr);
}

// Pictures come as RGBA bytes of the size set before, as on Windows.
TEST_F(ScintillaTest, AMarkerPictureIsTakenAsRgbaBytes)
{
    // 4 wide, 3 high, 4 bytes a pixel: 48 bytes. The define message carries only the pointer, so
    // width and height must be set before it.
    std::vector<unsigned char> pixels(4 * 3 * 4, 0xFF);
    SendMessageW(sci, SCI_RGBAIMAGESETWIDTH, 4, 0);
    SendMessageW(sci, SCI_RGBAIMAGESETHEIGHT, 3, 0);
    SendMessageW(sci, SCI_MARKERDEFINERGBAIMAGE, 10, reinterpret_cast<LPARAM>(pixels.data()));
    EXPECT_EQ(SendMessageW(sci, SCI_MARKERSYMBOLDEFINED, 10, 0), SC_MARK_RGBAIMAGE);
    // Marker 11 was not touched and keeps the default circle, so the picture went to marker 10
    // alone.
    EXPECT_EQ(SendMessageW(sci, SCI_MARKERSYMBOLDEFINED, 11, 0), SC_MARK_CIRCLE);
}

// A pointer resting over the text is reported with the position under it and
// the point, and so is its leaving (the hover texts of the editor).
TEST_F(ScintillaTest, APointerRestingOverTheTextIsNotified)
{
    SendMessageW(sci, SCI_SETTEXT, 0, reinterpret_cast<LPARAM>("alpha beta gamma"));
    SendMessageW(sci, SCI_SETMOUSEDWELLTIME, 20, 0);
    // Position 7 is the e of "beta".
    const int x = static_cast<int>(SendMessageW(sci, SCI_POINTXFROMPOSITION, 0, 7));
    const int y = static_cast<int>(SendMessageW(sci, SCI_POINTYFROMPOSITION, 0, 7)) + 4;
    auto* area = qobject_cast<QAbstractScrollArea*>(platform::user::WindowWidget(sci));
    ASSERT_NE(area, nullptr);
    const QPointF point(x + 1, y);
    QMouseEvent move(QEvent::MouseMove, point, area->viewport()->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // The event goes straight to the viewport, in the viewport's own coordinates, so the reported
    // point can be compared exactly and not within a tolerance.
    QCoreApplication::sendEvent(area->viewport(), &move);
    ASSERT_TRUE(PumpUntil([&] { return !Notifications(SCN_DWELLSTART).empty(); }));
    const Heard start = Notifications(SCN_DWELLSTART)[0];
    EXPECT_EQ(start.from, sci);
    EXPECT_EQ(start.position, 7);
    EXPECT_EQ(start.x, x + 1);
    EXPECT_EQ(start.y, y);

    // Typing ends the rest.
    SetFocus(sci);
    KeyStroke(top.hwnd, 'Q');
    EXPECT_TRUE(PumpUntil([&] { return !Notifications(SCN_DWELLEND).empty(); }));
}

TEST_F(ScintillaTest, MessagesAfterDestructionAnswerZero)
{
    HWND gone = MakeScintilla(kOtherId, 200);
    ASSERT_NE(gone, nullptr);
    DestroyWindow(gone);
    // The variable still holds the old handle; a message to it has to be answered without reaching
    // the destroyed editor.
    EXPECT_EQ(SendMessageW(gone, SCI_GETLENGTH, 0, 0), 0);
}

} // namespace
