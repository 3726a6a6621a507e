/*
 * Creates the main window and its panes, lays them out and passes requests between them. OnCreate
 * makes the panes before it opens files or a solution, since those steps fill them. Panes report
 * through OnNotify, the program's own messages come through OnUserMessage, and OnCommand looks up
 * a handler for a menu or toolbar command. Sizes and visibility of the explorer and the Output
 * panel live in the shared AppSettings; a change is written there first, and RecalcLayout then
 * places the windows from it. Closing has two stages: OnClose saves and remembers, and OnDestroy
 * stops what could still reach the window.
 */
#include "shell/MyWin.h"

#include "core/ExceptionText.h"
#include "core/QError.h"
#include "editor/Configure.h"
#include "editor/DebugMarkers.h"
#include "editor/MyCodeEditor.h"
#include "qwin/QDeferPos.h"
#include "qwin/QGraphics.h"
#include "qwin/QTheme.h"
#include "resources/resource.h"
#include "shell/MyApp.h"
#include "shell/MyConfigManagerDialog.h"
#include "shell/MyWinCommands.h"
#include "shell/OpenAtLineNotify.h"
#include "shell/PaneLayout.h"
#include "tools/BuildLog.h"
#include "tools/CompileDatabase.h"
#include "tools/RunningBuilds.h"
#include "tools/UiThread.h"
#include "tools/UnavailableProjects.h"

namespace vantrel {

using editor::MyCodeEditor;
using quarn::core::CurrentExceptionText;
using quarn::core::QError;
using quarn::core::QString;
using quarn::qwin::GetCurrentTheme;
using quarn::qwin::QGraphics;
using quarn::qwin::QWindow;

namespace {

// The smallest window size, used both for a size restored from the last session and as the limit
// while the user resizes.
constexpr int kMinWidth = 640;
constexpr int kMinHeight = 480;
constexpr int kSplitterSize = 5;
// Enough for one layout, which moves six windows at most.
constexpr int kDeferredPanes = 7;
// Between the Output panel and the Debug pane.
constexpr int kDebugPaneGap = 3;

AppSettings& Settings()
{
    return MyApp::Instance().settings;
}

bool Contains(const RECT& rect, POINT pt)
{
    // The right and bottom edges are outside, so a splitter 5 pixels wide answers to exactly 5
    // pixels.
    return PtInRect(&rect, pt) != FALSE;
}

}  // namespace

MyWin::MyWin()
{
    explorer.title = L"Solution Explorer";
    output.title = L"Output";
}

MyWin& MyWin::Instance()
{
    // Made on the first call and kept until the process ends.
    static MyWin mainWindow;
    return mainWindow;
}

const wchar_t* MyWin::ClassName()
{
    return L"Vantrel";
}

bool MyWin::PreRegisterClass(WNDCLASSW& wc)
{
    HINSTANCE module = GetModuleHandleW(nullptr);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconW(module, MAKEINTRESOURCEW(IDI_VANTREL));
    wc.lpszMenuName = MAKEINTRESOURCEW(IDR_MAINMENU);
    wc.lpszClassName = ClassName();
    // The class keeps the brush of the theme current at its registration;
    // no brush is made when the class exists already.
    WNDCLASSW existing = {};
    if (!GetClassInfoW(module, wc.lpszClassName, &existing))
        wc.hbrBackground = CreateSolidBrush(GetCurrentTheme().FrameBackground());
    return true;
}

bool MyWin::PreCreateWindow(CREATESTRUCTW& cs)
{
    QMainFrame::PreCreateWindow(cs);
    cs.lpszName = L"Vantrel";
    cs.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;

    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int w = work.right - work.left;
    const int h = work.bottom - work.top;
    // A work area of 1920 x 1040 gives x = 192, y = 104 and a size of 1536 x 832.
    cs.x = w / 10;
    cs.y = h / 10;
    cs.cx = 9 * w / 10 - w / 10;
    cs.cy = 9 * h / 10 - h / 10;

    // The place of last time, when a good part of it is on the work area
    // (the screens may have changed since).
    const SessionSettings& session = MyApp::Instance().session;
    // A stored size below the minimum is raised first, so the visibility test uses the size the
    // window would really get.
    const int width = session.width < kMinWidth ? kMinWidth : session.width;
    const int height = session.height < kMinHeight ? kMinHeight : session.height;
    // The overlap on one axis is the smaller right edge minus the larger left one, and is negative
    // when the two do not meet. A window stored at left 1850 with width 800 shows 1920 - 1850 = 70
    // pixels on a work area ending at 1920; that is under 100, so the default place stays.
    const int visibleX = (session.left + width < work.right ? session.left + width : work.right) -
                         (session.left > work.left ? session.left : work.left);
    const int visibleY = (session.top + height < work.bottom ? session.top + height : work.bottom) -
                         (session.top > work.top ? session.top : work.top);
    placementRestored = session.hasWindow && visibleX >= 100 && visibleY >= 50;
    if (placementRestored) {
        cs.x = session.left;
        cs.y = session.top;
        cs.cx = width;
        cs.cy = height;
    }
    return true;
}

bool MyWin::OnCreate()
{
    try {
        LoadAccelerators(IDR_ACCELERATORS);
        CreatePanes();

        int count = 0;
        LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
        // The first argument is the program itself, so a path needs a count of 2. With a path, the
        // start page, the files of last time and the last solution are left out.
        if (arguments != nullptr && count >= 2) {
            const QString path = arguments[1];
            LocalFree(arguments);
            RestoreSession(false);
            // The result is not needed: OpenSolution reports a failed load itself, and the window
            // opens all the same.
            OpenSolution(path);
            return true;
        }
        if (arguments != nullptr)
            LocalFree(arguments);
        OpenStartFiles();
        RestoreSession(true);
        return true;
    } catch (...) {
        // An exception must not leave through the window procedure, so it is shown here and false
        // reports the failure.
        ShowMessageBox(CurrentExceptionText(L"opening the main window"), L"Message", MB_OK);
    }
    return false;
}

void MyWin::CreatePanes()
{
    toolbar.Create(this, 0, 0);
    // The tabs are the frame's view, so the frame's focus goes to them.
    view = &tabs;
    // Set before Create, so the tabs have it from their first message on.
    tabs.intelligence = &intelligence;
    tabs.Create(this, 0, 0);
    explorer.Create(this, kExplorerId, 0);
    output.Create(this, kOutputId, 0);
    tools::theLogger = &output;
    debugPane.Create(this, kDebugPaneId, 0);
    // Matches debugPaneVisible, which starts as false; ShowDebugPane changes the two together.
    ShowWindow(debugPane.handle, SW_HIDE);
    statusBar.Create(this, 0, 0);

    AppSettings& settings = Settings();
    // This only shows or hides the windows; RecalcLayout gives them their places.
    ShowWindow(explorer.handle, settings.explorerVisible ? SW_SHOW : SW_HIDE);
    ShowWindow(output.handle, settings.outputVisible ? SW_SHOW : SW_HIDE);
}

// The start page when the settings ask for it, then the files left open
// last time. One that cannot be opened any more (gone, or no longer a file)
// is left out without a word and dropped from the list, so it costs the
// next start nothing.
void MyWin::OpenStartFiles()
{
    AppSettings& settings = Settings();
    if (settings.showStartPage)
        ShowStartPage();
    // The index moves on only after a file has opened. A removal slides the next entry into the
    // same place: when entry 1 of three is dropped, the old entry 2 is tried next as entry 1.
    for (size_t i = 0; i < settings.openFiles.GetCount();) {
        if (tabs.OpenFile(*settings.openFiles[i], 0, 0))
            ++i;
        else
            settings.openFiles.RemoveAt(i, 1);
    }
}

bool MyWin::OpenSolution(const QString& path)
{
    // The open solution's build would go on for a solution no longer shown.
    StopBuilds(tools::SolutionTarget);
    try {
        if (!MyApp::Instance().solution.Load(path))
            throw QError(L"Error loading project/solution!", 0);
    } catch (const QError& e) {
        // Only QError ends here; any other exception goes on to the caller, and OnCreate and
        // OnCommand both report it.
        ShowMessageBox(e.message, L"Message", MB_OK);
        return false;
    }
    debugger.LoadBreakpoints(path);
    explorer.Refresh();
    ShowPane(explorer);
    NoteRecentSolution(MyApp::Instance().solution.filePath);
    // Written before clangd hears of the solution, so it reads the flags.
    tools::RefreshCompileDatabase(MyApp::Instance().solution);
    intelligence.SolutionChanged();
    // Said once, when opened; the explorer keeps showing them greyed.
    const QString unavailable = tools::DescribeUnavailableProjects(MyApp::Instance().solution);
    if (unavailable.GetLength() > 0)
        ShowMessageBox(unavailable, L"Message", MB_OK | MB_ICONWARNING);
    return true;
}

void MyWin::ApplyTheme()
{
    explorer.ApplyTheme();
    output.ApplyTheme();
    debugPane.ApplyTheme();
    tabs.ApplyTheme();
    for (int i = 0; i < tabs.GetCount(); ++i) {
        // Pages that are not code editors, such as browser tabs, fail the cast and are passed
        // over.
        if (auto* editor = dynamic_cast<MyCodeEditor*>(tabs.GetPage(i))) {
            editor::Recolour(editor->scintilla);
            editor::DefineDiagnosticMarks(editor->scintilla, editor::EditorTheme());
            editor->findBar.ApplyTheme();
        }
    }
}

bool MyWin::PreTranslateMessage(MSG* msg)
{
    // The find bar's own keys (Enter, Esc, Tab) come before the accelerators.
    if (MyCodeEditor* editor = ActiveEditor(); editor != nullptr && editor->PreTranslateMessage(msg))
        return true;
    return QMainFrame::PreTranslateMessage(msg);
}

void MyWin::RecalcLayout(int width, int height)
{
    if (width == 0 && height == 0) {
        RECT client = {};
        GetClientRect(handle, &client);
        width = client.right;
        height = client.bottom;
    }
    // A minimised window has an empty client area, and a layout for it would leave the panes
    // without a size.
    if (width == 0 || height == 0)
        return;

    AppSettings& settings = Settings();
    // The lower area is reserved when either the Output panel or the Debug pane is visible, since
    // they share it.
    PaneLayout layout = ComputeLayout(width, height, settings.explorerWidth, settings.outputTop,
                                      settings.explorerVisible, settings.outputVisible || debugPaneVisible);
    // The Debug pane takes the right part of the Output panel's place, or
    // all of it while the Output panel is closed.
    RECT debugRect = layout.output;
    if (debugPaneVisible && settings.outputVisible) {
        const int outputWidth = layout.output.right - layout.output.left;
        // Two fifths of the area, or half when two fifths come to 220 pixels or less. Of 1000
        // pixels the Debug pane gets 400, the gap 3 and the Output panel 597; of 500, two fifths
        // are only 200, so the Debug pane gets 250.
        const int debugWidth = outputWidth * 2 / 5 > 220 ? outputWidth * 2 / 5 : outputWidth / 2;
        debugRect.left = layout.output.right - debugWidth;
        layout.output.right = debugRect.left - kDebugPaneGap;
    }
    quarn::qwin::QDeferPos batch;
    batch.Begin(kDeferredPanes);
    batch.Move(toolbar, layout.toolbar, true);
    batch.Move(tabs, layout.tabs, true);
    // A hidden pane is not moved and keeps its last rectangle until it is shown again.
    if (settings.explorerVisible)
        batch.Move(explorer, layout.explorer, true);
    if (settings.outputVisible)
        batch.Move(output, layout.output, true);
    if (debugPaneVisible)
        batch.Move(debugPane, debugRect, true);
    batch.Move(statusBar, layout.statusBar, true);
    batch.End();
}

bool MyWin::OnSize(UINT type, int cx, int cy)
{
    // Minimising sends a size of 0 x 0, which would otherwise store an outputTop of 0 - 147 =
    // -147.
    if (type != SIZE_MINIMIZED && cx != 0 && cy != 0) {
        // A resize gives the Output panel its default height again.
        if (Settings().outputVisible)
            Settings().outputTop = cy - 147;
        RecalcLayout(cx, cy);
    }
    return true;
}

// Compares addresses, so the argument must be the member object itself. The Debug pane gives null,
// which makes ShowPane and TogglePane ignore it; its state is kept in debugPaneVisible instead of
// the settings.
bool* MyWin::VisibilityOf(QWindow& pane)
{
    if (&pane == &explorer)
        return &Settings().explorerVisible;
    if (&pane == &output)
        return &Settings().outputVisible;
    return nullptr;
}

void MyWin::ShowDebugPane(bool show)
{
    if (debugPaneVisible == show)
        return;
    debugPaneVisible = show;
    ShowWindow(debugPane.handle, show ? SW_SHOW : SW_HIDE);
    RecalcLayout(0, 0);
}

void MyWin::ShowPane(QWindow& pane)
{
    bool* visible = VisibilityOf(pane);
    if (visible == nullptr || *visible)
        return;
    *visible = true;
    // The setting has to change before the layout, because RecalcLayout moves only the panes whose
    // setting says visible.
    ShowWindow(pane.handle, SW_SHOW);
    RecalcLayout(0, 0);
}

void MyWin::TogglePane(QWindow& pane)
{
    bool* visible = VisibilityOf(pane);
    if (visible == nullptr)
        return;
    *visible = !*visible;
    ShowWindow(pane.handle, *visible ? SW_SHOW : SW_HIDE);
    RecalcLayout(0, 0);
}

bool MyWin::SaveAllEditors()
{
    for (int i = 0; i < tabs.GetCount(); ++i) {
        auto* editor = dynamic_cast<MyCodeEditor*>(tabs.GetPage(i));
        // Editors saved before the failing one stay saved, and those after it are not asked.
        if (editor != nullptr && !editor->SaveChanges())
            return false;
    }
    return true;
}

bool MyWin::OnActivate(HWND other, UINT state, bool minimized)
{
    if (state != WA_INACTIVE)
        ScheduleDiskCheck();
    // The default processing gives the focus back.
    return false;
}

bool MyWin::OnActivateApp(bool active, DWORD threadId)
{
    // Coming from another program can bring both activation messages; diskCheckPosted keeps them
    // from queuing two checks.
    if (active)
        ScheduleDiskCheck();
    return false;
}

// Posted, so no question is asked in the middle of an activation.
void MyWin::ScheduleDiskCheck()
{
    if (diskCheckPosted || handle == nullptr)
        return;
    // Set only when the post succeeded, so after a failure the next activation tries again.
    diskCheckPosted = PostMessageW(handle, MSG_CHECK_FILES_ON_DISK, 0, 0) != FALSE;
}

void MyWin::CheckFilesOnDisk()
{
    // Cleared first, so an activation during the check can post a new message; while the questions
    // are still open, checkingDisk ends that nested call at once.
    diskCheckPosted = false;
    // A question open activates the window again when it closes.
    if (checkingDisk)
        return;
    checkingDisk = true;
    for (int i = 0; i < tabs.GetCount(); ++i) {
        if (auto* editor = dynamic_cast<MyCodeEditor*>(tabs.GetPage(i)))
            editor->OfferReload();
    }
    checkingDisk = false;
}

bool MyWin::OnGetMinMaxInfo(MINMAXINFO* info)
{
    info->ptMinTrackSize.x = kMinWidth;
    info->ptMinTrackSize.y = kMinHeight;
    return true;
}

bool MyWin::OnEraseBkgnd(QGraphics& g)
{
    RECT client = {};
    GetClientRect(handle, &client);
    // The class brush keeps the colour of the theme at registration, so the frame is filled here
    // with the current one. WS_CLIPCHILDREN keeps the fill off the panes.
    g.FillSolid(client, GetCurrentTheme().FrameBackground());
    return true;
}

// wParam names the event or the sender and so decides what header points to: a code editor, a path
// or a real notification structure. Nothing checks the type, so a sender must pass exactly what
// its branch casts to. Only the Output panel's branches read the code field.
bool MyWin::OnNotify(WPARAM wParam, NMHDR* header, LRESULT& result)
{
    if (wParam == MyTabContainer::kPageChanged) {
        statusBar.ShowEditor(ActiveEditor());
        intelligence.OpenShown();
    } else if (wParam == MyTabContainer::kEditorLoaded && header != nullptr) {
        debugger.ShowBreakpoints(*reinterpret_cast<MyCodeEditor*>(header));
        ShowDiagnosticMarks(*reinterpret_cast<MyCodeEditor*>(header));
    } else if (wParam == editor::kHoverWanted && header != nullptr) {
        // Answered when a stopped session will tell the value.
        result = debugger.Hover(*reinterpret_cast<MyCodeEditor*>(header)) ? 1 : 0;
    } else if (wParam == editor::kBreakpointsChanged && header != nullptr) {
        debugger.OnBreakpointsChanged(*reinterpret_cast<MyCodeEditor*>(header));
    } else if (wParam == (WPARAM)kExplorerId) {
        // A file joins the recent list only once it has opened.
        if (header != nullptr && tabs.OpenFile(*reinterpret_cast<const QString*>(header), 0, 0))
            NoteRecentFile(*reinterpret_cast<const QString*>(header));
    } else if (wParam == (WPARAM)kOutputId && header != nullptr && header->code == NOTIFY_OPEN_AT_LINE) {
        const auto* request = reinterpret_cast<const OpenAtLineNotify*>(header);
        // 0 means a place without a diagnostic. With a diagnostic the jump is tried first, and the
        // given line and column are used when it fails.
        if (request->diagnostic == 0 || !GoToDiagnostic(request->diagnostic, false))
            tabs.OpenFile(request->path, request->line, request->column);
    } else if (wParam == (WPARAM)kOutputId && header != nullptr && header->code == NOTIFY_BUILD_RESULT) {
        statusBar.ShowBuildResult(output.buildResult.Text());
    } else if (wParam == MyTabContainer::kEditorClosing && header != nullptr) {
        KeepDiagnosticLines(*reinterpret_cast<MyCodeEditor*>(header));
    }
    return true;
}

bool MyWin::OnUserMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == MSG_RUN_ON_UI_THREAD) {
        // wParam holds a function pointer and lParam its argument; the call runs on the thread
        // that owns this window.
        reinterpret_cast<tools::UiWork>(wParam)(reinterpret_cast<void*>(lParam));
        return true;
    }
    if (msg == MSG_DIAGNOSTICS_CHANGED) {
        ShowDiagnosticMarks();
        return true;
    }
    if (msg == MSG_OPEN_SHOWN_CODE) {
        intelligence.OpenShown();
        return true;
    }
    if (msg == MSG_CODE_ANSWER) {
        intelligence.Handle(reinterpret_cast<tools::lsp::Answer*>(lParam));
        return true;
    }
    if (msg == MSG_DEBUG_EVENT) {
        debugger.OnDebugEvent(lParam);
        return true;
    }
    if (msg == MSG_CHECK_FILES_ON_DISK) {
        CheckFilesOnDisk();
        return true;
    }
    if (msg != MSG_SELECT_CONFIGURATION && msg != MSG_SELECT_PLATFORM)
        return false;
    tools::Solution& solution = MyApp::Instance().solution;
    // "Configure" (-1) opens the Configuration Manager; afterwards the
    // lists show the active entries again, "Configure" never stays chosen.
    if ((INT_PTR)wParam < 0) {
        MyConfigManagerDialog::Run(this, solution);
        toolbar.FillLists();
        return true;
    }
    // What is left is an index into the solution's configurations or platforms, stored as item
    // data when the toolbar filled its lists.
    if (msg == MSG_SELECT_CONFIGURATION)
        solution.activeConfiguration = (int)wParam;
    else
        solution.activePlatform = (int)wParam;
    return true;
}

// GetWindowRect answers in screen coordinates, while the mouse handlers compare with client ones.
RECT MyWin::PaneRect(QWindow& pane)
{
    RECT rect = {};
    GetWindowRect(pane.handle, &rect);
    ScreenToClientRect(rect);
    return rect;
}

// The strip directly right of the explorer, over its full height: an explorer ending at x = 250
// gives a splitter from 250 to 255.
RECT MyWin::ExplorerSplitter()
{
    const RECT pane = PaneRect(explorer);
    return RECT{pane.right, pane.top, pane.right + kSplitterSize, pane.bottom};
}

// Measured from the lower edge of the tabs, so it is as wide as they are, however the panels below
// share their place.
RECT MyWin::OutputSplitter()
{
    const RECT pane = PaneRect(tabs);
    return RECT{pane.left, pane.bottom, pane.right, pane.bottom + kSplitterSize};
}

bool MyWin::OnLButtonDown(UINT keys, POINT& pt)
{
    // A hidden pane keeps its old rectangle, so its visibility is tested before its splitter. The
    // explorer's splitter is tried first, and one press starts one drag at most.
    if (Settings().explorerVisible && Contains(ExplorerSplitter(), pt))
        explorerDrag = true;
    else if (Settings().outputVisible && Contains(OutputSplitter(), pt))
        outputDrag = true;
    // The capture keeps the moves coming to the frame while the mouse is over a pane, which would
    // otherwise get them.
    if (explorerDrag || outputDrag)
        SetCapture(handle);
    return true;
}

bool MyWin::OnMouseMove(UINT keys, POINT& pt)
{
    RECT client = {};
    GetClientRect(handle, &client);
    AppSettings& settings = Settings();
    if (Contains(ExplorerSplitter(), pt))
        SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
    // The button is tested along with the flag, so a move without the button held resizes nothing.
    if ((keys & MK_LBUTTON) && explorerDrag) {
        settings.explorerWidth = DraggedExplorerWidth(pt.x, client.right);
    } else {
        if (Contains(OutputSplitter(), pt))
            SetCursor(LoadCursorW(nullptr, IDC_SIZENS));
        // Without a drag only the cursor had to change, and the layout is left alone.
        if (!((keys & MK_LBUTTON) && outputDrag))
            return true;
        settings.outputTop = DraggedOutputTop(pt.y, client.bottom);
    }
    RecalcLayout(0, 0);
    // The strips between the panes belong to the frame, which has to repaint them at their new
    // place.
    InvalidateRect(handle, nullptr, TRUE);
    return true;
}

bool MyWin::OnLButtonUp(UINT keys, POINT& pt)
{
    if (explorerDrag || outputDrag) {
        ReleaseCapture();
        explorerDrag = false;
        outputDrag = false;
    }
    return true;
}

bool MyWin::OnCommand(UINT id, UINT code, LPARAM lParam)
{
    try {
        // An id of neither recent list gives false and goes on to the handler lookup; one without
        // a handler there is ignored.
        if (OpenRecent(id))
            return true;
    } catch (...) {
        ShowMessageBox(CurrentExceptionText(L"the command"), L"Message", MB_OK);
        return true;
    }
    CommandHandler handler = FindCommand(id);
    if (handler == nullptr)
        return true;
    // A command that throws is reported and the window goes on; the exception must not pass into
    // the system's message dispatch.
    try {
        handler(*this);
    } catch (...) {
        ShowMessageBox(CurrentExceptionText(L"the command"), L"Message", MB_OK);
    }
    return true;
}

bool MyWin::OnClose()
{
    // Comes first, so a failed or cancelled save leaves the session, the breakpoints and the
    // debugger as they were.
    if (!SaveAllEditors())
        return false;
    RememberSession();
    debugger.SaveBreakpoints();
    debugger.Stop();
    // Rebuilt in tab order as the list OpenStartFiles reads. Editors without a path and other
    // pages are left out: of a saved file, an unnamed editor and the start page, only the saved
    // file is noted.
    auto& files = Settings().openFiles;
    files.RemoveAll();
    for (int i = 0; i < tabs.GetCount(); ++i) {
        auto* editor = dynamic_cast<MyCodeEditor*>(tabs.GetPage(i));
        if (editor != nullptr && editor->path.GetLength() > 0)
            files.Add(new QString(editor->path));
    }
    return true;
}

bool MyWin::OnDestroy()
{
    findInFiles.Stop();
    // No clangd outlives the window.
    intelligence.Stop();
    // Builders may still log; nothing may reach a window that is gone.
    tools::ILogger* logger = &output;
    // Clears the pointer only while it still names this panel; a different logger set in the
    // meantime stays.
    tools::theLogger.compare_exchange_strong(logger, nullptr);
    ShowWindow(handle, SW_HIDE);
    PostQuitMessage(0);
    return true;
}

}  // namespace vantrel
