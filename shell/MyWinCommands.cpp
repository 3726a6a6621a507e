/*
 * Maps the main window's command numbers to the functions that carry them out, through one
 * constant table. A lookup only returns the handler; the caller then calls it with the window, so
 * no command runs here and no state is kept. Several numbers may share a handler: IDM_BUILD and
 * IDM_BUILD_SOLUTION both lead to BuildSolution, and IDM_ADD does the same as
 * IDM_ADD_EXISTING_ITEM. Four numbers lead to a handler with an empty body, so they are found but
 * change nothing. A new command needs a row here and a handler declared in one of the included
 * headers.
 */
#include "shell/MyWinCommands.h"

#include "resources/resource.h"
#include "shell/MyCodeIntelligence.h"
#include "shell/MyFindInFiles.h"
#include "shell/MyWinBuildCommands.h"
#include "shell/MyWinDebugCommands.h"
#include "shell/MyWinEditCommands.h"
#include "shell/MyWinFileCommands.h"
#include "shell/MyWinMainCommands.h"
#include "shell/MyWinProjectCommands.h"
#include "shell/MyWinPropertiesCommand.h"

namespace vantrel {

namespace {

// The toolbar's buttons that have no menu item.

void Nothing(MyWin&) {}

// "Status bar", "Properties..." and "Deploy solution" have no action yet.
const CommandEntry kCommands[] = {
    {IDM_ABOUT, commands::About},
    {IDM_EXIT, commands::Exit},
    {IDM_OPTIONS, commands::Options},
    {IDM_CLOSE_EXPLORER, commands::ToggleExplorer},
    {IDM_CLOSE_OUTPUT, commands::ToggleOutput},
    {IDM_VIEW_EXPLORER, commands::ShowExplorer},
    {IDM_VIEW_OUTPUT, commands::ShowOutput},
    {IDM_SHOW_START_PAGE, commands::ShowStartPage},
    {IDM_CPP_REFERENCE, commands::CppReference},
    {IDM_CPP_STATUS, commands::CppStatus},
    {IDM_TOOLCHAIN, commands::Toolchain},

    {IDM_OPEN_FILE, commands::OpenFile},
    {IDM_NEW_FILE, commands::NewFile},
    {IDM_SAVE, commands::Save},
    {IDM_SAVE_AS, commands::SaveAs},
    {IDM_SAVE_ALL, commands::SaveAll},
    {IDM_CLOSE, commands::CloseTab},
    {IDM_NEXT_TAB, commands::NextTab},
    {IDM_PREVIOUS_TAB, commands::PreviousTab},
    {IDM_CLOSE_SOLUTION, commands::CloseSolution},
    {IDM_NEW_PROJECT, commands::NewProject},
    {IDM_OPEN_PROJECT, commands::OpenProject},
    {IDM_NEW_FROM_SOURCES, commands::NewFromSources},

    {IDM_ADD, commands::AddExistingItem},
    {IDM_ADD_EXISTING_ITEM, commands::AddExistingItem},
    {IDM_ADD_NEW_ITEM, commands::AddNewItem},
    {IDM_CLASS_WIZARD, commands::AddClass},
    {IDM_REMOVE_FROM_PROJECT, commands::RemoveFromProject},
    {IDM_OPEN_PROJECT_FILE, commands::OpenProjectFile},
    {IDM_COMPILE_PROJECT, commands::CompileProject},
    {IDM_BUILD_PROJECT, commands::BuildProject},
    {IDM_ADD_EXISTING_PROJECT, commands::AddExistingProject},

    {IDM_CUT, commands::Cut},
    {IDM_COPY, commands::Copy},
    {IDM_PASTE, commands::Paste},
    {IDM_UNDO, commands::Undo},
    {IDM_REDO, commands::Redo},
    {IDM_FORMAT_DOCUMENT, commands::FormatDocument},
    {IDM_GOTO_LINE, commands::GoToLine},
    {IDM_FIND, commands::Find},
    {IDM_REPLACE, commands::Replace},
    {IDM_FIND_NEXT, commands::FindNext},
    {IDM_FIND_PREVIOUS, commands::FindPrevious},
    {IDM_FIND_IN_FILES, commands::FindInFiles},
    {IDM_GOTO_DEFINITION, commands::GoToDefinition},
    {IDM_GOTO_DECLARATION, commands::GoToDeclaration},
    {IDM_FIND_REFERENCES, commands::FindReferences},
    {IDM_FILE_SYMBOLS, commands::FileSymbols},
    {IDM_INDENT, commands::IndentLines},
    {IDM_OUTDENT, commands::OutdentLines},
    {IDM_COMMENT, commands::CommentLines},
    {IDM_UNCOMMENT, commands::UncommentLines},
    {IDM_TOGGLE_COMMENT, commands::ToggleLineComments},

    {IDM_RUN, commands::RunSolution},
    {IDM_BUILD, commands::BuildSolution},
    {IDM_DEBUG, commands::DebugSolution},
    {IDM_BUILD_AND_RUN_FILE, commands::BuildAndRunFile},
    {IDM_COMPILE_FILE, commands::CompileFile},
    {IDM_DEBUG_FILE, commands::DebugFile},
    {IDM_BUILD_SOLUTION, commands::BuildSolution},
    {IDM_REBUILD_SOLUTION, commands::RebuildSolution},
    {IDM_CLEAN_SOLUTION, commands::CleanSolution},
    {IDM_STOP_BUILD, commands::StopBuild},
    {IDM_NEXT_ERROR, commands::NextError},
    {IDM_PREVIOUS_ERROR, commands::PreviousError},

    {IDM_DEBUG_CONTINUE, commands::ContinueDebugging},
    {IDM_STEP_OVER, commands::StepOver},
    {IDM_STEP_INTO, commands::StepInto},
    {IDM_STEP_OUT, commands::StepOut},
    {IDM_RUN_TO_CURSOR, commands::RunToCursor},
    {IDM_DEBUG_PAUSE, commands::PauseDebugging},
    {IDM_DEBUG_STOP, commands::StopDebugging},
    {IDM_TOGGLE_BREAKPOINT, commands::ToggleBreakpoint},
    {IDM_CLOSE_DEBUG_PANE, commands::CloseDebugPane},
    {IDM_BREAKPOINT_CONDITION, commands::EditBreakpoint},

    {IDM_PREV, commands::BrowserBack},
    {IDM_NEXT, commands::BrowserForward},
    {IDM_STATUS_BAR, Nothing},
    {IDM_PROPERTIES, commands::ProjectProperties},
    {IDM_RECENT_FILES, Nothing},
    {IDM_RECENT_PROJECTS, Nothing},
    {IDM_DEPLOY_SOLUTION, Nothing},
};

}  // namespace

// The caller must test the result for null before calling it. A result that is not null says that
// the number has a row, not that the command has an effect: IDM_RECENT_FILES gives the empty
// handler.
CommandHandler FindCommand(UINT id)
{
    // The rows are compared one by one from the top, so they need no sorted order and can stay
    // grouped by subject. IDM_ABOUT is found at the first row, IDM_DEPLOY_SOLUTION only at the
    // last.
    for (const CommandEntry& entry : kCommands) {
        // The first row with the number wins. A second row with the same number further down would
        // compile but never be reached, so a number must appear only once.
        if (entry.id == id)
            return entry.handler;
    }
    // Reached only when the whole table has been compared without a match.
    return nullptr;
}

}  // namespace vantrel
