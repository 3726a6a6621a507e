/*
 * Finds the programs that builds and the editor's helpers rely on, and words the result for the
 * user. TakeInventory fills one record per table row, looking in the toolchain's own folder and
 * then on the search path; an empty path in a record means not found. The missing-tools message
 * and the report both work from those records, and the report also runs each found tool to learn
 * its version.
 */
#include "tools/ToolchainInventory.h"

#include "tools/CompilerLauncher.h"
#include "tools/ProcessRunner.h"

#include <cwchar>
#include <cwctype>

using quarn::core::QObArray;
using quarn::core::QString;

namespace tools {

namespace {

struct ToolRow {
    const wchar_t* name;
    // The file's name in the toolchain's "bin" folder and on PATH.
    const wchar_t* file;
    const wchar_t* package;
    bool needed;
};

// The row's position is also the index of its record in the caller's array, so the table needs
// exactly InventorySize rows; a shorter one would leave null names behind.
const ToolRow rows[InventorySize] = {
    {L"clang", L"clang", L"clang", true},       {L"clang++", L"clang++", L"clang", true},
    {L"lld", L"ld.lld", L"lld", true},          {L"lldb", L"lldb", L"lldb", false},
    {L"clangd", L"clangd", L"clangd", false},   {L"ccache", L"ccache", L"ccache", false},
    {L"distcc", L"distcc", L"distcc", false},
};

bool IsFile(const QString& path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Keeps everything the tool writes, not just one line; VersionIn does the picking.
class FirstLine : public ILogger {
public:
    void Write(const wchar_t* text) override { printed += text; }
    QString printed;
};

} // namespace

void TakeInventory(const ToolChainSet& toolchains, const QString& searchPath, FoundTool (&tools)[InventorySize])
{
    const CppToolChain* chain = toolchains.found ? toolchains.FindToolChain(0) : nullptr;
    QString binFolder;
    if (chain != nullptr) {
        // The separator is kept, so a file name can be appended directly. Should none be found and
        // ReverseFind answer -1, the folder is empty and only the search path is used.
        const int separator = chain->clangxxPath.ReverseFind(PATH_SEP);
        binFolder = chain->clangxxPath.Left(separator + 1);
    }
    for (int i = 0; i < InventorySize; ++i) {
        tools[i].name = rows[i].name;
        tools[i].package = rows[i].package;
        tools[i].needed = rows[i].needed;
        // Cleared first, because an empty path is what sends the search on below, and the caller's
        // array may hold an earlier result.
        tools[i].path.Empty();
        // The toolchain's own folder first: its tools are the ones builds run.
        if (binFolder.GetLength() > 0) {
            const QString inBin = binFolder + rows[i].file + CurrentProfile().programSuffix;
            if (IsFile(inBin))
                tools[i].path = inBin;
        }
        if (tools[i].path.GetLength() == 0)
            tools[i].path = FindProgram(rows[i].file, searchPath);
    }
}

// Empty when every needed tool has a path; absent optional tools do not count.
QString MissingToolchainMessage(const FoundTool (&tools)[InventorySize])
{
    QString missing;
    QString packages;
    for (const FoundTool& tool : tools) {
        if (!tool.needed || tool.path.GetLength() > 0)
            continue;
        missing += missing.GetLength() > 0 ? L", " : L"";
        missing += tool.name;
        // Two tools can share a package: with clang and clang++ both absent, "clang" is listed
        // once. The blanks around both texts make only whole names match, so "lld" is not found
        // inside "lldb".
        if (std::wcsstr(QString(L" ") + packages + L" ", QString(L" ") + tool.package + L" ") == nullptr)
            packages += packages.GetLength() > 0 ? QString(L" ") + tool.package : QString(tool.package);
    }
    if (missing.GetLength() == 0)
        return QString();
    return QString(L"No complete clang toolchain was found: ") + missing +
           L" missing. Builds need clang, clang++ and lld.\n\nInstall the Debian packages: " + packages +
           L"\n(sudo apt-get install " + packages + L"), then start Vantrel again.";
}

QString ToolVersion(const QString& path)
{
    FirstLine output;
    // A tool that answers anything but 0 has no known version, whatever it printed.
    if (RunTool(path, L"--version", &output) != 0)
        return QString();
    return VersionIn(output.printed);
}

QString VersionIn(const QString& text)
{
    // The first word that looks like a version number: digits with a dot
    // ("clang version 14.0.6", "Debian LLD 14.0.6", "distcc 3.4 x86_64"),
    // wherever its line stands; lines before it may be noise a tool
    // printed first.
    const QObArray<QString> lines = text.Split(L'\n');
    for (size_t i = 0; i < lines.GetCount(); ++i) {
        const QObArray<QString> words = lines[i]->Split(L' ');
        for (size_t j = 0; j < words.GetCount(); ++j) {
            QString word = *words[j];
            word.Replace(L'\r', L' ');
            const wchar_t* units = word;
            // A word passes when it starts with a digit, has a dot after that and holds nothing
            // but digits and dots. In "distcc 3.4 x86_64" the first word fails on its letter and
            // "3.4" is taken; "14" fails for want of a dot.
            if (word.GetLength() > 2 && std::iswdigit(units[0]) && word.Find(L'.') > 0 &&
                std::wcsspn(units, L"0123456789.") == static_cast<size_t>(word.GetLength()))
                return word;
        }
    }
    return QString();
}

// Starts every found tool once and waits for its output, so it takes longer than the inventory
// itself.
QString InventoryReport(const FoundTool (&tools)[InventorySize])
{
    QString report;
    for (const FoundTool& tool : tools) {
        report += tool.name;
        report += L": ";
        if (tool.path.GetLength() == 0) {
            report += QString(L"not found (Debian package ") + tool.package + L")\n";
            continue;
        }
        // An unknown version leaves just the path, as in "lld: /usr/bin/ld.lld"; a known one
        // follows after a comma.
        const QString version = ToolVersion(tool.path);
        report += tool.path;
        if (version.GetLength() > 0)
            report += QString(L", ") + version;
        report += L"\n";
    }
    return report;
}

} // namespace tools
