#include "editor/QScintilla.h"

#include "editor/Indentation.h"
#include "editor/LineEnds.h"
#include "files/FinalPath.h"
#include "files/QFile.h"
#include "tools/SafeFileWriter.h"
#include "tools/TemporarySibling.h"

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <memory>

namespace editor {

namespace {

// Files move between disk and the component in blocks of this size.
constexpr size_t kBlockSize = 0x20000;
// Wrapping is worked out for every line in the background, and again for
// every line below each new one: past this size that keeps the processor
// busy for seconds, so bigger files are shown unwrapped.
constexpr long kMaxWrappedBytes = 1 << 20;
// The component counts its memory in 32-bit numbers.
constexpr long kMaxAllocation = 1L << 30;

}  // namespace

const wchar_t* QScintilla::ClassName()
{
    return L"Scintilla";
}

bool QScintilla::Create(quarn::qwin::QWindow* parent, int id, DWORD style)
{
    const bool created = QControl::Create(parent, id, style | WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
    if (handle != nullptr) {
        SetWindowLongPtrW(handle, GWLP_USERDATA, (LONG_PTR)this);
        componentProc = (WNDPROC)SetWindowLongPtrW(handle, GWLP_WNDPROC, (LONG_PTR)&HostProc);
    }
    Send(SCI_SETTABWIDTH, (WPARAM)tabWidth);
    // Nothing here listens to SCN_MODIFIED; without it a huge file loads
    // and edits many times faster.
    Send(SCI_SETMODEVENTMASK, 0);
    return created;
}

LRESULT CALLBACK QScintilla::HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = (QScintilla*)GetWindowLongPtrW(hwnd, GWLP_USERDATA);
    if (self == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == kCutSelectionOrLine) {
        self->CutSelectionOrLine();
        return 0;
    }
    const bool input = message == WM_KEYDOWN || message == WM_CAPTURECHANGED ||
                       (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
    if (input && self->inputFilter && self->inputFilter(message, wParam, lParam))
        return 0;
    const WNDPROC next = self->componentProc;
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)next);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    }
    return CallWindowProcW(next, hwnd, message, wParam, lParam);
}

void QScintilla::CutSelectionOrLine()
{
    if (Send(SCI_GETREADONLY) != 0)
        return;
    const LRESULT selections = Send(SCI_GETSELECTIONS);
    for (LRESULT i = 0; i < selections; ++i) {
        if (Send(SCI_GETSELECTIONNSTART, (WPARAM)i) != Send(SCI_GETSELECTIONNEND, (WPARAM)i)) {
            // The component copies, deletes and keeps protected text itself.
            Send(SCI_CUT);
            return;
        }
    }
    const Sci_Position line = Send(SCI_LINEFROMPOSITION, (WPARAM)Send(SCI_GETCURRENTPOS));
    const Sci_Position start = Send(SCI_POSITIONFROMLINE, (WPARAM)line);
    // The line's own end, whatever kind it is: a file loaded with LF line
    // ends must not lose the first character of the next line.
    Sci_Position end = Send(SCI_POSITIONFROMLINE, (WPARAM)(line + 1));
    if (end < start)
        end = Send(SCI_GETLENGTH);
    if (TouchesProtectedText(start, end))
        return;
    Send(SCI_COPYALLOWLINE);
    if (end > start)
        Send(SCI_DELETERANGE, (WPARAM)start, end - start);
    Send(SCI_CHOOSECARETX);
}

bool QScintilla::TouchesProtectedText(Sci_Position from, Sci_Position to)
{
    signed char changeable[256];
    std::fill(std::begin(changeable), std::end(changeable), (signed char)-1);
    for (Sci_Position position = from; position < to; ++position) {
        const unsigned style = (unsigned)Send(SCI_GETSTYLEAT, (WPARAM)position) & 0xFF;
        if (changeable[style] < 0)
            changeable[style] = Send(SCI_STYLEGETCHANGEABLE, style) != 0 ? 1 : 0;
        if (changeable[style] == 0)
            return true;
    }
    return false;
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

std::string QScintilla::TextRange(Sci_Position from, Sci_Position to)
{
    if (to <= from)
        return std::string();
    std::string text((size_t)(to - from) + 1, '\0');
    Sci_TextRange range{};
    range.chrg.cpMin = (Sci_PositionCR)from;
    range.chrg.cpMax = (Sci_PositionCR)to;
    range.lpstrText = text.data();
    Send(SCI_GETTEXTRANGE, 0, (LPARAM)&range);
    text.resize((size_t)(to - from));
    return text;
}

Sci_Position QScintilla::SearchInTarget(const std::string& pattern, bool& badPattern)
{
    // Sent directly: the component's warning status is the answer here.
    const LRESULT found = SendMessageW(handle, SCI_SEARCHINTARGET, pattern.size(), (LPARAM)pattern.c_str());
    const LRESULT status = SendMessageW(handle, SCI_GETSTATUS, 0, 0);
    badPattern = status == SC_STATUS_WARN_REGEX;
    if (badPattern)
        SendMessageW(handle, SCI_SETSTATUS, 0, 0);
    return found;
}

// Only a file is loaded: a FIFO or a device (/dev/zero) would keep the
// user waiting for ever or give text without end.
bool QScintilla::LoadFile(const wchar_t* path)
{
    try {
        quarn::files::QFile file;
        if (path == nullptr || !file.Open(path, 0))
            return false;
        if (GetFileType(file.handle) != FILE_TYPE_DISK) {
            SetLastError(ERROR_NOT_SUPPORTED);
            return false;
        }
        // What ended saves left beside the file goes as the next save would
        // take it; the saves write beside the file a link leads to.
        tools::RemoveStaleSiblingsOf(quarn::files::GetFinalPath(file.handle, path));
        // The size lets the component take its memory at once instead of
        // growing block by block, with room to spare so the first edit does
        // not copy the whole text again.
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(file.handle, &size))
            return false;
        std::unique_ptr<char[]> block(new char[kBlockSize]);
        Send(SCI_CLEARALL);
        Send(SCI_SETUNDOCOLLECTION, 0);
        if (size.QuadPart > 0 && size.QuadPart < kMaxAllocation)
            Send(SCI_ALLOCATE, (WPARAM)(size.QuadPart + size.QuadPart / 32 + kBlockSize));
        if (size.QuadPart > kMaxWrappedBytes)
            Send(SCI_SETWRAPMODE, SC_WRAP_NONE);
        DWORD got = 0;
        BOOL read;
        while ((read = ReadFile(file.handle, block.get(), (DWORD)kBlockSize, &got, nullptr)) && got > 0)
            Send(SCI_ADDTEXT, got, (LPARAM)block.get());
        // A read error would leave part of the file in the document, which a
        // later save would write back as the whole file.
        const DWORD error = read ? ERROR_SUCCESS : GetLastError();
        file.Close();
        Send(SCI_SETSEL, 0, 0);
        Send(SCI_SETUNDOCOLLECTION, 1);
        if (error != ERROR_SUCCESS) {
            SetLastError(error);
            return false;
        }
        Send(SCI_SETEOLMODE, (WPARAM)EolModeOfDocument(*this));
        FollowIndentationOfDocument(*this);
        Send(SCI_SETSAVEPOINT);
        return true;
    } catch (...) {
        // Only memory can run out here.
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
}

void QScintilla::SetAllStyleColours(COLORREF fore, COLORREF back)
{
    for (int style = 0; style <= STYLE_MAX; ++style) {
        Send(SCI_STYLESETFORE, (WPARAM)style, (LPARAM)fore);
        Send(SCI_STYLESETBACK, (WPARAM)style, (LPARAM)back);
    }
}

// The bytes go to a temporary file beside the target, which replaces the
// target only when all of them were written: a full disk or a failing
// device leaves the old file as it was.
bool QScintilla::SaveFile(const wchar_t* path)
{
    if (path == nullptr)
        return false;
    const size_t length = (size_t)Send(SCI_GETLENGTH);
    std::unique_ptr<char[]> block(new char[kBlockSize + 1]);
    tools::SafeFileWriter out{quarn::core::QString(path)};
    // Write access, created anew; the size lets a file that cannot be
    // replaced be written in place.
    if (!out.Open(0x1001, (LONGLONG)length)) {
        SetLastError(out.error);
        return false;
    }
    bool written = true;
    for (size_t offset = 0; offset < length && written; offset += kBlockSize) {
        const size_t count = length - offset < kBlockSize ? length - offset : kBlockSize;
        Sci_TextRange range{};
        range.chrg.cpMin = (Sci_PositionCR)offset;
        range.chrg.cpMax = (Sci_PositionCR)(offset + count);
        range.lpstrText = block.get();
        Send(SCI_GETTEXTRANGE, 0, (LPARAM)&range);
        written = out.File().Write(block.get(), (DWORD)count) == count;
    }
    if (!out.Commit(written)) {
        SetLastError(out.error);
        return false;
    }
    Send(SCI_SETSAVEPOINT);
    return true;
}

LRESULT QScintilla::SetKeywords(int set, const char* text)
{
    return Send(SCI_SETKEYWORDS, (WPARAM)set, (LPARAM)text);
}

}  // namespace editor
