/*
 * Builds the About box's texts and shows them in a task dialog. The constructor passes Content and
 * Footer to the base before its own body runs, so neither may depend on the object. The body then
 * adds the icons and the expandable details, and Run shows the box only once all of that is set.
 */
#include "shell/MyAboutBox.h"

#include "resources/resource.h"
#include "shell/BuildDate.h"
#include "shell/MyApp.h"
#include "shell/ToolchainText.h"
#include "tools/ClangVersion.h"

namespace vantrel {

using quarn::core::QString;

const wchar_t* const MyAboutBox::updateAddress = L"https://vantrel.example/update";

namespace {

constexpr int kFlags = TDF_ENABLE_HYPERLINKS | TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;

QString Footer()
{
    // The anchor works as a link only because kFlags holds TDF_ENABLE_HYPERLINKS; without it the
    // markup would show as plain text.
    return QString(L"<a href=\"") + MyAboutBox::updateAddress + L"\">Check for update.</a>";
}

// The build date is 8-bit text in the system's code page.
QString FromAnsi(const char* text)
{
    QString wide;
    const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    // The count includes the terminating null, so 1 means an empty text and 0 a failed conversion.
    if (length <= 1)
        return wide;
    wchar_t* buffer = wide.GetBuffer(length - 1);
    MultiByteToWideChar(CP_ACP, 0, text, -1, buffer, length);
    return wide;
}

// The clang version of the toolchain builds use now.
QString CompilerVersion()
{
    MyApp& app = MyApp::Instance();
    // Looked up each time the box is built, so a changed active platform shows its own compiler. A
    // null chain becomes an empty string, which Details turns into the sentence about the missing
    // toolchain.
    const tools::CppToolChain* chain = app.toolchains.FindToolChain(app.solution.activePlatform);
    return chain != nullptr ? tools::ClangVersion(chain->clangxxPath) : QString();
}

}  // namespace

MyAboutBox::MyAboutBox(quarn::qwin::QWindow* owner)
    : QTaskDialog(owner, Content(), L"Vantrel 1.0  ", L"About", Footer(), TDCBF_OK_BUTTON, kFlags)
{
    // A shared icon: the system keeps it, nothing is destroyed here.
    HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_VANTREL));
    SetMainIcon(icon);
    SetFooterIcon(icon);
    SetExpandedInformation(Details(CompilerVersion()) + L"\n" + ToolchainText(), L"Show more", L"Hide");
}

void MyAboutBox::Run(quarn::qwin::QWindow* owner)
{
    MyAboutBox box(owner);
    box.Show();
}

QString MyAboutBox::Content()
{
    return QString(L"Written by the Vantrel team at Orlimar.\n"
                   L"Thanks to everyone who tried the early builds and told us what hurt.\n\n") +
        FromAnsi(BuildDate());
}

QString MyAboutBox::Details(const QString& compilerVersion)
{
    QString compiler = compilerVersion.GetLength() > 0
        ? QString(L"The compiler is built from clang ") + compilerVersion + L"."
        : QString(L"No clang toolchain was found; builds need one.");
    return QString(L"A small, fast IDE that gets out of your way.\n"
                   L"Developed by Orlimar.\n"
                   L"You may use and distribute it under the BSD licence.\n"
                   L"\n") +
        compiler + L"\nSee the LICENSE file for the licence text.\n";
}

}  // namespace vantrel
