/*
 * Gives control tests a parent window that keeps what its children report. SetUp installs a
 * message handler and then creates the parent; controls made by MakeControl send it WM_COMMAND and
 * WM_NOTIFY, which land in heard in order of arrival. Commands and NotifyCodes filter that list
 * for a test's checks. The handler refers to the fixture, so TearDown must remove it.
 */
#include "tests/platform/comctl/control_test.h"

#include "platform/user/system_class.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace vantrel::test {

// Sends the click to the top-level window and lets Qt find the child below it, as with real input.
// That window has a handle only once it was created natively, hence the check and the test failure
// instead of a crash.
void MouseDoubleClick(HWND hwnd, int x, int y)
{
    QWidget* widget = platform::user::WindowWidget(hwnd);
    if (widget == nullptr || widget->window()->windowHandle() == nullptr) {
        ADD_FAILURE() << "window " << hwnd << " has no shown widget";
        return;
    }
    // For a widget at (10, 10) in its window, the point (5, 5) becomes (15, 15).
    const QPoint at = widget->mapTo(widget->window(), QPoint(x, y));
    QTest::mouseDClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

void ControlTest::SetUp()
{
    heard.clear();
    // Messages sent while the parent is still being created are passed over, because parent.hwnd
    // is set only when Create returns.
    Recorder::SetHandler([this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (hwnd != parent.hwnd)
            return std::nullopt;
        if (message == WM_COMMAND) {
            heard.push_back({message, reinterpret_cast<HWND>(lParam), LOWORD(wParam), HIWORD(wParam)});
            return 0;
        }
        if (message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            heard.push_back({message, header->hwndFrom, header->idFrom, header->code});
            EXPECT_EQ(wParam, header->idFrom);
            if (inspect)
                inspect(*header);
            // Runs after the record is stored and inspected, so a refused notification is still
            // heard. An empty answer falls through to 0.
            if (onNotify) {
                if (std::optional<LRESULT> answer = onNotify(*header))
                    return *answer;
            }
            return 0;
        }
        // The colour messages from edit to static are consecutive numbers, so this range also
        // takes in list boxes, buttons, dialogs and scroll bars.
        if (answerColors && message >= WM_CTLCOLOREDIT && message <= WM_CTLCOLORSTATIC) {
            SetTextColor(reinterpret_cast<HDC>(wParam), textColor);
            SetBkColor(reinterpret_cast<HDC>(wParam), backColor);
            return reinterpret_cast<LRESULT>(backBrush);
        }
        return std::nullopt;
    });
    parent.hwnd = Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 640, 480});
    ASSERT_NE(parent.hwnd, nullptr);
    PumpMessages();
}

void ControlTest::TearDown()
{
    // A test may have destroyed the parent already. The handler stays until after this, so
    // messages sent during destruction still reach it.
    if (parent.hwnd != nullptr && IsWindow(parent.hwnd))
        DestroyWindow(parent.hwnd);
    parent.hwnd = nullptr;
    Recorder::SetHandler(nullptr);
    // The fixture owns the brush a test puts here; it goes last, when no window can ask for it.
    if (backBrush != nullptr)
        DeleteObject(backBrush);
}

// The rectangle holds edges, not a size: the default {10, 10, 210, 40} makes a control of 200 by
// 30. For a child window the menu argument carries the id.
HWND ControlTest::MakeControl(const wchar_t* className, const wchar_t* text, DWORD style, UINT_PTR id, RECT rect)
{
    return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, parent.hwnd, reinterpret_cast<HMENU>(id),
                           nullptr, nullptr);
}

std::vector<Heard> ControlTest::Commands() const
{
    std::vector<Heard> commands;
    for (const Heard& h : heard) {
        if (h.message == WM_COMMAND)
            commands.push_back(h);
    }
    return commands;
}

// Keeps one sender's codes, since several controls may share the parent.
std::vector<UINT> ControlTest::NotifyCodes(HWND from) const
{
    std::vector<UINT> codes;
    for (const Heard& h : heard) {
        if (h.message == WM_NOTIFY && h.from == from)
            codes.push_back(h.code);
    }
    return codes;
}

} // namespace vantrel::test
