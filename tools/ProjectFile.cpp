// The project file: H and H header file names, then S and S source file
// names.
#include "core/ErrorText.h"
#include "files/QArchive.h"
#include "files/QFile.h"
#include "tools/ArchiveReader.h"
#include "tools/Project.h"
#include "tools/SafeFileWriter.h"

#include <utility>

namespace tools {

using quarn::core::QArchive;
using quarn::core::QObArray;
using quarn::core::QString;
using quarn::files::QFile;

namespace {

// The path of each item is the folder (ending with a separator) followed
// by the name; a name reaching outside the folder ("../lib/x.c") gives
// the path it leads to.
void ReadFileList(ArchiveReader& reader, const QString& folder, QObArray<MyFileItem>& list)
{
    const int count = reader.ReadCount();
    for (int i = 0; i < count; ++i) {
        QString fileName;
        reader.ReadString(fileName);
        list.Add(new MyFileItem(fileName, Project::ItemPath(folder, fileName)));
    }
}

// The system's reason, without the line break its texts end with.
QString OpenFailure(DWORD error)
{
    QString reason = error != 0 ? quarn::core::GetErrorText(error) : QString(L"The project file cannot be read.");
    int length = reason.GetLength();
    while (length > 0 && (reason[length - 1] == L'\r' || reason[length - 1] == L'\n'))
        --length;
    return reason.Left(length);
}

void WriteFileList(QArchive& archive, const QObArray<MyFileItem>& list)
{
    // Only names are stored; loading rebuilds each path from the folder it is given, so a moved
    // project still finds its files.
    archive.WriteInt32(static_cast<int>(list.GetCount()));
    for (size_t i = 0; i < list.GetCount(); ++i)
        archive.WriteString(list[i]->name);
}

} // namespace

bool Project::Load(const QString& projectFolder)
{
    folder = projectFolder;
    folder.AddBackslash();
    filePath = folder;
    filePath.AppendPath(name + L".xpro");

    QFile file;
    if (!file.Open(filePath, 0)) {
        loadError = OpenFailure(GetLastError());
        return false;
    }
    QObArray<MyFileItem> headers;
    QObArray<MyFileItem> sources;
    try {
        QArchive archive(file, 0, 4096);
        ArchiveReader reader(archive);
        ReadFileList(reader, folder, headers);
        ReadFileList(reader, folder, sources);
        archive.Close();
    } catch (...) {
        loadError = L"The project file is damaged.";
        return false;
    }
    file.Close();
    headerFiles = std::move(headers);
    sourceFiles = std::move(sources);
    loadError.Empty();
    return true;
}

bool Project::Save()
{
    if (!IsAvailable())
        return false;
    SafeFileWriter out(filePath);
    if (!out.Open(0x1000))
        return false;
    try {
        QArchive archive(out.File(), 1, 4096);
        WriteFileList(archive, headerFiles);
        WriteFileList(archive, sourceFiles);
        archive.Close();
        return out.Commit(!archive.WriteFailed());
    } catch (...) {
        return false;
    }
}

} // namespace tools
