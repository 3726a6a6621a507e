/*
 * Turns the text of a settings file into ProjectSettings and back, keeping what the user wrote in
 * it. Reading decodes the bytes, splits them into lines and classifies each with ReadLine; Apply
 * stores the accepted ones, and a single refused line puts everything back to the defaults.
 * Writing reads the file again, expresses the settings as canonical lines, keeps the old lines
 * that still match one, and appends the rest. Both directions depend on the Keys table and on
 * Canonical, so a setting must be spelled the same way in each.
 */
#include "tools/ProjectSettingsFile.h"

#include "core/ErrorText.h"
#include "core/QBuffer.h"
#include "files/QFile.h"
#include "files/QPathStr.h"
#include "tools/SafeFileWriter.h"

#include <cwchar>
#include <iterator>

using quarn::core::QBuffer;
using quarn::core::QObArray;
using quarn::core::QString;
using quarn::files::QFile;
using quarn::files::QPathStr;

namespace tools {

namespace {

// A settings file is a few lines; anything this large is not one.
const DWORD LargestFile = 1024 * 1024;
// Longer lines are cut in messages.
const int ShownLineLength = 80;

enum class Key {
    Kind,
    CStandard,
    CxxStandard,
    Include,
    Define,
    CompilerFlags,
    LinkerFlags,
    Library,
    Depends,
    RunFolder,
    RunArguments,
};

struct KeyInfo {
    const wchar_t* name;
    Key key;
    // May hold for one configuration only.
    bool scoped;
    // May come on several lines.
    bool repeated;
};

// The position of a row matters: ParseProjectSettings uses it as the index of its "seen" flags.
// Each Key needs a row here, because KeyFor falls back to the first one.
const KeyInfo Keys[] = {
    {L"kind", Key::Kind, false, false},
    {L"c-standard", Key::CStandard, false, false},
    {L"c++-standard", Key::CxxStandard, false, false},
    {L"include", Key::Include, true, true},
    {L"define", Key::Define, true, true},
    {L"compiler-flags", Key::CompilerFlags, true, true},
    {L"linker-flags", Key::LinkerFlags, true, true},
    {L"library", Key::Library, true, true},
    {L"depends", Key::Depends, false, true},
    {L"run-folder", Key::RunFolder, false, false},
    {L"run-arguments", Key::RunArguments, false, false},
};

// In the order of ProjectKind. Apply casts an index in this list to the enum and SettingLines goes
// the other way, so both must be extended at the same place.
const wchar_t* const KindNames[] = {L"console", L"static-library", L"shared-library"};

// Written only when there was no text before. Each line starts with "#", so ReadLine takes it as a
// comment when the file is read again.
const wchar_t Header[] = L"# Vantrel project settings: one \"name = value\" a line; \"#\" starts a comment.\n"
                         L"# Names: kind, c-standard, c++-standard, include, define, compiler-flags,\n"
                         L"# linker-flags, library, depends, run-folder, run-arguments; the five from\n"
                         L"# include to library may start with \"Debug.\" or \"Release.\".\n";

bool IsBlank(wchar_t ch)
{
    return ch == L' ' || ch == L'\t';
}


// Tabs are allowed. SplitLines drops a carriage return only directly before a line feed, so one in
// the middle of a line is caught here.
bool HasControl(const QString& text)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t ch = text[i];
        if ((ch < 0x20 && ch != L'\t') || ch == 0x7F)
            return true;
    }
    return false;
}

// Quotes count as well as blanks, so a language standard stays one plain word.
bool HasBlank(const QString& text)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        if (IsBlank(text[i]) || text[i] == L'"' || text[i] == L'\'')
            return true;
    }
    return false;
}

// The "++" tells the two languages apart: "gnu++17" is C++, "gnu17" is not. ValueRefusal uses this
// to accept the one and to turn it away for the other.
bool IsCxxStandard(const QString& value)
{
    return std::wcsstr(value, L"++") != nullptr;
}

// One line of the file, read.
struct Line {
    enum Kind { Comment, Setting, Refused } kind = Comment;
    // Set for a Setting and null otherwise, so the kind must be checked before it is followed. It
    // points into Keys, which is what lets the parser compute the row's index.
    const KeyInfo* key = nullptr;
    int scope = AllConfigurations;
    QString value;
    // Why it was refused.
    QString reason;
};

// Starts from a fresh Line, so a key, scope or value that was already read does not remain in a
// refused one.
Line Refuse(const QString& reason)
{
    Line line;
    line.kind = Line::Refused;
    line.reason = reason;
    return line;
}

const KeyInfo* FindKey(const QString& name)
{
    for (const KeyInfo& key : Keys) {
        if (name == key.name)
            return &key;
    }
    return nullptr;
}

// Why the value cannot be the key's; empty when it can.
QString ValueRefusal(const KeyInfo& key, const QString& value)
{
    QString reason;
    switch (key.key) {
    case Key::Kind:
        for (const wchar_t* name : KindNames) {
            if (value == name)
                return reason;
        }
        reason = L"kind is console, static-library or shared-library";
        break;
    case Key::CStandard:
        // The C++ case below needs no test for an empty value, since an empty text has no "++" in
        // it; here it must be asked for.
        if (value.GetLength() == 0 || HasBlank(value) || IsCxxStandard(value))
            reason = L"not a C standard (such as c17 or gnu11)";
        break;
    case Key::CxxStandard:
        if (HasBlank(value) || !IsCxxStandard(value))
            reason = L"not a C++ standard (such as c++20 or gnu++17)";
        break;
    case Key::Include:
    case Key::Define:
    case Key::Library:
    case Key::Depends:
        if (value.GetLength() == 0)
            reason.Format(L"%s needs a value", key.name);
        break;
    case Key::CompilerFlags:
    case Key::LinkerFlags:
    case Key::RunFolder:
    case Key::RunArguments:
        // Free text, which may also be empty.
        break;
    }
    return reason;
}

// Works in a fixed order: comment, control characters, name and value, scope, key, and last the
// value, whose rules depend on the key. The first thing that does not fit becomes the reason.
Line ReadLine(const QString& raw)
{
    const QString text = TrimBlanks(raw);
    // Tested after trimming, so an indented "#" starts a comment too, and before the control
    // check, so comments may hold any character.
    if (text.GetLength() == 0 || text[0] == L'#')
        return Line();
    if (HasControl(text))
        return Refuse(L"holds a control character");
    // Only the first "=" separates: "define = LEVEL=2" gives the name "define" and the value
    // "LEVEL=2".
    const int equals = text.Find(L'=');
    if (equals < 0)
        return Refuse(L"not \"name = value\"");
    QString name = TrimBlanks(text.Left(equals));
    Line line;
    line.kind = Line::Setting;
    line.value = TrimBlanks(text.Mid(equals + 1));
    // No name in Keys has a dot, so a dot can only end a configuration: "Debug.define" gives scope
    // 1 and the name "define".
    const int dot = name.Find(L'.');
    if (dot >= 0) {
        const QString scope = name.Left(dot);
        line.scope = -1;
        // Starts at 1 because the name of scope 0 is empty; otherwise ".define" would pass as a
        // setting for every configuration.
        for (int i = 1; i < ScopeCount; ++i) {
            if (scope == ScopeNames[i])
                line.scope = i;
        }
        if (line.scope < 0)
            return Refuse(QString(L"unknown configuration \"") + scope + L"\" (Debug or Release)");
        name = name.Mid(dot + 1);
    }
    line.key = FindKey(name);
    if (line.key == nullptr)
        return Refuse(QString(L"unknown setting \"") + name + L"\"");
    if (line.scope != AllConfigurations && !line.key->scoped)
        return Refuse(QString(name) + L" holds for every configuration");
    const QString refusal = ValueRefusal(*line.key, line.value);
    if (refusal.GetLength() > 0)
        return Refuse(refusal);
    return line;
}

// Null for a key that has no list in ScopedSettings.
QObArray<QString>* ListOf(ScopedSettings& scoped, Key key)
{
    switch (key) {
    case Key::Include:
        return &scoped.includeFolders;
    case Key::Define:
        return &scoped.defines;
    case Key::CompilerFlags:
        return &scoped.compilerFlags;
    case Key::LinkerFlags:
        return &scoped.linkerFlags;
    case Key::Library:
        return &scoped.libraries;
    default:
        return nullptr;
    }
}

// Takes only lines that ReadLine returned as a Setting: the key is then set, the scope is a valid
// index and the value has passed ValueRefusal. Lists grow with each call, while single values are
// replaced.
void Apply(const Line& line, ProjectSettings& settings)
{
    switch (line.key->key) {
    case Key::Kind:
        for (size_t i = 0; i < std::size(KindNames); ++i) {
            if (line.value == KindNames[i])
                settings.kind = static_cast<ProjectKind>(i);
        }
        break;
    case Key::CStandard:
        settings.cStandard = line.value;
        break;
    case Key::CxxStandard:
        settings.cxxStandard = line.value;
        break;
    case Key::Depends:
        settings.dependencies.Add(new QString(line.value));
        break;
    case Key::RunFolder:
        settings.runFolder = line.value;
        break;
    case Key::RunArguments:
        settings.runArguments = line.value;
        break;
    default:
        // The result of ListOf is used without a null test, so a key without a scoped list must
        // have a case of its own above.
        ListOf(settings.scopes[line.scope], line.key->key)->Add(new QString(line.value));
        break;
    }
}

// Makes a line fit for a message: control characters, tabs inside the text included, become "?",
// and a line of 100 characters shows its first 80 and "...".
QString Shown(const QString& raw)
{
    const QString trimmed = TrimBlanks(raw);
    QString text;
    for (int i = 0; i < trimmed.GetLength() && i < ShownLineLength; ++i)
        text += trimmed[i] < 0x20 || trimmed[i] == 0x7F ? L'?' : trimmed[i];
    if (trimmed.GetLength() > ShownLineLength)
        text += L"...";
    return text;
}

// The file's lines, without their line breaks; blank ones too, so that
// the numbers are the file's.
QObArray<QString> SplitLines(const QString& text)
{
    // "a\r\nb" gives "a" and "b". A line break at the very end adds no empty line after it, and an
    // empty text gives no lines. FormatProjectSettings walks the original by the same line feeds,
    // so both must split alike.
    QObArray<QString> lines;
    const int length = text.GetLength();
    int start = 0;
    while (start < length) {
        int end = text.Find(L'\n', start);
        const int next = end < 0 ? length : end + 1;
        if (end < 0)
            end = length;
        if (end > start && text[end - 1] == L'\r')
            --end;
        lines.Add(new QString(text.Mid(start, end - start)));
        start = next;
    }
    return lines;
}

// The setting as its line is written.
QString Canonical(const KeyInfo& key, int scope, const QString& value)
{
    // Scope 1 with the key define and the value TRACE gives "Debug.define = TRACE". The same text
    // is written to the file and used to compare old lines with wanted ones, so differences in
    // blanks do not matter there.
    QString line;
    if (scope != AllConfigurations)
        line = QString(ScopeNames[scope]) + L".";
    line += key.name;
    line += L" = ";
    line += value;
    return line;
}

const KeyInfo& KeyFor(Key key)
{
    for (const KeyInfo& info : Keys) {
        if (info.key == key)
            return info;
    }
    // Not reached while every Key has a row in the table.
    return Keys[0];
}

void AddList(QObArray<QString>& lines, Key key, int scope, const QObArray<QString>& values)
{
    for (size_t i = 0; i < values.GetCount(); ++i)
        lines.Add(new QString(Canonical(KeyFor(key), scope, *values[i])));
}

// An empty value stands for the default and gets no line.
void AddValue(QObArray<QString>& lines, Key key, const QString& value)
{
    if (value.GetLength() > 0)
        lines.Add(new QString(Canonical(KeyFor(key), AllConfigurations, value)));
}

// Every setting that is not the default, as its line, in the order of the
// names.
QObArray<QString> SettingLines(const ProjectSettings& settings)
{
    QObArray<QString> lines;
    // Program is the default, and a file without a kind line reads back as that.
    if (settings.kind != ProjectKind::Program)
        AddValue(lines, Key::Kind, KindNames[static_cast<int>(settings.kind)]);
    AddValue(lines, Key::CStandard, settings.cStandard);
    AddValue(lines, Key::CxxStandard, settings.cxxStandard);
    for (int scope = 0; scope < ScopeCount; ++scope) {
        const ScopedSettings& scoped = settings.scopes[scope];
        AddList(lines, Key::Include, scope, scoped.includeFolders);
        AddList(lines, Key::Define, scope, scoped.defines);
        AddList(lines, Key::CompilerFlags, scope, scoped.compilerFlags);
        AddList(lines, Key::LinkerFlags, scope, scoped.linkerFlags);
        AddList(lines, Key::Library, scope, scoped.libraries);
    }
    AddList(lines, Key::Depends, AllConfigurations, settings.dependencies);
    AddValue(lines, Key::RunFolder, settings.runFolder);
    AddValue(lines, Key::RunArguments, settings.runArguments);
    return lines;
}

// Takes the line out of the list when it is there.
bool TakeLine(QObArray<QString>& lines, const QString& line)
{
    // Takes out one match only, so repeated values are counted: with "define = A" twice in the
    // file and once in the settings, the first line is kept and the second goes.
    for (size_t i = 0; i < lines.GetCount(); ++i) {
        if (*lines[i] == line) {
            lines.RemoveAt(i, 1);
            return true;
        }
    }
    return false;
}

// The file's bytes as text; false, with the line, when they are no UTF-8.
bool DecodeUtf8(const QBuffer& bytes, QString& text, QString& errors)
{
    // Handled apart because &bytes[0] needs at least one element and MultiByteToWideChar reports a
    // size of 0 as an error.
    if (bytes.GetCount() == 0) {
        text = L"";
        return true;
    }
    const char* data = reinterpret_cast<const char*>(&bytes[0]);
    const int size = static_cast<int>(bytes.GetCount());
    // With no output buffer this call only checks the bytes and counts the characters;
    // MB_ERR_INVALID_CHARS makes it return 0 for a malformed sequence.
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, data, size, nullptr, 0) > 0) {
        text = QString(data, size, CP_UTF8);
        return true;
    }
    int number = 1;
    int start = 0;
    // Runs only after the whole text failed, to find the line to name. It goes one step past the
    // last byte so that a final line without a line break is checked too. Splitting at the byte
    // for "\n" cannot cut a character, as UTF-8 uses that byte for nothing else.
    for (int i = 0; i <= size; ++i) {
        if (i < size && data[i] != '\n')
            continue;
        const int length = i - start;
        if (length > 0 && MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, data + start, length, nullptr, 0) == 0) {
            errors.Format(L"line %d: not UTF-8 text: %s", number,
                          static_cast<const wchar_t*>(Shown(QString(data + start, length, CP_UTF8))));
            return false;
        }
        start = i + 1;
        ++number;
    }
    errors = L"not UTF-8 text";
    return false;
}

// A file that is not there is a success with missing set, so the caller can use the defaults. A
// missing folder counts the same; other failures to open give false and a reason.
bool ReadBytes(const QString& path, QBuffer& bytes, bool& missing, QString& reason)
{
    missing = false;
    QFile file;
    if (!file.Open(path, 0)) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            missing = true;
            return true;
        }
        reason = quarn::core::GetErrorText(error);
        return false;
    }
    unsigned char chunk[16384];
    for (;;) {
        const DWORD read = file.Read(chunk, sizeof chunk);
        if (read == 0)
            break;
        // Tested before the chunk is added, so the buffer never grows past the limit. A file of
        // exactly 1048576 bytes is still accepted.
        if (bytes.GetCount() + read > LargestFile) {
            reason = L"the file is larger than 1 MB, too large for project settings";
            return false;
        }
        for (DWORD i = 0; i < read; ++i)
            bytes.Add(chunk[i]);
    }
    return true;
}

QString StripLineBreak(const QString& text)
{
    int length = text.GetLength();
    while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n'))
        --length;
    return text.Left(length);
}

} // namespace

QString ProjectSettingsPath(const QString& projectFolder, const QString& name)
{
    QPathStr path(projectFolder);
    path.AppendPath(name + L".xpro.props");
    return path;
}

bool ParseProjectSettings(const QString& text, ProjectSettings& settings, QString& errors)
{
    // Reset first, so nothing the caller had in settings mixes with what the text says.
    settings = ProjectSettings();
    errors.Empty();
    // One flag for each row of Keys, used only for settings that may come once.
    bool seen[std::size(Keys)] = {};
    const QObArray<QString> lines = SplitLines(text);
    for (size_t i = 0; i < lines.GetCount(); ++i) {
        QString raw = *lines[i];
        // A byte-order mark may open the file.
        if (i == 0 && raw.GetLength() > 0 && raw[0] == 0xFEFF)
            raw = raw.Mid(1);
        Line line = ReadLine(raw);
        if (line.kind == Line::Setting && !line.key->repeated) {
            // The reference points into the array and not into line, so it stays valid when line
            // is replaced by a refusal just below.
            bool& once = seen[line.key - Keys];
            if (once)
                line = Refuse(QString(line.key->name) + L" is set twice");
            once = true;
        }
        // A refused line does not end the loop, so the user sees all of them in one message.
        if (line.kind == Line::Setting) {
            Apply(line, settings);
        } else if (line.kind == Line::Refused) {
            QString message;
            // Lines are counted from 1, and blank ones are in the list, so the number is the one
            // an editor shows.
            message.Format(L"line %d: %s: %s", static_cast<int>(i + 1), static_cast<const wchar_t*>(line.reason),
                           static_cast<const wchar_t*>(Shown(raw)));
            if (errors.GetLength() > 0)
                errors += L"\n";
            errors += message;
        }
    }
    if (errors.GetLength() > 0) {
        // Accepted lines were applied as they came, so they must be undone here to leave only
        // defaults.
        settings = ProjectSettings();
        return false;
    }
    return true;
}

QString FormatProjectSettings(const ProjectSettings& settings, const QString& original)
{
    // The lines still to be written. The loop over the old text takes out those it finds there,
    // and what remains is added at the end.
    QObArray<QString> wanted = SettingLines(settings);
    // One CRLF anywhere in the old text is enough to use CRLF for the added lines; kept lines
    // retain the break they had.
    const bool crlf = std::wcsstr(original, L"\r\n") != nullptr;
    const wchar_t* const lineBreak = crlf ? L"\r\n" : L"\n";
    QString text;
    // Nothing to say makes no file.
    if (original.GetLength() == 0 && wanted.GetCount() == 0)
        return text;
    if (original.GetLength() == 0)
        text = Header;
    // Each line of the file with its own line break, byte for byte.
    const QObArray<QString> lines = SplitLines(original);
    int start = 0;
    // With "# note", "define = A" and "define = B" in the file and A and C in the settings, the
    // comment stays, A stays and is taken from wanted, B is dropped, and "define = C" is added
    // after the loop.
    for (size_t i = 0; i < lines.GetCount(); ++i) {
        int next = original.Find(L'\n', start);
        next = next < 0 ? original.GetLength() : next + 1;
        const QString& raw = *lines[i];
        // The byte-order mark is skipped only for reading the line; the copy below is made from
        // the original and still has it.
        const Line line = ReadLine(i == 0 && raw.GetLength() > 0 && raw[0] == 0xFEFF ? raw.Mid(1) : raw);
        // A setting's line stays as the user wrote it while the setting
        // does; one that went, or changed, goes.
        if (line.kind != Line::Setting || TakeLine(wanted, Canonical(*line.key, line.scope, line.value)))
            text += original.Mid(start, next - start);
        start = next;
    }
    // The last kept line may have no line break; without this the first added setting would run on
    // in the same line.
    if (wanted.GetCount() > 0 && text.GetLength() > 0 && text.GetLastChar() != L'\n')
        text += lineBreak;
    for (size_t i = 0; i < wanted.GetCount(); ++i) {
        text += *wanted[i];
        text += lineBreak;
    }
    return text;
}

bool ReadProjectSettings(const QString& path, ProjectSettings& settings, QString& error, QString* text)
{
    settings = ProjectSettings();
    error.Empty();
    if (text != nullptr)
        text->Empty();
    QBuffer bytes;
    bool missing = false;
    QString reason;
    QString content;
    // Each step runs only if the one before succeeded, and the step that fails leaves its message
    // in reason. A missing file skips decoding and parsing, so the defaults set above remain.
    if (ReadBytes(path, bytes, missing, reason) && (missing || DecodeUtf8(bytes, content, reason)) &&
        (missing || ParseProjectSettings(content, settings, reason))) {
        if (text != nullptr)
            *text = content;
        return true;
    }
    error = path + L":\n" + StripLineBreak(reason);
    return false;
}

bool WriteProjectSettings(const QString& path, const ProjectSettings& settings, QString& error)
{
    // Read only to check that the file parses and to get its text; the values in current are not
    // used.
    ProjectSettings current;
    QString original;
    if (!ReadProjectSettings(path, current, error, &original))
        return false;
    const QString text = FormatProjectSettings(settings, original);
    // A project that never had settings gets no file for the defaults.
    if (text.GetLength() == original.GetLength() && (text.GetLength() == 0 || text == original))
        return true;

    // The first call returns the number of bytes. The length is passed explicitly, so no
    // terminating zero is counted or written.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), nullptr, 0, nullptr, nullptr);
    QBuffer bytes;
    // Fills the buffer to its full size, since the conversion below writes straight into its
    // elements.
    for (int i = 0; i < size; ++i)
        bytes.Add(0);
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), reinterpret_cast<char*>(&bytes[0]), size, nullptr,
                            nullptr);
    SafeFileWriter out(path);
    bool written = out.Open(0x1000, size);
    // Fewer bytes written than asked counts as a failure. An empty text skips the write but is
    // still committed.
    if (written && size > 0)
        written = out.File().Write(&bytes[0], static_cast<DWORD>(size)) == static_cast<DWORD>(size);
    // Called after a failed open or write too, with that outcome passed in, so this one test
    // covers all three steps.
    if (!out.Commit(written)) {
        error = path + L":\n" + StripLineBreak(quarn::core::GetErrorText(out.error));
        return false;
    }
    return true;
}

} // namespace tools
