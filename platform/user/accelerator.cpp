// Accelerator tables: from RT_ACCELERATOR resources (8-byte entries, the last
// marked with 0x80) or ACCEL arrays; TranslateAcceleratorW turns a matching
// key message into WM_COMMAND with 1 in the high word.
#include "platform/user/user_private.h"

#include "win32/kernel.h"

#include <mutex>
#include <unordered_map>

namespace platform::user {

namespace {

// The marker shares the flags field with the modifier bits, so both ways of making a table mask it
// out with 0x7F before storing an entry.
constexpr BYTE kLastEntry = 0x80;

struct Tables {
    std::mutex lock;
    std::unordered_map<HACCEL, std::vector<ACCEL>> byHandle;
    uintptr_t next = 0x50000;
};

Tables& AllTables()
{
    static Tables* tables = new Tables;
    return *tables;
}

HACCEL Add(std::vector<ACCEL> entries)
{
    Tables& tables = AllTables();
    std::lock_guard<std::mutex> guard(tables.lock);
    const HACCEL handle = reinterpret_cast<HACCEL>(tables.next);
    // Handles are plain numbers, not addresses: 0x50000, then 0x50004 and so on. A destroyed
    // table's number is not given to the next table, so a stale handle is not found instead of
    // naming another table.
    tables.next += 4;
    tables.byHandle.emplace(handle, std::move(entries));
    return handle;
}

// Gives the caller its own entries, so that the lock is free again before TranslateAcceleratorW
// sends WM_COMMAND. The handler may then load or destroy tables, even the one in use.
bool Copy(HACCEL handle, std::vector<ACCEL>& entries)
{
    Tables& tables = AllTables();
    std::lock_guard<std::mutex> guard(tables.lock);
    auto found = tables.byHandle.find(handle);
    if (found == tables.byHandle.end())
        return false;
    entries = found->second;
    return true;
}

bool Down(int key)
{
    // GetKeyState sets the top bit of its signed 16-bit result while the key is down, which makes
    // it negative.
    return GetKeyState(key) < 0;
}

} // namespace

} // namespace platform::user

using namespace platform::user;

HACCEL LoadAcceleratorsW(HINSTANCE hInstance, LPCWSTR lpTableName)
{
    HRSRC found = FindResourceW(hInstance, lpTableName, RT_ACCELERATOR);
    if (found == nullptr)
        return nullptr;
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(hInstance, found)));
    const DWORD size = SizeofResource(hInstance, found);
    if (data == nullptr)
        return nullptr;
    std::vector<ACCEL> entries;
    // Only whole entries are read: 20 bytes without an end marker give two, and the last 4 bytes
    // are ignored.
    for (DWORD at = 0; at + 8 <= size; at += 8) {
        const WORD flags = static_cast<WORD>(data[at] | (data[at + 1] << 8));
        const WORD key = static_cast<WORD>(data[at + 2] | (data[at + 3] << 8));
        const WORD command = static_cast<WORD>(data[at + 4] | (data[at + 5] << 8));
        // Flags of 0x89 are stored as 0x09, FVIRTKEY with FCONTROL, and the marker then ends the
        // loop.
        entries.push_back(ACCEL{static_cast<BYTE>(flags & 0x7F), key, command});
        if (flags & kLastEntry)
            break;
    }
    if (entries.empty()) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    return Add(std::move(entries));
}

HACCEL CreateAcceleratorTableW(LPACCEL paccel, int cAccel)
{
    if (paccel == nullptr || cAccel <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Here cAccel sets the length, and a 0x80 in the array does not end the table early.
    std::vector<ACCEL> entries(paccel, paccel + cAccel);
    for (ACCEL& entry : entries)
        entry.fVirt &= 0x7F;
    return Add(std::move(entries));
}

BOOL DestroyAcceleratorTable(HACCEL hAccel)
{
    Tables& tables = AllTables();
    std::lock_guard<std::mutex> guard(tables.lock);
    if (tables.byHandle.erase(hAccel) == 0) {
        SetLastError(ERROR_INVALID_ACCEL_HANDLE);
        return FALSE;
    }
    return TRUE;
}

int CopyAcceleratorTableW(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries)
{
    std::vector<ACCEL> entries;
    if (!Copy(hAccelSrc, entries)) {
        SetLastError(ERROR_INVALID_ACCEL_HANDLE);
        return 0;
    }
    // A null destination asks for the number of entries, whatever cAccelEntries says.
    if (lpAccelDst == nullptr)
        return static_cast<int>(entries.size());
    const int copied = std::min(cAccelEntries, static_cast<int>(entries.size()));
    for (int i = 0; i < copied; ++i)
        lpAccelDst[i] = entries[static_cast<size_t>(i)];
    return copied;
}

// The answer 1 means the key was used up, so a message loop should not translate or dispatch that
// message as well.
int TranslateAcceleratorW(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg)
{
    if (lpMsg == nullptr || !IsWindow(hWnd))
        return 0;
    std::vector<ACCEL> entries;
    if (!Copy(hAccTable, entries)) {
        SetLastError(ERROR_INVALID_ACCEL_HANDLE);
        return 0;
    }
    const UINT message = lpMsg->message;
    const bool keyMessage = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    const bool charMessage = message == WM_CHAR || message == WM_SYSCHAR;
    if (!keyMessage && !charMessage)
        return 0;
    // The key state is the one the message was retrieved with.
    const bool control = Down(VK_CONTROL);
    const bool shift = Down(VK_SHIFT);
    // Alt also counts when the message itself says so: bit 29 of lParam is KF_ALTDOWN (0x2000) in
    // the high word.
    const bool alt = Down(VK_MENU) || (HIWORD(lpMsg->lParam) & KF_ALTDOWN) != 0;
    for (const ACCEL& entry : entries) {
        bool match = false;
        if (entry.fVirt & FVIRTKEY) {
            // The modifiers must match exactly, both ways: an entry for Ctrl+S does not fire on
            // Ctrl+Shift+S.
            match = keyMessage && entry.key == static_cast<WORD>(lpMsg->wParam) &&
                    ((entry.fVirt & FCONTROL) != 0) == control && ((entry.fVirt & FSHIFT) != 0) == shift &&
                    ((entry.fVirt & FALT) != 0) == alt;
        } else {
            // Character entries: the character itself; only Alt is compared.
            match = charMessage && entry.key == static_cast<WORD>(lpMsg->wParam) && ((entry.fVirt & FALT) != 0) == alt;
        }
        if (match) {
            // The first match ends the search, so the order of entries decides between duplicates.
            // Command 101 goes out as 0x00010065, and lParam is 0 because no control sent it.
            SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
            return 1;
        }
    }
    return 0;
}
