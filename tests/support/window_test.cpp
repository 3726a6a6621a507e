// The window test support: the window system, pumping, Qt input and the
// recording window class.
#include "tests/support/window_test.h"

#include "platform/user/system_class.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <mutex>

namespace vantrel::test {

namespace {

// One log for the windows of the recording class, made on first use, so messages of several
// windows stay in the order they arrived.
std::vector<Recorded>& SharedLog()
{
    static std::vector<Recorded> log;
    return log;
}

// Empty until SetHandler is called; RecorderProc then leaves the answers to DefWindowProcW.
Recorder::Handler& SharedHandler()
{
    static Recorder::Handler handler;
    return handler;
}

// Logs first and answers second, so a message stands in the log before those its handler causes. A
// handler that returns no value passes the message on to DefWindowProcW.
LRESULT CALLBACK RecorderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LPVOID param = nullptr;
    // The creation parameter is copied out now, because the CREATESTRUCTW that lParam points to is
    // valid only during the message. The lParam kept in the log must not be followed later.
    if ((message == WM_NCCREATE || message == WM_CREATE) && lParam != 0)
        param = reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams;
    SharedLog().push_back(Recorded{hwnd, message, wParam, lParam, param});
    if (SharedHandler()) {
        if (std::optional<LRESULT> answer = SharedHandler()(hwnd, message, wParam, lParam))
            return *answer;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

struct QtKey {
    UINT virtualKey;
    int key;
};

// Only keys whose Qt code can't be calculated; KeyFor handles letters, digits and function keys
// before it looks here.
const QtKey qtKeys[] = {
    {VK_ESCAPE, Qt::Key_Escape}, {VK_TAB, Qt::Key_Tab},       {VK_BACK, Qt::Key_Backspace},
    {VK_RETURN, Qt::Key_Return}, {VK_INSERT, Qt::Key_Insert}, {VK_DELETE, Qt::Key_Delete},
    {VK_HOME, Qt::Key_Home},     {VK_END, Qt::Key_End},       {VK_LEFT, Qt::Key_Left},
    {VK_UP, Qt::Key_Up},         {VK_RIGHT, Qt::Key_Right},   {VK_DOWN, Qt::Key_Down},
    {VK_PRIOR, Qt::Key_PageUp},  {VK_NEXT, Qt::Key_PageDown}, {VK_SHIFT, Qt::Key_Shift},
    {VK_CONTROL, Qt::Key_Control}, {VK_MENU, Qt::Key_Alt},    {VK_SPACE, Qt::Key_Space},
    {VK_OEM_PERIOD, Qt::Key_Period}, {VK_OEM_COMMA, Qt::Key_Comma}, {VK_OEM_MINUS, Qt::Key_Minus},
    {VK_PAUSE, Qt::Key_Pause},     {VK_OEM_2, Qt::Key_Slash},
};

Qt::Key KeyFor(UINT virtualKey)
{
    // Windows and Qt both use the ASCII code of the digit or capital letter for these keys, so the
    // number is taken over as it is.
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return static_cast<Qt::Key>(virtualKey);
    // Both sides number the function keys without gaps: VK_F5 is 4 past VK_F1 and gives Key_F5.
    if (virtualKey >= VK_F1 && virtualKey <= VK_F24)
        return static_cast<Qt::Key>(Qt::Key_F1 + (virtualKey - VK_F1));
    for (const QtKey& entry : qtKeys) {
        if (entry.virtualKey == virtualKey)
            return static_cast<Qt::Key>(entry.key);
    }
    // A key without an entry fails the test instead of being sent as some other key; a new key
    // needs a row in qtKeys.
    ADD_FAILURE() << "no Qt key for virtual key " << virtualKey;
    return Qt::Key_unknown;
}

Qt::KeyboardModifiers ModifiersFor(UINT modifiers)
{
    Qt::KeyboardModifiers result;
    if (modifiers & MK_SHIFT)
        result |= Qt::ShiftModifier;
    if (modifiers & MK_CONTROL)
        result |= Qt::ControlModifier;
    if (modifiers & kAlt)
        result |= Qt::AltModifier;
    return result;
}

// What X11 gives Qt as the text of a key: control characters with Control.
QString TextFor(UINT virtualKey, UINT modifiers)
{
    // Control with a letter gives the letter's place in the alphabet: C becomes character 3.
    if ((modifiers & MK_CONTROL) && virtualKey >= 'A' && virtualKey <= 'Z')
        return QString(QChar(virtualKey - 'A' + 1));
    if (modifiers & MK_CONTROL)
        return QString();
    // Virtual keys are capitals; adding 32 gives the small letter, 'A' (65) to 'a' (97).
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return QString(QChar((modifiers & MK_SHIFT) ? virtualKey : virtualKey + 32));
    if (virtualKey >= '0' && virtualKey <= '9')
        return QString(QChar(virtualKey));
    if (virtualKey == VK_SPACE)
        return QStringLiteral(" ");
    if (virtualKey == VK_RETURN)
        return QStringLiteral("\r");
    return QString();
}

// The widget of a window, its top-level Qt window, and a client point there.
QWindow* Target(HWND hwnd, int x, int y, QPoint& at)
{
    QWidget* widget = platform::user::WindowWidget(hwnd);
    // A widget has no QWindow until its top-level window has been created natively, so input to a
    // window not yet shown is reported here.
    if (widget == nullptr || widget->window()->windowHandle() == nullptr) {
        ADD_FAILURE() << "window " << hwnd << " has no shown widget";
        return nullptr;
    }
    // Events are sent to the top-level window, so the point is moved into its coordinates. In a
    // child placed at 10, 30 the point 5, 5 becomes 15, 35.
    at = widget->mapTo(widget->window(), QPoint(x, y));
    return widget->window()->windowHandle();
}

// The hwnd only selects the top-level window. Within it Qt gives the key to the widget that has
// the focus, so a test sets the focus first.
void SendKey(HWND hwnd, UINT virtualKey, UINT modifiers, bool down)
{
    QPoint at;
    QWindow* window = Target(hwnd, 0, 0, at);
    if (window == nullptr)
        return;
    const Qt::Key key = KeyFor(virtualKey);
    const QString text = TextFor(virtualKey, modifiers);
    if (down)
        QTest::sendKeyEvent(QTest::Press, window, key, text, ModifiersFor(modifiers));
    else
        QTest::sendKeyEvent(QTest::Release, window, key, text, ModifiersFor(modifiers));
}

// 2 is the right button, 3 the middle one, and other numbers the left.
Qt::MouseButton ButtonFor(int button)
{
    return button == 2 ? Qt::RightButton : button == 3 ? Qt::MiddleButton : Qt::LeftButton;
}

} // namespace

// Messages in front of the quit are removed without being dispatched, so this belongs at the end
// of a test. Without a quit the queue is emptied and code keeps its value.
bool TakeQuit(int& code)
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            code = static_cast<int>(msg.wParam);
            return true;
        }
    }
    return false;
}

void StartWindows()
{
    // QApplication needs argc and argv to live as long as it does. Being static also lets the
    // lambda use them without a capture.
    static int argc = 1;
    static char name[] = "vantrel-window-test";
    static char* argv[] = {name, nullptr};
    static std::once_flag once;
    // Suites in one program may call this repeatedly; the window system and the class are set up
    // only the first time.
    std::call_once(once, [] {
        platform::user::StartWindowSystem(argc, argv);
        WNDCLASSW wc{};
        // Without this style the class would get a second plain button press in place of a double
        // click message.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = RecorderProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // Windows expects a system colour as its index plus one, so that index 0 differs from no
        // brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = Recorder::ClassName();
        RegisterClassW(&wc);
    });
}

void PumpMessages()
{
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The quit is put back for TakeQuit or an outer loop. The return must follow, or this
            // loop would fetch the same quit again without end.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Asks done before the first wait, so a condition that already holds returns true at once. The
// limit is looked at between rounds only, and one slow message can exceed it.
bool PumpUntil(const std::function<bool()>& done, unsigned limitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > static_cast<qint64>(limitMs))
            return false;
        PumpMessages();
        if (done())
            return true;
        // Lets Qt handle its own events and gives timers and other threads time, without spinning
        // at full speed.
        QTest::qWait(2);
    }
    return true;
}

void KeyDown(HWND window, UINT virtualKey, UINT modifiers)
{
    SendKey(window, virtualKey, modifiers, true);
}

void KeyUp(HWND window, UINT virtualKey, UINT modifiers)
{
    SendKey(window, virtualKey, modifiers, false);
}

void KeyStroke(HWND window, UINT virtualKey, UINT modifiers)
{
    KeyDown(window, virtualKey, modifiers);
    KeyUp(window, virtualKey, modifiers);
}

// Pumps after each character, so its messages are handled before the next one is typed.
void TypeText(HWND hwnd, const char* text)
{
    QPoint at;
    QWindow* window = Target(hwnd, 0, 0, at);
    if (window == nullptr)
        return;
    for (const char* c = text; *c != '\0'; ++c) {
        Qt::Key key;
        if (*c == '\r')
            key = Qt::Key_Return;
        else if (*c == '\t')
            key = Qt::Key_Tab;
        else if (*c == '\b')
            key = Qt::Key_Backspace;
        else if (*c >= 'a' && *c <= 'z')
            key = static_cast<Qt::Key>(*c - 'a' + 'A');
        else
            key = static_cast<Qt::Key>(static_cast<unsigned char>(*c));
        // Through unsigned char, so a byte above 127 doesn't turn negative: 0xE9 becomes U+00E9.
        // The text is thus taken as Latin-1, not UTF-8.
        const QString typed(QChar(static_cast<unsigned char>(*c)));
        QTest::sendKeyEvent(QTest::Press, window, key, typed, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, window, key, typed, Qt::NoModifier);
        PumpMessages();
    }
}

void MouseMove(HWND hwnd, int x, int y)
{
    QPoint at;
    // On null Target has already reported the failure, so there is nothing more to do here or in
    // the other mouse functions.
    if (QWindow* window = Target(hwnd, x, y, at))
        QTest::mouseMove(window, at);
}

void MouseDown(HWND hwnd, int x, int y, int button, UINT modifiers)
{
    QPoint at;
    if (QWindow* window = Target(hwnd, x, y, at))
        QTest::mousePress(window, ButtonFor(button), ModifiersFor(modifiers), at);
}

void MouseUp(HWND hwnd, int x, int y, int button, UINT modifiers)
{
    QPoint at;
    if (QWindow* window = Target(hwnd, x, y, at))
        QTest::mouseRelease(window, ButtonFor(button), ModifiersFor(modifiers), at);
}

// Closes the top-level window, also when given a child, by way of Qt's close event, so the program
// may still refuse.
void PressCloseBox(HWND hwnd)
{
    if (QWidget* widget = platform::user::WindowWidget(hwnd))
        widget->window()->close();
    else
        ADD_FAILURE() << "window " << hwnd << " has no widget";
}

// Sends the presses and releases of the whole double click; no MouseDown is needed before it.
void DoubleClick(HWND hwnd, int x, int y, int button)
{
    QPoint at;
    if (QWindow* window = Target(hwnd, x, y, at))
        QTest::mouseDClick(window, ButtonFor(button), Qt::NoModifier, at);
}

const wchar_t* Recorder::ClassName()
{
    return L"VantrelRecorder";
}

// StartWindows must have registered the class. The rectangle holds edges, so 10, 20, 110, 70 makes
// a window of 100 by 50. For a child window the menu argument carries its id.
HWND Recorder::Create(HWND parent, DWORD style, RECT rect, LPVOID param, DWORD exStyle, UINT_PTR id)
{
    return CreateWindowExW(exStyle, ClassName(), L"recorder", style, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(id), GetModuleHandleW(nullptr),
                           param);
}

// The live log, not a copy: a message that arrives later may move its entries, so keep no
// reference to one while pumping.
std::vector<Recorded>& Recorder::Log()
{
    return SharedLog();
}

// Empties the log only; the handler stays.
void Recorder::Clear()
{
    SharedLog().clear();
}

// The handler stays for later windows and tests until replaced; an empty one removes it.
void Recorder::SetHandler(Handler handler)
{
    SharedHandler() = std::move(handler);
}

// Gives the messages in the order of arrival, repeats included. An empty list in only means no
// filter.
std::vector<UINT> Recorder::MessagesOf(HWND hwnd, const std::vector<UINT>& only)
{
    std::vector<UINT> messages;
    for (const Recorded& entry : SharedLog()) {
        if (entry.hwnd != hwnd)
            continue;
        if (!only.empty() && std::find(only.begin(), only.end(), entry.message) == only.end())
            continue;
        messages.push_back(entry.message);
    }
    return messages;
}

} // namespace vantrel::test
