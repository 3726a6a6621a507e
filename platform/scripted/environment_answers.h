// Answers for scripted runs of a test build: environment variables that
// answer every message box, file dialog and popup menu without a person.
// Only builds made with VANTREL_TEST_HOOKS have this library, and only the
// main of such a build installs it. The platform libraries themselves never
// read these variables, so a program built without the option ignores them.
// Platform-private; plain C++.
#pragma once

namespace platform::scripted {

// Sets the test hook of each kind whose variable is set now:
//   VANTREL_TEST_MESSAGEBOX  a number, or a button name (OK, CANCEL, YES, NO,
//                            ABORT, RETRY, IGNORE, TRYAGAIN, CONTINUE); a
//                            button the box lacks gives its default button
//   VANTREL_TEST_FILEDIALOG  "cancel", or the chosen paths separated by ':'
//                            (relative ones are taken from the current folder)
//   VANTREL_TEST_POPUPMENU   the command id chosen
// Each box and dialog answered is written to standard error. The answers
// are taken as they stand: the checks a person meets in the real dialog
// (FOS_*MUSTEXIST) are not applied to them.
void InstallEnvironmentAnswers();

} // namespace platform::scripted
