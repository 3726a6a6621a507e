#include "editor/QScintilla.h"

#include <cstdio>
#include <memory>

namespace editor {

namespace {

// Files move between disk and the component in blocks of this size.
constexpr size_t kBlockSize = 0x20000;

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

FilePtr OpenFile(const wchar_t* path, const wchar_t* mode)
{
    FILE* file = nullptr;
    if (path == nullptr || _wfopen_s(&file, path, mode) != 0)
        return nullptr;
    return FilePtr(file);
}

}  // namespace

const wchar_t* QScintilla::ClassName()
{
    return L"Scintilla";
}

bool QScintilla::Create(quarn::qwin::QWindow* parent, int id, DWORD style)
{
    const bool created = QControl::Create(parent, id, style | WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
    Send(SCI_SETTABWIDTH, (WPARAM)tabWidth);
    return created;
}

LRESULT QScintilla::Send(UINT message, WPARAM wParam, LPARAM lParam, std::source_location site)
{
    const LRESULT result = SendMessageW(handle, message, wParam, lParam);
#ifndef NDEBUG
    if (handle != nullptr && message != SCI_GETSTATUS && message != SCI_SETSTATUS) {
        const LRESULT status = SendMessageW(handle, SCI_GETSTATUS, 0, 0);
        if (status != 0) {
            std::fprintf(stderr, "vantrel editor: message %u left status %ld (%s:%u)\n", message, (long)status,
                         site.file_name(), (unsigned)site.line());
            SendMessageW(handle, SCI_SETSTATUS, 0, 0);
        }
    }
#endif
    return result;
}

bool QScintilla::LoadFile(const wchar_t* path)
{
    try {
        FilePtr file = OpenFile(path, L"rb");
        if (!file)
            return false;
        Send(SCI_CLEARALL);
        Send(SCI_SETUNDOCOLLECTION, 0);
        std::unique_ptr<char[]> block(new char[kBlockSize]);
        size_t got;
        while ((got = std::fread(block.get(), 1, kBlockSize, file.get())) > 0)
            Send(SCI_ADDTEXT, got, (LPARAM)block.get());
        // A read error would leave part of the file in the document, which a
        // later save would write back as the whole file.
        const bool complete = std::ferror(file.get()) == 0;
        file.reset();
        Send(SCI_SETSEL, 0, 0);
        Send(SCI_SETUNDOCOLLECTION, 1);
        if (!complete)
            return false;
        Send(SCI_SETSAVEPOINT);
        return true;
    } catch (...) {
        return false;
    }
}

bool QScintilla::SaveFile(const wchar_t* path)
{
    FilePtr file = OpenFile(path, L"wb");
    if (!file)
        return false;
    const size_t length = (size_t)Send(SCI_GETLENGTH);
    std::unique_ptr<char[]> block(new char[kBlockSize + 1]);
    bool written = true;
    for (size_t offset = 0; offset < length && written; offset += kBlockSize) {
        const size_t count = length - offset < kBlockSize ? length - offset : kBlockSize;
        Sci_TextRange range{};
        range.chrg.cpMin = (Sci_PositionCR)offset;
        range.chrg.cpMax = (Sci_PositionCR)(offset + count);
        range.lpstrText = block.get();
        Send(SCI_GETTEXTRANGE, 0, (LPARAM)&range);
        written = std::fwrite(block.get(), 1, count, file.get()) == count;
    }
    // A full disk shows only when the last bytes are flushed; a file not
    // wholly written must not count as saved.
    if (std::fclose(file.release()) != 0)
        written = false;
    if (!written)
        return false;
    Send(SCI_SETSAVEPOINT);
    return true;
}

LRESULT QScintilla::SetKeywords(int set, const char* text)
{
    return Send(SCI_SETKEYWORDS, (WPARAM)set, (LPARAM)text);
}

}  // namespace editor
