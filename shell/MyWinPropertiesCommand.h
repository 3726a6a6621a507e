// Project > Properties...: the settings of the project selected in the
// Solution Explorer, or of the default project when none is.
#pragma once

namespace vantrel {

class MyWin;

namespace commands {

void ProjectProperties(MyWin& window);

}  // namespace commands
}  // namespace vantrel
