// The modal run of a file dialog: the owner is disabled, the answer comes
// from the test hook or the real window, and the thread's messages keep
// flowing while it waits.
#include "platform/ole/file_dialog_run.h"

#include "platform/user/system_class.h"

#include "win32.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <mutex>
#include <string>

namespace platform::ole {

namespace {

// Runs one dialog to its end and returns a single answer, whichever source it came from.
// RunFileDialog disables the owner, asks the hook if one is set, else the environment variable,
// else a real window, and then enables the owner again. A hook may leave the dialog open; its
// stack entry then stands in the waiting list until PlatformAnswerFileDialog fills it or
// CloseFileDialog sets closeRequested.
std::function<FileDialogAnswer(const FileDialogCall&)> dialogHook;

// One dialog asked of the hook. It lives on AskHook's stack and is reached from other threads only
// through the waiting list, under waitingLock.
struct Waiting {
    bool answered = false;
    FileDialogAnswer answer;
};
std::mutex waitingLock;
// Nested dialogs are appended, so the last entry is the innermost one and gets the next answer.
std::vector<Waiting*> waiting;

// Asks the hook; an answer that stays open waits in the modal loop for
// PlatformAnswerFileDialog. The dialog waits from before the hook is asked,
// so an answer from a thread the hook starts is never missed.
FileDialogAnswer AskHook(const FileDialogCall& call, RunningFileDialog& running)
{
    Waiting wait;
    {
        std::lock_guard<std::mutex> guard(waitingLock);
        waiting.push_back(&wait);
    }
    // Called without the lock, so the hook itself may call PlatformAnswerFileDialog, which takes
    // it.
    FileDialogAnswer answer = dialogHook(call);
    if (answer.kind == FileDialogAnswer::StaysOpen) {
        platform::user::RunModalLoop([&] {
            std::lock_guard<std::mutex> guard(waitingLock);
            return wait.answered || running.closeRequested;
        });
    }
    std::lock_guard<std::mutex> guard(waitingLock);
    // The entry must leave the list before wait goes out of scope, or a late answer would be
    // written to a dead stack object.
    std::erase(waiting, &wait);
    if (answer.kind == FileDialogAnswer::StaysOpen)
        answer = wait.answered && !running.closeRequested ? wait.answer : FileDialogAnswer{};
    return answer;
}

FileDialogAnswer RunWindow(const FileDialogCall& call, RunningFileDialog& running)
{
    running.view = FileDialogView::Create(call);
    running.view->Open();
    const bool finished = platform::user::RunModalLoop([&] { return !running.view->IsOpen(); });
    // Needed when a quit message ended the loop with the window still open; a window already
    // closed ignores it.
    running.view->Close();
    const FileDialogAnswer answer = finished ? running.view->Answer() : FileDialogAnswer{};
    // From here CloseFileDialog finds no view to close.
    running.view.reset();
    return answer;
}

} // namespace

void PlatformSetFileDialogHook(std::function<FileDialogAnswer(const FileDialogCall&)> hook)
{
    // An empty function removes the hook, and the next dialog uses the environment variable or the
    // window.
    dialogHook = std::move(hook);
}

bool PlatformAnswerFileDialog(const FileDialogAnswer& answer)
{
    {
        std::lock_guard<std::mutex> guard(waitingLock);
        // Only the innermost dialog can be answered, and only once; an outer one is not tried in
        // its place.
        if (waiting.empty() || waiting.back()->answered)
            return false;
        waiting.back()->answer = answer;
        waiting.back()->answered = true;
    }
    // An empty Qt event wakes the dialog's modal loop, which then looks
    // again, from whichever thread answered.
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, [] {}, Qt::QueuedConnection);
    return true;
}

FileDialogAnswer RunFileDialog(const FileDialogCall& call, RunningFileDialog& running)
{
    const bool disableOwner = call.owner != nullptr && IsWindowEnabled(call.owner);
    if (disableOwner)
        EnableWindow(call.owner, FALSE);

    FileDialogAnswer answer;
    if (dialogHook) {
        answer = AskHook(call, running);
    } else {
        answer = RunWindow(call, running);
    }
    if (running.closeRequested || answer.kind != FileDialogAnswer::Chosen || answer.paths.empty())
        answer = FileDialogAnswer{};

    if (disableOwner && IsWindow(call.owner)) {
        EnableWindow(call.owner, TRUE);
        SetActiveWindow(call.owner);
    }
    return answer;
}

void CloseFileDialog(RunningFileDialog& running)
{
    {
        std::lock_guard<std::mutex> guard(waitingLock);
        running.closeRequested = true;
    }
    // The lock is released by now, as closing the window runs Qt signal handlers. A dialog asked
    // of the hook has no view, and the flag alone ends it.
    if (running.view)
        running.view->Close();
}

} // namespace platform::ole
