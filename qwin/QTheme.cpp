#include "qwin/QTheme.h"

#include <atomic>

namespace quarn::qwin {

namespace {

std::atomic<QTheme*> currentTheme{nullptr};

QTheme& BuiltInTheme()
{
    // Made on first use; the language makes that safe across threads.
    static QTheme builtIn;
    return builtIn;
}

}  // namespace

QTheme& GetCurrentTheme()
{
    QTheme* theme = currentTheme.load();
    return theme != nullptr ? *theme : BuiltInTheme();
}

void SetCurrentTheme(QTheme* theme)
{
    currentTheme.store(theme);
}

}  // namespace quarn::qwin
