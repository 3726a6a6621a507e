// The About box as the user meets it: F1 through the program's accelerator
// table opens it; it shows the table's texts, the build date and, behind
// "Show more" (which then reads "Hide"), the clang version of the toolchain
// found; Esc closes it; the footer link is handed to the desktop's opener.
#include "shell/MyAboutBox.h"

#include "platform/user/system_class.h"
#include "resources/resource.h"
#include "shell/BuildDate.h"
#include "shell/MyApp.h"
#include "tests/shell/dialog_script.h"
#include "tools/ClangVersion.h"
#include "tools/DiscoverToolChain.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

using vantrel::MyAboutBox;
using vantrel::MyApp;
using vantrel::test::DialogScript;

namespace {

// The main window's part the box needs: the accelerator table and the
// command that opens the box.
class Host : public quarn::qwin::QWindow {
public:
    const wchar_t* ClassName() override { return L"AboutTestHost"; }
    bool OnCommand(UINT id, UINT code, LPARAM lParam) override
    {
        // The count goes up before Run, and Run comes back only when the box has closed. Other
        // commands are swallowed: the answer is true for every id.
        if (id == IDM_ABOUT) {
            ++opened;
            MyAboutBox::Run(this);
        }
        return true;
    }
    // Counts the About commands received; PressF1 also uses it to know when to stop.
    int opened = 0;
};

// Finds a control of the box by its Qt object name, at any depth below the widget behind the
// window handle. Null means that the handle has no widget or that no child has the name.
QWidget* Part(HWND dialog, const char* name)
{
    QWidget* view = platform::user::WindowWidget(dialog);
    return view != nullptr ? view->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
}

std::string LabelText(HWND dialog, const char* name)
{
    auto* label = qobject_cast<QLabel*>(Part(dialog, name));
    return label != nullptr ? label->text().toStdString() : std::string("<none>");
}

// Keeps the low byte of each character, which gives the right text for ASCII only.
std::string Narrow(const quarn::core::QString& text)
{
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i)
        out.push_back(static_cast<char>(((const wchar_t*)text)[i]));
    return out;
}

// Gives each test a shown, active host window of its own; its handle is valid from SetUp to
// TearDown.
class MyAboutBoxTest : public vantrel::test::WindowTest {
protected:
    void SetUp() override
    {
        host.Create(nullptr, 0, WS_OVERLAPPEDWINDOW);
        ShowWindow(host.handle, SW_SHOW);
        SetActiveWindow(host.handle);
    }
    void TearDown() override { host.Destroy(); }

    // Presses F1 on the host and runs the loop with the accelerators, as
    // the application's loop does, until the box has come and gone.
    void PressF1()
    {
        HACCEL accelerators = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_ACCELERATORS));
        ASSERT_NE(accelerators, nullptr);
        // The key is only queued here. The loop below has to fetch it and offer it to the
        // accelerator table before anything opens.
        vantrel::test::KeyStroke(host.handle, VK_F1);
        vantrel::test::PumpUntil([&] {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                // A match sends WM_COMMAND to the host inside this call, so the box opens, runs
                // its script and closes before the call returns. A translated message must not be
                // dispatched as well, hence the continue.
                if (TranslateAcceleratorW(host.handle, accelerators, &msg))
                    continue;
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            // Looked at after the queue is drained. Because Run blocks within the loop above, a
            // count above 0 seen here means the box is already closed.
            return host.opened > 0;
        });
    }

    Host host;
};

}  // namespace

TEST_F(MyAboutBoxTest, TheBuildDateIsInTheDialogsForm)
{
    const std::string date = vantrel::BuildDate();
    // Matches a text such as "Jan 05 2024, 12:34:56". The day needs two digits, so the
    // blank-padded day that __DATE__ gives for the 5th would not match.
    EXPECT_TRUE(std::regex_match(date, std::regex("(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                                  "[0-3][0-9] 20[0-9][0-9], [0-2][0-9]:[0-5][0-9]:[0-5][0-9]")))
        << date;
    const std::string content = Narrow(MyAboutBox::Content());
    // The date has to be the very end of the content: for a date of 21 characters, the last 21 are
    // compared.
    EXPECT_EQ(content.substr(content.size() - date.size()), date);
    EXPECT_NE(content.find("\n\n" + date), std::string::npos) << "an empty line before the date";
}

TEST_F(MyAboutBoxTest, TheDetailsHaveSixLinesAndNameTheCompilersVersion)
{
    struct Row {
        const wchar_t* version;
        const char* line;
    };
    static const Row rows[] = {
        {L"14.0.6", "The compiler is built from clang 14.0.6."},
        {L"", "No clang toolchain was found; builds need one."},
    };
    for (const Row& row : rows) {
        const std::string details = Narrow(MyAboutBox::Details(row.version));
        // Stops here on an empty text, since back() needs at least one character.
        ASSERT_FALSE(details.empty());
        EXPECT_EQ(details.back(), '\n') << "a trailing line break";
        std::vector<std::string> lines;
        size_t start = 0;
        // Each line break ends one line, so "a\n\nb\n" gives "a", "" and "b". Text behind the last
        // break would not be collected, which is why the trailing break is checked first.
        for (size_t end; (end = details.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(details.substr(start, end - start));
        // An assertion, not an expectation, because the checks below index the lines up to 4.
        ASSERT_EQ(lines.size(), 6u) << details;
        EXPECT_TRUE(lines[3].empty()) << "the fourth line is empty";
        EXPECT_NE(lines[1].find("Orlimar"), std::string::npos);
        EXPECT_NE(lines[2].find("BSD"), std::string::npos);
        EXPECT_EQ(lines[4], row.line);
    }
}

TEST_F(MyAboutBoxTest, F1OpensItShowMoreExpandsAndReadsHideAndEscClosesIt)
{
    MyApp& app = MyApp::Instance();
    // The expected version is worked out from the toolchains on the machine running the test. An
    // empty version, from a missing chain or an empty answer, selects the "No clang toolchain"
    // text at the end, so the test needs no particular clang.
    tools::DiscoverToolChain(app.toolchains);
    const tools::CppToolChain* chain = app.toolchains.FindToolChain(app.solution.activePlatform);
    const std::string version = chain != nullptr ? Narrow(tools::ClangVersion(chain->clangxxPath)) : "";

    // Filled by the script steps while the box is up, because its widgets cannot be read after it
    // closes. The checks follow once PressF1 is back.
    std::string title, instruction, content, footer, collapsed, expanded, details;
    bool detailsHiddenAtFirst = false, detailsShownAfter = false, closedByEsc = false;
    DialogScript script({
        [&](HWND d) {
            wchar_t text[64] = {};
            GetWindowTextW(d, text, 64);
            title = std::string(text, text + wcslen(text));
            instruction = LabelText(d, "mainInstruction");
            content = LabelText(d, "content");
            footer = LabelText(d, "footer");
            auto* expando = qobject_cast<QAbstractButton*>(Part(d, "expando"));
            // Inside a step this leaves only the lambda, not the test; the strings not yet read
            // then stay empty and fail below.
            ASSERT_NE(expando, nullptr);
            collapsed = expando->text().toStdString();
            // Visibility is read before the click and again in the next step, so the pair shows
            // that the click made the change.
            detailsHiddenAtFirst = !Part(d, "expandedInformation")->isVisible();
            QTest::mouseClick(expando, Qt::LeftButton);
        },
        [&](HWND d) {
            expanded = qobject_cast<QAbstractButton*>(Part(d, "expando"))->text().toStdString();
            detailsShownAfter = Part(d, "expandedInformation")->isVisible();
            details = LabelText(d, "expandedInformation");
            vantrel::test::KeyStroke(d, VK_ESCAPE);
        },
        [&](HWND d) { closedByEsc = true; },
    });
    PressF1();
    EXPECT_EQ(host.opened, 1) << "F1 is the About command";
    EXPECT_EQ(title, "About");
    EXPECT_EQ(instruction, "Vantrel 1.0  ");
    EXPECT_NE(content.find(vantrel::BuildDate()), std::string::npos) << content;
    EXPECT_NE(footer.find("Check for update."), std::string::npos) << footer;
    EXPECT_EQ(collapsed, "Show more");
    EXPECT_EQ(expanded, "Hide");
    EXPECT_TRUE(detailsHiddenAtFirst);
    EXPECT_TRUE(detailsShownAfter);
    if (version.empty())
        EXPECT_NE(details.find("No clang toolchain was found"), std::string::npos) << details;
    else
        EXPECT_NE(details.find("The compiler is built from clang " + version + "."), std::string::npos) << details;
    EXPECT_FALSE(closedByEsc) << "the box was gone before the third step";
}

TEST_F(MyAboutBoxTest, TheLinkIsHandedToTheDesktopsOpenerAndTheBoxStays)
{
    // A stand-in opener first on PATH writes down the one argument it was
    // given; the real one would start a browser, which cannot run here.
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(std::getenv("VANTREL_TEST_TMP")) / "opener";
    fs::create_directories(folder);
    const fs::path log = folder / "opened";
    // The script writes "<argument count>|<first argument>" to a .part file and renames it when
    // complete. The log therefore never exists half written, and waiting for its existence is
    // enough.
    std::ofstream(folder / "xdg-open") << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << log.string()
                                       << ".part' && mv '" << log.string() << ".part' '" << log.string() << "'\n";
    fs::permissions(folder / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    // Must be set before the box runs, as the opener is looked up through PATH; the old value goes
    // back right after Run.
    setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);

    const std::string address(MyAboutBox::updateAddress, MyAboutBox::updateAddress + wcslen(MyAboutBox::updateAddress));
    bool stayed = false;
    DialogScript script({
        [&](HWND d) {
            auto* footer = qobject_cast<QLabel*>(Part(d, "footer"));
            ASSERT_NE(footer, nullptr);
            EXPECT_NE(footer->text().toStdString().find("href=\"" + address + "\""), std::string::npos);
            // Emits the signal QLabel sends for a clicked link, so the test need not know where
            // the link is drawn.
            emit footer->linkActivated(QString::fromStdString(address));
            // The opener is a process of its own, so the log appears some time later; events are
            // pumped for up to 3000 ms meanwhile.
            vantrel::test::PumpUntil([&] { return fs::exists(log); }, 3000);
            // Read before Esc is sent, so a closed box could only be the link's doing.
            stayed = IsWindow(d);
            vantrel::test::KeyStroke(d, VK_ESCAPE);
        },
    });
    MyAboutBox::Run(&host);
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(stayed);
    std::ifstream in(log);
    const std::string opened((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(opened, "1|" + address) << "one argument: the address";
}
