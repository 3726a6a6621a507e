// Every system class the platform provides, registered from this one table
// when the window system starts. A new class is one line here: its name and
// the function of its library that registers it (declared in that library's
// Qt-free header), and the library on vantrel_platform_start's link line.
#include "platform/comctl/classes.h"
#include "platform/ole/ole_private.h"
#include "platform/scintilla/scintilla_class.h"
#include "platform/user/dialog_private.h"
#include "platform/user/user_private.h"

namespace platform::user {

namespace {

struct SystemClass {
    const char* name;
    void (*registerClass)();
};

const SystemClass kSystemClasses[] = {
    {"#32770 (dialog)", &RegisterDialogClass},
    {"Button", &comctl::RegisterButton},
    {"Edit", &comctl::RegisterEdit},
    {"Static", &comctl::RegisterStatic},
    {"ComboBox", &comctl::RegisterComboBox},
    {"ComboBoxEx32", &comctl::RegisterComboBoxEx},
    {"tooltips_class32", &comctl::RegisterTooltip},
    {"SysTreeView32", &comctl::RegisterTreeView},
    {"SysListView32", &comctl::RegisterListView},
    {"TaskDialog", &comctl::RegisterTaskDialog},
    {"Scintilla", &scintilla::RegisterScintilla},
    // The COM classes of the common file dialogs, which are Qt windows too.
    {"FileOpenDialog and FileSaveDialog", &ole::RegisterFileDialogs},
    // The web browser control over Qt WebEngine.
    {"WebBrowser", &ole::RegisterWebBrowser},
};

} // namespace

void RegisterSystemClasses()
{
    for (const SystemClass& systemClass : kSystemClasses)
        systemClass.registerClass();
}

} // namespace platform::user
