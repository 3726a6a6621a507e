// The Qt backend: key translation, the widgets of a window and what they
// report, held-back input of a system widget handed back, the menu bar, and
// the raster helpers.
#include "platform/qt/application.h"
#include "platform/qt/native_window.h"
#include "platform/qt/qt_private.h"
#include "platform/qt/raster.h"

#include "win32/user.h"

#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace platform::qt;

// Checks the Qt backend against fixed Win32 values and pixels: windows through NativeWindow, keys
// through TranslateKey and HandBack, and fonts, pictures and shapes through plain pixel vectors.
// The window tests pass a recording listener to NativeWindow::Create, act on the Qt widgets
// directly, then read what the listener collected. The listener answers a menu opening with three
// fixed items, so a popup has something to show. It is declared before the window in these tests
// and so outlives it. The fixture creates the application once before the first test, as no widget
// can exist without it.
struct Events : WindowEvents {
    std::vector<KeyInput> keys;
    std::vector<MouseInput> mice;
    std::vector<unsigned> commands;
    std::vector<void*> opened;
    int closes = 0;
    void OnMouse(const MouseInput& input) override { mice.push_back(input); }
    void OnKey(const KeyInput& input) override { keys.push_back(input); }
    void OnPointerLeft() override {}
    void OnFocusIn() override {}
    void OnFocusOut() override {}
    void OnActivated(bool, bool) override {}
    void OnCloseRequest() override { ++closes; }
    void OnGeometryChanged(const RECT&) override {}
    void OnStateChanged(int) override {}
    void OnMenuCommand(unsigned id) override { commands.push_back(id); }
    MenuItems OnMenuOpening(void* submenu) override
    {
        opened.push_back(submenu);
        return MenuItems{{L"&Open", 41, 0, nullptr}, {L"", 0, MF_SEPARATOR, nullptr}, {L"E&xit", 42, 0, nullptr}};
    }
    void OnFilesDropped(const std::vector<std::wstring>&, POINT) override {}
};

class BackendTest : public ::testing::Test {
protected:
    // Runs once for the whole suite. Qt needs argc and argv to stay valid as long as the
    // application object lives, so they are statics and not locals of this call.
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "backend-test";
        static char* argv[] = {name, nullptr};
        CreateApplication(argc, argv);
    }
};

TEST_F(BackendTest, KeysGetWindowsVirtualKeys)
{
    struct Row {
        int key;
        Qt::KeyboardModifiers modifiers;
        unsigned virtualKey;
        bool extended;
    };
    // The virtual key names the key and not the character, so '&' typed with Shift is '7'. The
    // extended flag separates twins: the Enter of the keypad has it and Return does not, though
    // both are VK_RETURN.
    static const Row rows[] = {
        {Qt::Key_A, Qt::NoModifier, 'A', false},
        {Qt::Key_7, Qt::NoModifier, '7', false},
        {Qt::Key_Ampersand, Qt::ShiftModifier, '7', false},
        {Qt::Key_F7, Qt::NoModifier, VK_F7, false},
        {Qt::Key_Left, Qt::NoModifier, VK_LEFT, true},
        {Qt::Key_Delete, Qt::NoModifier, VK_DELETE, true},
        {Qt::Key_Return, Qt::NoModifier, VK_RETURN, false},
        {Qt::Key_Enter, Qt::KeypadModifier, VK_RETURN, true},
        {Qt::Key_5, Qt::KeypadModifier, VK_NUMPAD5, false},
        {Qt::Key_Plus, Qt::KeypadModifier, VK_ADD, false},
        {Qt::Key_Semicolon, Qt::NoModifier, VK_OEM_1, false},
        {Qt::Key_BracketLeft, Qt::NoModifier, VK_OEM_4, false},
        {Qt::Key_Control, Qt::ControlModifier, VK_CONTROL, false},
        {Qt::Key_Alt, Qt::AltModifier, VK_MENU, false},
    };
    for (const Row& row : rows) {
        // This constructor leaves the native codes at 0, so the translation must manage with the
        // Qt key and the modifiers alone.
        QKeyEvent event(QEvent::KeyPress, row.key, row.modifiers);
        KeyInput input;
        TranslateKey(event, input);
        EXPECT_EQ(input.virtualKey, row.virtualKey) << std::hex << row.key;
        EXPECT_EQ(input.extended, row.extended) << std::hex << row.key;
        EXPECT_TRUE(input.down);
    }
    // A letter without a virtual key of its own becomes VK_PACKET and carries its character in the
    // text. The release goes through the same path and differs in the down flag.
    QKeyEvent other(QEvent::KeyRelease, Qt::Key_Adiaeresis, Qt::NoModifier, QStringLiteral("\u00e4"));
    KeyInput input;
    TranslateKey(other, input);
    EXPECT_EQ(input.virtualKey, static_cast<unsigned>(VK_PACKET)) << "it still types its character";
    EXPECT_FALSE(input.down);
    EXPECT_EQ(input.text, L"\u00e4");
}

// Ctrl+Pause types Break under X, a key Qt has no code for; Windows calls
// it VK_CANCEL, which accelerators such as Ctrl+Break are bound to.
TEST_F(BackendTest, CtrlPauseIsBreakAsOnWindows)
{
    struct Row {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 keySym;
        unsigned virtualKey;
    };
    // The first row has key 0, so only the key symbol can identify it. The other two share key and
    // symbol, and Ctrl alone decides between VK_CANCEL and VK_PAUSE.
    static const Row rows[] = {
        {"Break from the X key map", 0, Qt::ControlModifier, 0xff6b, VK_CANCEL},
        {"Pause with Ctrl", Qt::Key_Pause, Qt::ControlModifier, 0xff13, VK_CANCEL},
        {"Pause alone", Qt::Key_Pause, Qt::NoModifier, 0xff13, VK_PAUSE},
    };
    for (const Row& row : rows) {
        // The scan code is the same in all rows and so cannot be what tells them apart.
        QKeyEvent event(QEvent::KeyPress, row.key, row.modifiers, 0x7f, row.keySym, 0);
        KeyInput input;
        TranslateKey(event, input);
        EXPECT_EQ(input.virtualKey, row.virtualKey) << row.name;
        // Ctrl must still be reported after the key has become VK_CANCEL, or an accelerator on
        // Ctrl+Break would not match.
        EXPECT_EQ(input.control, (row.modifiers & Qt::ControlModifier) != 0) << row.name;
    }
}

TEST_F(BackendTest, ClientShowsTheGivenPixels)
{
    Events events;
    NativeWindowOptions options;
    options.topLevel = true;
    std::unique_ptr<NativeWindow> window = NativeWindow::Create(&events, options);
    // The frame rectangle spans 50 - 10 = 40 by 40 - 10 = 30, the same size as the client
    // rectangle, so the client fills the frame.
    window->SetGeometry(RECT{10, 10, 50, 40}, RECT{0, 0, 40, 30});
    std::vector<uint32_t> pixels(40 * 30, 0xFF112233u);
    // The last number equals the width because the rows lie in the vector without gaps.
    window->ShowPixels(PixelView{pixels.data(), 40, 30, 40});
    window->SetVisible(true);
    QWidget* client = window->Widget();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->size(), QSize(40, 30));
    // Grabbing renders the widget into an image, so the check doesn't depend on what else covers
    // the screen.
    const QImage shot = client->grab().toImage();
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(WindowOfWidget(client), window.get());
}

TEST_F(BackendTest, CloseRequestsAreReportedNotObeyed)
{
    Events events;
    NativeWindowOptions options;
    options.topLevel = true;
    std::unique_ptr<NativeWindow> window = NativeWindow::Create(&events, options);
    window->SetGeometry(RECT{0, 0, 100, 100}, RECT{0, 0, 100, 100});
    window->SetVisible(true);
    // A close request arrives at the top-level widget, so the test climbs there from the client.
    QWidget* frame = window->Widget()->window();
    // QWidget::close returns false when the close event was ignored. The window stays until the
    // program itself decides to destroy it.
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(events.closes, 1);
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(BackendTest, SystemWidgetInputIsHeldBackUntilHandedBack)
{
    Events events;
    NativeWindowOptions options;
    options.topLevel = true;
    auto* edit = new QLineEdit();
    options.systemWidget = edit;
    std::unique_ptr<NativeWindow> window = NativeWindow::Create(&events, options);
    window->SetGeometry(RECT{0, 0, 100, 30}, RECT{0, 0, 100, 30});
    window->SetVisible(true);
    QTest::keyClick(edit, Qt::Key_Q);
    EXPECT_TRUE(edit->text().isEmpty()) << "held back";
    // One click is a press and a release, hence two records. The assertion also guards the
    // indexing below.
    ASSERT_EQ(events.keys.size(), 2u);
    EXPECT_EQ(events.keys[0].virtualKey, static_cast<unsigned>('Q'));
    ASSERT_TRUE(events.keys[0].origin);
    // The origin stands for the withheld press. Handing that one back is enough for the edit to
    // type its letter.
    HandBack(events.keys[0].origin);
    EXPECT_EQ(edit->text(), QStringLiteral("q"));
    EXPECT_EQ(events.keys.size(), 2u) << "handing back reports nothing again";
}

TEST_F(BackendTest, MenuBarFillsItsPopupsWhenTheyOpen)
{
    Events events;
    NativeWindowOptions options;
    options.topLevel = true;
    std::unique_ptr<NativeWindow> window = NativeWindow::Create(&events, options);
    // Only the address matters: it serves as the submenu handle and is compared, not read.
    int tag = 0;
    const MenuItems bar{{L"&File", 0, MF_POPUP, &tag}, {L"&Run", 7, 0, nullptr}};
    window->SetMenuBar(&bar);
    EXPECT_GT(window->MenuBarHeight(300), 0);
    QMenuBar* menuBar = window->Widget()->window()->findChild<QMenuBar*>();
    ASSERT_NE(menuBar, nullptr);
    ASSERT_EQ(menuBar->actions().size(), 2);
    QMenu* file = menuBar->actions()[0]->menu();
    ASSERT_NE(file, nullptr);
    // Raising the signal by hand runs the filling at once, without a popup on the screen.
    emit file->aboutToShow();
    ASSERT_EQ(events.opened.size(), 1u);
    EXPECT_EQ(events.opened[0], &tag);
    ASSERT_EQ(file->actions().size(), 3);
    EXPECT_TRUE(file->actions()[1]->isSeparator());
    // Index 2 is the exit item, as the separator takes index 1. It reports 42, then the plain bar
    // item reports 7.
    file->actions()[2]->trigger();
    menuBar->actions()[1]->trigger();
    EXPECT_EQ(events.commands, (std::vector<unsigned>{42, 7}));
    window->SetMenuBar(nullptr);
    EXPECT_EQ(window->MenuBarHeight(300), 0);
}

TEST_F(BackendTest, FontsMeasureAndDraw)
{
    // DejaVu Sans must be installed; the family check below catches a substitute.
    std::shared_ptr<Font> font = Font::Create(FontRequest{L"DejaVu Sans", 14, 400, false, false, false, true});
    const FontMetrics& metrics = font->Metrics();
    EXPECT_EQ(metrics.family, L"DejaVu Sans");
    EXPECT_EQ(metrics.ascent + metrics.descent, metrics.height);
    EXPECT_GE(metrics.height, 14);
    const std::wstring text = L"Vantrel";
    const int width = font->TextWidth(text.data(), static_cast<int>(text.size()));
    EXPECT_GT(width, 0);
    // Each entry is where its character ends, counted from the start of the text, so the last one
    // equals the full width.
    const std::vector<int> offsets = font->Offsets(text.data(), static_cast<int>(text.size()));
    ASSERT_EQ(offsets.size(), text.size());
    EXPECT_EQ(offsets.back(), width);
    std::vector<uint32_t> pixels(100 * 30, 0xFFFFFFFFu);
    const PixelView view{pixels.data(), 100, 30, 100};
    font->DrawText(view, RECT{0, 0, 100, 30}, 2, 2, text.data(), static_cast<int>(text.size()), RGB(0, 0, 0));
    const size_t inked = std::count_if(pixels.begin(), pixels.end(), [](uint32_t p) { return p != 0xFFFFFFFFu; });
    // The limit is low on purpose, since the exact number of touched pixels depends on the
    // smoothing.
    EXPECT_GT(inked, 20u);
    // Clipped away entirely.
    std::vector<uint32_t> clean(100 * 30, 0xFFFFFFFFu);
    // An empty clip rectangle must leave all 100 * 30 = 3000 pixels white.
    font->DrawText(PixelView{clean.data(), 100, 30, 100}, RECT{0, 0, 0, 0}, 2, 2, text.data(), 7, RGB(0, 0, 0));
    EXPECT_EQ(std::count(clean.begin(), clean.end(), 0xFFFFFFFFu), 3000);
}

TEST_F(BackendTest, PicturesDecodeAndScale)
{
    // PNG is lossless, so the colour must come back exactly: 10, 20, 30 are 0A, 14, 1E behind an
    // alpha of FF.
    QImage image(8, 4, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    Picture picture;
    // With 0, 0 the picture keeps its own size of 8 by 4.
    ASSERT_TRUE(DecodePicture(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<size_t>(bytes.size()), 0, 0,
                              picture));
    EXPECT_EQ(picture.width, 8);
    EXPECT_EQ(picture.height, 4);
    EXPECT_EQ(picture.pixels[0], 0xFF0A141Eu);
    const Picture scaled = ScalePicture(picture, 4, 2);
    EXPECT_EQ(scaled.width, 4);
    EXPECT_EQ(scaled.pixels.size(), 8u);
    const uint8_t garbage[] = {1, 2, 3, 4};
    EXPECT_FALSE(DecodePicture(garbage, sizeof(garbage), 0, 0, picture));
}

TEST_F(BackendTest, ShapesStayInsideTheirBox)
{
    std::vector<uint32_t> pixels(20 * 20, 0xFFFFFFFFu);
    const PixelView view{pixels.data(), 20, 20, 20};
    const ShapeStyle style{true, RGB(0, 0, 0), 1, true, RGB(255, 0, 0)};
    // Right and bottom are exclusive: the box covers columns 2 to 11 and rows 2 to 9, and the
    // outline has to fit inside as well.
    DrawEllipse(view, RECT{0, 0, 20, 20}, RECT{2, 2, 12, 10}, style);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            if (x < 2 || x >= 12 || y < 2 || y >= 10) {
                EXPECT_EQ(pixels[static_cast<size_t>(y * 20 + x)], 0xFFFFFFFFu) << x << "," << y;
            }
        }
    }
    // Column 7, row 6 is the middle of the box and shows the fill. RGB keeps red in its low byte
    // while the pixel has it above green and blue, so this also proves the conversion.
    EXPECT_EQ(pixels[6 * 20 + 7], 0xFFFF0000u);
}

TEST_F(BackendTest, ScreensAreNeverMissing)
{
    const std::vector<Screen> screens = Screens();
    ASSERT_FALSE(screens.empty());
    EXPECT_TRUE(screens.front().primary);
    EXPECT_GT(screens.front().bounds.right, screens.front().bounds.left);
    EXPECT_FALSE(MenuFont().family.empty());
    EXPECT_GT(MenuFont().pixelSize, 0);
    // Face names are matched without regard to case, as on Windows.
    EXPECT_TRUE(HasFontFamily(L"dejavu sans"));
    EXPECT_FALSE(HasFontFamily(L"No Such Family At All"));
}

} // namespace
