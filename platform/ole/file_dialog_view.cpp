// File dialogs over QFileDialog, Qt's own widgets rather than the desktop's
// so it opens without a nested Qt loop and the caller's modal loop keeps
// serving the message queue.
#include "platform/ole/file_dialog_view.h"

#include "platform/qt/text.h"
#include "platform/user/system_class.h"

#include <QFileDialog>
#include <QStringList>
#include <QUrl>
#include <QWidget>

namespace platform::ole {

namespace {

using platform::qt::FromQString;
using platform::qt::ToQString;

// "Source (*.c;*.cpp)" with "*.c;*.cpp" becomes Qt's "Source (*.c;*.cpp) (*.c *.cpp)";
// the details Qt would show are hidden, so the name reads as given. "*.*"
// means every file, as on Windows, not only names with a dot.
QString NameFilter(const std::wstring& name, const std::wstring& spec)
{
    // Empty parts are dropped and the rest are trimmed, so "*.c; *.cpp;" gives "*.c" and "*.cpp".
    QStringList patterns;
    for (QString pattern : ToQString(spec).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        pattern = pattern.trimmed();
        patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    }
    // A spec without a pattern falls back to every file, so the parentheses that Qt parses are not
    // left empty.
    if (patterns.isEmpty())
        patterns << QStringLiteral("*");
    return ToQString(name) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// Builds the whole dialog from the call in its constructor. Open then shows it and returns at
// once, and the finished handler stores the answer that the caller's loop collects when IsOpen
// turns false.
class QtFileDialog final : public FileDialogView {
public:
    explicit QtFileDialog(const FileDialogCall& call)
    {
        // A null owner, or one without a widget, leaves the dialog without a parent. Otherwise the
        // parent is the owner's top-level widget, even when the owner itself is a child.
        QWidget* parent = nullptr;
        if (call.owner != nullptr) {
            if (QWidget* widget = platform::user::WindowWidget(call.owner))
                parent = widget->window();
        }
        dialog = new QFileDialog(parent);
        // Closing must not delete the dialog: the finished handler still reads from it, and the
        // destructor disposes of it.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        // Set before the other properties, as Qt asks for this option.
        dialog->setOption(QFileDialog::DontUseNativeDialog, true);
        dialog->setOption(QFileDialog::HideNameFilterDetails, true);
        dialog->setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::NonModal);
        if (!call.title.empty())
            dialog->setWindowTitle(ToQString(call.title));
        else
            dialog->setWindowTitle(call.save ? QStringLiteral("Save As")
                                             : (call.options & FOS_PICKFOLDERS) ? QStringLiteral("Select Folder")
                                                                                : QStringLiteral("Open"));

        // The first match decides: saving goes before the options, and picking folders before
        // multiple selection.
        if (call.save) {
            dialog->setAcceptMode(QFileDialog::AcceptSave);
            dialog->setFileMode(QFileDialog::AnyFile);
            // Qt's option is the reverse of the flag: without FOS_OVERWRITEPROMPT the question is
            // switched off.
            dialog->setOption(QFileDialog::DontConfirmOverwrite, (call.options & FOS_OVERWRITEPROMPT) == 0);
        } else if (call.options & FOS_PICKFOLDERS) {
            dialog->setFileMode(QFileDialog::Directory);
            dialog->setOption(QFileDialog::ShowDirsOnly, true);
        } else if (call.options & FOS_ALLOWMULTISELECT) {
            dialog->setFileMode(QFileDialog::ExistingFiles);
        } else {
            dialog->setFileMode((call.options & FOS_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        }

        if (!(call.options & FOS_PICKFOLDERS) && !call.fileTypes.empty()) {
            for (const auto& [name, spec] : call.fileTypes) {
                filters << NameFilter(name, spec);
                // The bare name is kept at the same index as its filter, for TypeIndex to match.
                names << ToQString(name).trimmed();
            }
            dialog->setNameFilters(filters);
            // With three types, index 3 selects filters[2], while 0 or 7 falls back to the first.
            const UINT index = call.fileTypeIndex >= 1 && call.fileTypeIndex <= filters.size() ? call.fileTypeIndex : 1;
            dialog->selectNameFilter(filters[static_cast<qsizetype>(index - 1)]);
        }
        if (!call.defaultExtension.empty()) {
            // Both ".txt" and "txt" give the suffix "txt".
            QString suffix = ToQString(call.defaultExtension);
            if (suffix.startsWith(QLatin1Char('.')))
                suffix.remove(0, 1);
            dialog->setDefaultSuffix(suffix);
        }
        const std::wstring& folder = !call.folder.empty()         ? call.folder
                                     : !call.recentFolder.empty() ? call.recentFolder
                                                                  : call.defaultFolder;
        if (!folder.empty())
            dialog->setDirectory(ToQString(folder));
        if (!call.fileName.empty())
            dialog->selectFile(ToQString(call.fileName));
        if (!call.okButtonLabel.empty())
            dialog->setLabelText(QFileDialog::Accept, ToQString(call.okButtonLabel));
        if (!call.fileNameLabel.empty())
            dialog->setLabelText(QFileDialog::FileName, ToQString(call.fileNameLabel));
        if (!call.places.empty()) {
            // setSidebarUrls replaces the list, so the places are appended to the entries already
            // there.
            QList<QUrl> urls = dialog->sidebarUrls();
            for (const std::wstring& place : call.places)
                urls << QUrl::fromLocalFile(ToQString(place));
            dialog->setSidebarUrls(urls);
        }

        QObject::connect(dialog, &QFileDialog::finished, dialog, [this](int result) {
            // Starts as cancelled, so a rejected dialog needs nothing more.
            answer = FileDialogAnswer{};
            if (result == QDialog::Accepted) {
                answer.kind = FileDialogAnswer::Chosen;
                for (const QString& file : dialog->selectedFiles())
                    answer.paths.push_back(FromQString(file));
                // Accepting without a file counts as cancelled, so Chosen comes with at least one
                // path.
                if (answer.paths.empty())
                    answer.kind = FileDialogAnswer::Cancelled;
                answer.fileTypeIndex = TypeIndex(dialog->selectedNameFilter());
            }
            // Cleared last: once IsOpen answers false, the answer is complete.
            open = false;
        });
    }

    ~QtFileDialog() override
    {
        dialog->hide();
        // Deferred, since the view may be destroyed while Qt is still inside a call of the dialog.
        dialog->deleteLater();
    }

    void Open() override
    {
        open = true;
        dialog->open();
        dialog->raise();
        dialog->activateWindow();
    }
    bool IsOpen() const override { return open; }
    void Close() override
    {
        // reject emits finished before it returns, so the handler has stored Cancelled and cleared
        // open by then. A dialog that is already closed keeps its answer.
        if (open)
            dialog->reject();
    }
    FileDialogAnswer Answer() const override { return answer; }

private:
    // 1-based; Qt names the chosen filter without its hidden details.
    UINT TypeIndex(const QString& selected) const
    {
        // For the name "Text" with "*.txt", both "Text (*.txt)" and "Text" match. A bare name
        // shared by two types answers the first.
        for (qsizetype i = 0; i < filters.size(); ++i) {
            if (filters[i] == selected || names[i] == selected)
                return static_cast<UINT>(i + 1);
        }
        // No match; 0 keeps the type that was set.
        return 0;
    }

    QFileDialog* dialog = nullptr;
    QStringList filters;
    QStringList names;
    bool open = false;
    FileDialogAnswer answer;
};

} // namespace

std::unique_ptr<FileDialogView> FileDialogView::Create(const FileDialogCall& call)
{
    return std::make_unique<QtFileDialog>(call);
}

} // namespace platform::ole
