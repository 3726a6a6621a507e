// Shell: the command line, known folders.
// Window-related declarations (dropped files) follow the basics in
// sections of their own.
#pragma once

#include "win32/types.h"
#include "win32/ole.h"
#include "win32/user.h"

// ---- command line ----
// The command line the program was started with, Windows-quoted.
LPWSTR GetCommandLineW();
// Splits a command line with the Windows quoting rules; the result is one
// block to be freed with LocalFree. An empty line gives the program's path.
LPWSTR* CommandLineToArgvW(LPCWSTR lpCmdLine, int* pNumArgs);

// ---- known folders ----
typedef GUID KNOWNFOLDERID;
typedef const KNOWNFOLDERID& REFKNOWNFOLDERID;

// {F1B32785-6FBA-4FCF-9D55-7B8E7F157091}
inline constexpr KNOWNFOLDERID FOLDERID_LocalAppData = {
    0xF1B32785, 0x6FBA, 0x4FCF, {0x9D, 0x55, 0x7B, 0x8E, 0x7F, 0x15, 0x70, 0x91}};

typedef enum KNOWN_FOLDER_FLAG {
    KF_FLAG_DEFAULT = 0x00000000,
    KF_FLAG_DONT_VERIFY = 0x00004000,
    KF_FLAG_CREATE = 0x00008000
} KNOWN_FOLDER_FLAG;

// *ppszPath receives the folder (no trailing separator) in memory to be
// freed with CoTaskMemFree; null on failure.
HRESULT SHGetKnownFolderPath(REFKNOWNFOLDERID rfid, DWORD dwFlags, HANDLE hToken, PWSTR* ppszPath);

// ---- application identity ----
// Here the identity names the program to the desktop (its desktop-file and
// window-class name), which groups its windows as the taskbar identity does.
HRESULT SetCurrentProcessExplicitAppUserModelID(PCWSTR AppID);
// *AppID receives a copy to be freed with CoTaskMemFree; E_FAIL when none was set.
HRESULT GetCurrentProcessExplicitAppUserModelID(PWSTR* AppID);

// ---- opening documents and addresses ----
#define SE_ERR_FNF 2
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_NOASSOC 31

// Hands a file or an address to the desktop's handler for it (its default
// web browser for a link). The default verb and "open" only. Answers a
// value above 32 when the handler was started, else an SE_ERR_ number.
struct HWND__;
HINSTANCE ShellExecuteW(HWND__* hwnd, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters, LPCWSTR lpDirectory,
                        int nShowCmd);

// ---- dropped files ----
// A drop arrives as WM_DROPFILES with the HDROP in wParam; the window owns
// it until DragFinish. With iFile 0xFFFFFFFF the count of files is
// answered; with no buffer the length of the file's path (in characters,
// without the terminator); otherwise the path is copied, cut to cch - 1
// characters and terminated, and the count copied is answered.
UINT DragQueryFileW(HDROP hDrop, UINT iFile, LPWSTR lpszFile, UINT cch);
// The drop point in the client coordinates of the window dropped on.
BOOL DragQueryPoint(HDROP hDrop, POINT* ppt);
void DragFinish(HDROP hDrop);
