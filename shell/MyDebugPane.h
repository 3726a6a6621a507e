// The Debug pane beside the Output panel while a session runs: one tree
// with the call stack (a click on a frame goes to its line and shows its
// variables), the locals and arguments (members and elements open as they
// are expanded) and the watch expressions the user types.
#pragma once

#include "qwin/QTreeControl.h"
#include "shell/MyPanel.h"
#include "tools/debug/DebugTypes.h"

#include <map>
#include <vector>

namespace vantrel {

class MyDebugger;

class MyDebugPane : public MyPanel {
public:
    static constexpr int kTreeId = 1380;

    explicit MyDebugPane(MyDebugger& debugger) : debugger(debugger) {}

    bool Create(quarn::qwin::QWindow* parent, int id, DWORD style) override;
    bool OnSize(UINT type, int cx, int cy) override;
    bool OnNotify(WPARAM wParam, NMHDR* header, LRESULT& result) override;
    bool OnLButtonUp(UINT keys, POINT& pt) override;
    void ApplyTheme();

    void ShowStack(const std::vector<tools::DebugFrame>& frames);
    void ShowLocals(const std::vector<tools::DebugVariable>& variables);
    void ShowChildren(long long reference, const std::vector<tools::DebugVariable>& children);
    void ShowWatch(int index, bool ok, const tools::DebugVariable& result);
    // Running: the stack and the values are no longer current.
    void ShowRunning();
    void Clear();

    // The watch expressions, kept from session to session.
    std::vector<quarn::core::QString> watches;

private:
    enum class Kind { Root, Frame, Variable, Watch, AddWatch };
    struct Record {
        Kind kind = Kind::Root;
        long long id = 0;
        int index = 0;
        bool loaded = false;
    };

    HTREEITEM Insert(HTREEITEM parent, const quarn::core::QString& text, Record record, bool children);
    void InsertVariables(HTREEITEM parent, const std::vector<tools::DebugVariable>& variables);
    void Empty(HTREEITEM item);
    void FillWatches();
    const Record* RecordOf(HTREEITEM item);
    void OnSelected(HTREEITEM item);
    void OnExpanding(HTREEITEM item);
    void OnDoubleClick();
    bool OnEndEdit(const NMTVDISPINFOW& info);

    MyDebugger& debugger;
    quarn::qwin::QTreeControl tree;
    HTREEITEM stackRoot = nullptr;
    HTREEITEM localsRoot = nullptr;
    HTREEITEM watchRoot = nullptr;
    std::vector<Record> records;
    // Variables waiting for their members, by reference.
    std::map<long long, HTREEITEM> expanding;
    std::vector<tools::DebugFrame> frames;
    bool filling = false;
};

QString VariableText(const tools::DebugVariable& variable);

}  // namespace vantrel
