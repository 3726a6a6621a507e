/*
 * Runs the document tabs and ties them to the navigation history. Pages report by WM_NOTIFY to
 * OnNotify, which handles the notice or passes it to the parent window. OpenFile, GoToPlace and
 * the BeginJump and EndJump pair share the navigating flag: while it is set, OnSelectionChanged
 * still follows the current page and caret but records nothing. The last shown page and place are
 * kept so that a switch can record where the caret was even when that page is already deleted.
 */
#include "shell/MyTabContainer.h"

#include "editor/DebugMarkers.h"
#include "editor/GoToLine.h"
#include "editor/MyCodeEditor.h"
#include "shell/MyApp.h"

namespace vantrel {

using editor::MyCodeEditor;
using quarn::qwin::QPanel;

bool MyTabContainer::Create(quarn::qwin::QWindow* parent, int id, DWORD style)
{
    return QTabContainer::Create(parent, id, kFlags);
}

bool MyTabContainer::OnNotify(WPARAM wParam, NMHDR* header, LRESULT& result)
{
    // For a title or caret notice the header is the page's own pointer, not an NMHDR. It is only
    // compared here, never read; an unknown page gives index -1, which RefreshTitle ignores.
    if (wParam == kTitleChanged)
        RefreshTitle(IndexOfPage(reinterpret_cast<QPanel*>(header)));
    else if (wParam == editor::kCaretChanged && reinterpret_cast<QPanel*>(header) == GetSelectedPage())
        OnSelectionChanged();
    else if (wParam == editor::kCaretJumps && reinterpret_cast<QPanel*>(header) == GetSelectedPage())
        RecordPlace();
    else if (wParam == editor::kEditorClosing)
        SendMessageW(GetParent(handle), WM_NOTIFY, kEditorClosing, (LPARAM)header);
    else if ((wParam == editor::kBreakpointsChanged || wParam == editor::kHoverWanted) && header != nullptr)
        result = SendMessageW(GetParent(handle), WM_NOTIFY, wParam, (LPARAM)header);
    else if (wParam == editor::kSaveFolderWanted && header != nullptr && header->code == editor::kSaveFolderCode)
        reinterpret_cast<editor::SaveFolderRequest*>(header)->folder = ProposedSaveFolder();
    return true;
}

void MyTabContainer::OnSelectionChanged()
{
    QPanel* page = GetSelectedPage();
    editor::NavigationPlace place;
    const bool isEditor = PlaceOf(page, place);
    // The old page may be deleted by now, so its pointer is only compared and its caret comes from
    // shownPlace.
    if (page != shownPage) {
        if (!navigating && shownIsEditor)
            history.Record(shownPlace);
        if (!navigating && isEditor)
            history.Record(place);
        shownPage = page;
    }
    shownIsEditor = isEditor;
    if (isEditor)
        shownPlace = place;
    SendMessageW(GetParent(handle), WM_NOTIFY, kPageChanged, 0);
}

QString MyTabContainer::ProposedSaveFolder()
{
    const tools::Solution& solution = MyApp::Instance().solution;
    const tools::Project* project = solution.IsOpen() ? solution.GetDefaultProject() : nullptr;
    return project != nullptr ? QString(project->folder) : QString();
}

bool MyTabContainer::OnMButtonDown(UINT keys, POINT& pt)
{
    middlePressed = true;
    // With the capture the release arrives here even when the pointer has left the tabs.
    SetCapture(handle);
    return true;
}

bool MyTabContainer::OnMButtonUp(UINT keys, POINT& pt)
{
    ReleaseCapture();
    if (middlePressed) {
        // Cleared before closing, so a further release without a press closes nothing. The loop
        // must end after CloseTab, which can shift the tabs it walks.
        middlePressed = false;
        for (int i = 0; i < GetCount(); ++i) {
            if (PtInRect(&tabs[i]->rect, pt)) {
                CloseTab(i);
                break;
            }
        }
    }
    return true;
}

int MyTabContainer::IndexOfPage(QPanel* page)
{
    for (int i = 0; i < GetCount(); ++i) {
        if (tabs[i]->page == page)
            return i;
    }
    return -1;
}

void MyTabContainer::RefreshTitle(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    tabs[index]->page->GetText(tabs[index]->title);
    InvalidateRect(handle, nullptr, TRUE);
}

MyCodeEditor* MyTabContainer::FindEditor(const QString& path)
{
    for (int i = 0; i < GetCount(); ++i) {
        // Pages that are no code editor, and editors without a path, are passed over, so an empty
        // path finds nothing.
        auto* editor = dynamic_cast<MyCodeEditor*>(tabs[i]->page);
        // Exact comparison: this file system tells Main.cpp from main.cpp.
        if (editor != nullptr && editor->path.GetLength() > 0 && wcscmp(editor->path, path) == 0)
            return editor;
    }
    return nullptr;
}

bool MyTabContainer::OpenFile(const QString& path, int line, int column)
{
    // Zero in either number means no jump. Inside an outer jump nothing is recorded here, as the
    // outer one records both ends itself.
    const bool jump = line * column != 0 && !navigating;
    if (jump) {
        RecordPlace();
        navigating = true;
    }
    const bool opened = OpenFileAt(path, line, column);
    if (jump) {
        navigating = false;
        OnSelectionChanged();
        // A failed open leaves only the starting place recorded.
        if (opened)
            RecordPlace();
    }
    return opened;
}

// Brackets a jump made by the caller. EndJump must follow on every path, or later tab switches
// stay unrecorded.
void MyTabContainer::BeginJump()
{
    RecordPlace();
    navigating = true;
}

void MyTabContainer::EndJump()
{
    navigating = false;
    OnSelectionChanged();
    RecordPlace();
}

bool MyTabContainer::OpenFileAt(const QString& path, int line, int column)
{
    QString wanted = path;
    // FindEditor compares exactly, so the separators must be made uniform before the search.
    wanted.Replace(L'\\', PATH_SEP);

    MyCodeEditor* editor = FindEditor(wanted);
    if (editor != nullptr) {
        SelectTab(IndexOfPage(editor));
    } else {
        // The system's reason stays the last error for the caller.
        if (GetFileAttributesW(wanted) == INVALID_FILE_ATTRIBUTES)
            return false;
        editor = new MyCodeEditor(wanted);
        editor->intelligence = intelligence;
        // Until AddTab succeeds the editor belongs to this method; afterwards DropTab must remove
        // it and delete it.
        if (!AddTab(editor, L"", 0)) {
            delete editor;
            return false;
        }
        if (!editor->LoadFile(wanted)) {
            // Saved because the window calls in DropTab can overwrite the last error.
            const DWORD error = GetLastError();
            // The page is not asked: it holds a partial file that must not
            // be saved over the real one.
            DropTab(IndexOfPage(editor));
            SetLastError(error);
            return false;
        }
        editor->path = wanted;
        // The tab was added with an empty title; this notice makes it fetch the real one.
        SendMessageW(GetParent(editor->handle), WM_NOTIFY, kTitleChanged, (LPARAM)editor);
        SendMessageW(GetParent(handle), WM_NOTIFY, kEditorLoaded, (LPARAM)editor);
    }

    if (line * column != 0) {
        SetFocus(editor->handle);
        editor->scintilla.Send(SCI_ENSUREVISIBLEENFORCEPOLICY, (WPARAM)(line - 1));
        editor->scintilla.Send(SCI_GOTOLINE, (WPARAM)(line - 1));
    }
    return true;
}

void MyTabContainer::DropTab(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    QPanel* page = tabs[index]->page;
    // The tab lets go of its page first, since the page is destroyed and deleted further down.
    tabs[index]->page = nullptr;
    tabs.RemoveAt(index, 1);
    // Keeps the index on the same tab when an earlier one goes: with tab 2 selected, dropping tab
    // 1 makes it 1. Dropping the selected tab selects the one before it, or for tab 0 the one that
    // moves into its place.
    if (selected > 0 && selected >= index)
        --selected;
    if (GetCount() > 0)
        ShowWindow(tabs[selected]->page->handle, SW_SHOW);
    page->Destroy();
    delete page;
    Layout();
    OnSelectionChanged();
}

bool MyTabContainer::PlaceOf(QPanel* page, editor::NavigationPlace& place)
{
    auto* editor = dynamic_cast<MyCodeEditor*>(page);
    if (editor == nullptr)
        return false;
    const LRESULT position = editor->scintilla.Send(SCI_GETCURRENTPOS);
    // An editor without a file gets an empty path and is known by its page pointer alone.
    place.path = editor->HasFile() ? std::wstring(editor->path) : std::wstring();
    place.page = editor;
    place.line = (long)editor->scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)position) + 1;
    place.column = (long)editor->scintilla.Send(SCI_GETCOLUMN, (WPARAM)position) + 1;
    return true;
}

void MyTabContainer::RecordPlace()
{
    editor::NavigationPlace place;
    if (PlaceOf(GetSelectedPage(), place))
        history.Record(place);
}

// Sets navigating throughout, so stepping through the history adds no new places to it.
bool MyTabContainer::GoToPlace(const editor::NavigationPlace& place)
{
    MyCodeEditor* editor = nullptr;
    navigating = true;
    if (!place.path.empty()) {
        if (OpenFileAt(QString(place.path.c_str()), 0, 0))
            editor = FindEditor(QString(place.path.c_str()));
    } else {
        // The stored pointer is only looked up among the open tabs; a closed page gives -1 and the
        // place counts as gone.
        const int index = IndexOfPage((QPanel*)place.page);
        if (index >= 0) {
            SelectTab(index);
            editor = dynamic_cast<MyCodeEditor*>(GetSelectedPage());
        }
    }
    if (editor != nullptr) {
        // The file may have got shorter since.
        const long lines = (long)editor->scintilla.Send(SCI_GETLINECOUNT);
        editor::LinePlace target;
        target.line = place.line < lines ? place.line : lines;
        target.column = place.column;
        editor::GoToLinePlace(editor->scintilla, target);
        SetFocus(editor->handle);
    }
    navigating = false;
    OnSelectionChanged();
    return editor != nullptr;
}

void MyTabContainer::NavigateBack()
{
    editor::NavigationPlace from;
    editor::NavigationPlace target;
    if (!PlaceOf(GetSelectedPage(), from))
        return;
    // A place whose file is gone is passed over.
    while (history.Back(from, target)) {
        if (GoToPlace(target))
            return;
        // The next step back starts from the place that could not be shown, not from the caret.
        from = target;
    }
}

void MyTabContainer::NavigateForward()
{
    editor::NavigationPlace target;
    // Ends at the first place that can be shown, or when the history has none left.
    while (history.Forward(target)) {
        if (GoToPlace(target))
            return;
    }
}

}  // namespace vantrel
