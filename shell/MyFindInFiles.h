// Find in files for the main window: asks what to find and where, and runs
// one search at a time on its own thread, its results in the Output panel.
// A new search stops the one running; so does the window's end.
#pragma once

#include "shell/MyFindInFilesDialog.h"
#include "tools/search/FileSearch.h"

namespace vantrel {

class MyWin;

class MyFindInFiles {
public:
    // The command: the dialog, seeded with the editor's selection when it
    // is one line, then the search, into a cleared Output panel.
    void Run(MyWin& window);
    // Starts a search for the choice: the solution's files or the folder.
    void Start(MyWin& window, const FindInFilesChoice& choice);
    // Stops the running search and waits for it. On the user-interface
    // thread it handles what the search sends meanwhile (a last batch of
    // results for the Output panel), so the two never wait on each other.
    void Stop();

    tools::FileSearch search;
    // What was asked last time, offered again.
    FindInFilesChoice choice;
};

namespace commands {

void FindInFiles(MyWin& window);

}  // namespace commands
}  // namespace vantrel
