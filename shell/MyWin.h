// The one top-level window of the IDE. It exists as an object for the whole
// run; start-up creates its native window, and destroying that window ends
// the message loop. It owns the five panes, lays them out, lets the two
// splitters be dragged, and carries the panes' requests to each other.
#pragma once

#include "qwin/QMainFrame.h"
#include "shell/MyCodeIntelligence.h"
#include "shell/MyDebugPane.h"
#include "shell/MyDebugger.h"
#include "shell/MyExplorer.h"
#include "shell/MyFindInFiles.h"
#include "shell/MyOutput.h"
#include "shell/MyStausbar.h"
#include "shell/MyTabContainer.h"
#include "shell/MyToolbar.h"
#include "tools/Builder.h"

namespace editor {
class MyCodeEditor;
}

namespace vantrel {

// The toolbar's choices in its configuration and platform lists.
constexpr UINT MSG_SELECT_CONFIGURATION = 1124;
constexpr UINT MSG_SELECT_PLATFORM = 1224;
// A builder's work for the user-interface thread (wParam: a tools::UiWork,
// lParam: its data), sent so the builder waits until it is done.
constexpr UINT MSG_RUN_ON_UI_THREAD = WM_APP + 1;
// Posted to itself on activation: offers to reload the files that other
// programs changed meanwhile.
constexpr UINT MSG_CHECK_FILES_ON_DISK = WM_APP + 12;

class MyWin : public quarn::qwin::QMainFrame {
public:
    static constexpr int kExplorerId = 222;
    static constexpr int kOutputId = 413;
    static constexpr int kDebugPaneId = 1381;

    MyWin();

    // The process's main window object; its native window is made by the
    // application's start-up.
    static MyWin& Instance();

    const wchar_t* ClassName() override;
    bool PreRegisterClass(WNDCLASSW& wc) override;
    bool PreCreateWindow(CREATESTRUCTW& cs) override;
    bool OnCreate() override;
    bool PreTranslateMessage(MSG* msg) override;
    bool OnSize(UINT type, int cx, int cy) override;
    bool OnGetMinMaxInfo(MINMAXINFO* info) override;
    bool OnEraseBkgnd(quarn::qwin::QGraphics& g) override;
    bool OnNotify(WPARAM wParam, NMHDR* header, LRESULT& result) override;
    bool OnUserMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnLButtonDown(UINT keys, POINT& pt) override;
    bool OnMouseMove(UINT keys, POINT& pt) override;
    bool OnLButtonUp(UINT keys, POINT& pt) override;
    bool OnCommand(UINT id, UINT code, LPARAM lParam) override;
    bool OnClose() override;
    bool OnDestroy() override;
    bool OnActivate(HWND other, UINT state, bool minimized) override;
    bool OnActivateApp(bool active, DWORD threadId) override;
    // Opens the openable ones of the dropped files (MyWinFileCommands.cpp).
    bool OnDropFiles(HDROP drop) override;

    // Places the panes for a client area of that size; 0 x 0 reads the
    // client area. Nothing happens while either side is 0.
    void RecalcLayout(int width, int height);
    void ShowPane(quarn::qwin::QWindow& pane);
    void ShowDebugPane(bool show);
    void TogglePane(quarn::qwin::QWindow& pane);
    // Saves every changed code editor; false at the first save that fails
    // or is cancelled.
    bool SaveAllEditors();
    // Asks, for each unchanged editor whose file another program changed,
    // whether to load it again; once per change.
    void CheckFilesOnDisk();
    // Loads the solution, shows it in the explorer; false when it failed
    // to load (the user has been told).
    bool OpenSolution(const quarn::core::QString& path);
    // A new start-page tab, every time (MyWinBrowserPages.cpp).
    void ShowStartPage();
    // A browser tab with that title showing the address.
    void ShowBrowserPage(const wchar_t* address, const wchar_t* title);

    // The file commands (MyWinFileCommands.cpp).
    // Asks for a solution and opens it; false only when loading failed.
    bool OpenSolution();
    // Opens each file in its tab, stopping at the first that fails (the user
    // is told); true when all opened.
    bool OpenFiles(const quarn::core::QObArray<quarn::core::QString>& paths);
    // The code editor of the current tab, or null.
    editor::MyCodeEditor* ActiveEditor();
    // Where the open dialogs start: the current file's folder, else the
    // default project's; empty when neither exists.
    quarn::core::QString DialogFolder();

    // The build commands (MyWinBuildCommands.cpp): they save what must be
    // saved, clear and show the Output panel and start the builder. While
    // the same file or the solution is being built they start nothing and
    // say so in the log, which they leave as it is.
    void StartFileBuild(tools::BuildMode mode);
    void StartSolutionBuild(tools::BuildMode mode);
    // Builds that project of the solution alone, as a solution build.
    void StartProjectBuild(tools::BuildMode mode, const tools::Project& project);
    // Clean Solution, and Rebuild solution with rebuild: removes what the
    // builds made in the active platform and configuration, then for
    // Rebuild builds. Clean does nothing while no solution is open; Rebuild
    // compiles the current file then.
    void StartSolutionClean(bool rebuild);
    void ClearOutput();
    // Ends the tools of the running builds of the target (of every build,
    // for null); each says "Build stopped." in the log.
    void StopBuilds(const wchar_t* target);
    // The recent lists (MyWinRecent.cpp). A file opened by the user or a
    // solution opened or made goes first in its list; the menus, the start
    // pages and the session file follow at once.
    void NoteRecentFile(const quarn::core::QString& path);
    void NoteRecentSolution(const quarn::core::QString& path);
    // Opens the entry of a recent list the command stands for; an entry
    // whose file is gone is taken off its list, and the user told. False
    // for a command of neither list.
    bool OpenRecent(UINT id);
    // The File menu's two submenus as the lists stand.
    void FillRecentMenus();
    // What a restart restores: the active configuration and platform, and
    // the last solution when no other was given (at creation).
    void RestoreSession(bool openLastSolution);
    // Notes the window's place, the choices and the open solution for the
    // next start (when closing).
    void RememberSession();
    // True when the window took the place it had last time.
    bool placementRestored = false;

    // After a theme change: gives the new colours to the controls that were
    // handed theirs when made (the drawn panes ask the theme as they paint).
    void ApplyTheme();

    // The last build's diagnostics (MyWinDiagnostics.cpp): marks in one or
    // every open editor, a jump to one, and a step to the next or previous.
    void ShowDiagnosticMarks(editor::MyCodeEditor& editor);
    void ShowDiagnosticMarks();
    bool GoToDiagnostic(int id, bool toToken);
    void GoToNearDiagnostic(bool forward);
    // The editor is going: its marks' lines as edits left them.
    void KeepDiagnosticLines(editor::MyCodeEditor& editor);

    MyToolbar toolbar;
    MyExplorer explorer;
    MyTabContainer tabs;
    MyOutput output;
    MyStausbar statusBar;
    MyFindInFiles findInFiles;
    MyCodeIntelligence intelligence{*this};
    MyDebugger debugger{*this};
    MyDebugPane debugPane{debugger};
    // Shown while a debugger session runs, beside the Output panel.
    bool debugPaneVisible = false;
    bool explorerDrag = false;
    bool outputDrag = false;
    bool diskCheckPosted = false;
    bool checkingDisk = false;

private:
    void ScheduleDiskCheck();
    void CreatePanes();
    void OpenStartFiles();
    // The pane's visibility field in the settings, or null.
    bool* VisibilityOf(quarn::qwin::QWindow& pane);
    RECT PaneRect(quarn::qwin::QWindow& pane);
    RECT ExplorerSplitter();
    RECT OutputSplitter();
};

}  // namespace vantrel
