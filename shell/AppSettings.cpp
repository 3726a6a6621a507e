/*
 * Keeps the settings in one file that Serialize both writes and reads, so its two halves must list
 * the fields in the same order. Load has to run before Save, because it decides settingsPath,
 * which Save writes to. Failures inside either of them travel as QError: Load turns one into
 * false, while Save shows its message first and then answers false.
 */
#include "shell/AppSettings.h"

#include "core/ErrorText.h"
#include "core/QError.h"
#include "files/QFile.h"
#include "tools/ArchiveReader.h"
#include "tools/ErrorBox.h"
#include "tools/SafeFileWriter.h"

namespace vantrel {

using quarn::core::GetErrorText;
using quarn::core::QArchive;
using quarn::core::QError;
using quarn::core::QString;
using quarn::files::QFile;

namespace {

// More open files than this are not reserved for up front: the count comes
// from the file and may be damaged.
constexpr int reserveLimit = 1024;

} // namespace

// These values stay in force when the settings file cannot be opened or carries another version.
// Of the flags only the start page is on.
AppSettings::AppSettings()
    : explorerWidth(0),
      outputTop(0),
      theme(0),
      outputVisible(false),
      explorerVisible(false),
      showStartPage(true)
{
}

bool AppSettings::Load(const QString& fallbackPath)
{
    PWSTR known = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &known)) && known != nullptr) {
        QString folder = QString(known) + PATH_SEP + L"Orlimar";
        // CreateDirectoryW makes one level at a time, so the outer folder comes first. Its result
        // is not looked at, since it also fails when the folder already exists.
        CreateDirectoryW(folder, nullptr);
        folder = folder + PATH_SEP + L"Vantrel";
        CreateDirectoryW(folder, nullptr);
        settingsPath = folder + PATH_SEP + L"vtr.sconf";
    } else {
        settingsPath = fallbackPath;
    }
    // Runs after both branches, because the buffer is the caller's to free even when the lookup
    // fails; freeing null does nothing.
    CoTaskMemFree(known);

    QFile file;
    // settingsPath is already set here, so a first run without a file can still save later.
    if (!file.Open(settingsPath, 0))
        return false;
    try {
        QArchive archive(file, 0, 4096);
        Serialize(archive);
        archive.Close();
    } catch (QError&) {
        return false;
    }
    file.Close();
    return true;
}

bool AppSettings::Save()
{
    try {
        tools::SafeFileWriter out(settingsPath);
        if (!out.Open(0x1001))
            throw QError(GetErrorText(out.error));
        QArchive archive(out.File(), 1, 4096);
        Serialize(archive);
        archive.Close();
        // The archive is closed before WriteFailed is asked, so a failure while closing counts too
        // and Commit is told not to keep the file.
        if (!out.Commit(!archive.WriteFailed()))
            throw QError(GetErrorText(out.error));
        return true;
    } catch (QError& error) {
        tools::ShowErrorBox(error.message);
        return false;
    }
}

// File order: the version, theme, the two layout numbers, the three flags,
// the three texts, then the open files with their count.
void AppSettings::Serialize(QArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteInt32(SETTINGS_VERSION)
            .WriteInt32(theme)
            .WriteInt32(explorerWidth)
            .WriteInt32(outputTop)
            .WriteBool(outputVisible)
            .WriteBool(explorerVisible)
            .WriteBool(showStartPage)
            .WriteString(newProjectLocation)
            .WriteString(compilerParams)
            .WriteString(linkerParams)
            .WriteInt32(static_cast<int>(openFiles.GetCount()));
        for (size_t i = 0; i < openFiles.GetCount(); ++i)
            archive.WriteString(*openFiles[i]);
        return;
    }

    // A string that runs past the end of the file is not taken.
    tools::ArchiveReader reader(archive);
    int version = 0;
    reader.ReadInt32(version);
    // The fields carry no names or tags, so any change to their order or types needs a new
    // SETTINGS_VERSION. Returning without an exception makes Load answer true.
    if (version != SETTINGS_VERSION)
        return;
    reader.ReadInt32(theme)
        .ReadInt32(explorerWidth)
        .ReadInt32(outputTop)
        .ReadBool(outputVisible)
        .ReadBool(explorerVisible)
        .ReadBool(showStartPage)
        .ReadString(newProjectLocation)
        .ReadString(compilerParams)
        .ReadString(linkerParams);
    int count = 0;
    reader.ReadInt32(count);
    if (count == 0)
        return;
    if (count < 0)
        throw QError(L"load error!");
    // The limit bounds only the reservation, not the loop: a count of 5000 reserves 1024 further
    // places and still reads 5000 paths.
    openFiles.Reserve(openFiles.GetCount() + static_cast<size_t>(count < reserveLimit ? count : reserveLimit));
    for (int i = 0; i < count; ++i) {
        QString path;
        reader.ReadString(path);
        openFiles.Add(new QString(path));
    }
}

} // namespace vantrel
