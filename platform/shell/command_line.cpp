// GetCommandLineW and CommandLineToArgvW.
#include "win32/kernel.h"
#include "win32/shell.h"

#include "platform/kernel/command_line_split.h"
#include "platform/kernel/kernel_private.h"
#include "platform/shell/command_line.h"

#include <cwchar>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace platform::kernel;

namespace {

// Texts handed out by GetCommandLineW stay valid for the whole run, so a
// replaced one is kept rather than freed.
struct CommandLineStore {
    std::mutex lock;
    // Each text is its own heap object, so growing the vector moves the owning pointers but not
    // the characters callers point to.
    std::vector<std::unique_ptr<std::wstring>> lines;
};

CommandLineStore& Store()
{
    // Never deleted, so the texts outlast static destructors at exit.
    static CommandLineStore* store = new CommandLineStore;
    return *store;
}

std::wstring FromProcess()
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::wstring> words;
    size_t start = 0;
    // Each argument ends with a NUL, and an empty one counts: "a\0\0b\0" gives "a", "" and "b". A
    // last argument without its NUL runs to the end of the data.
    while (start < all.size()) {
        size_t end = all.find('\0', start);
        if (end == std::string::npos)
            end = all.size();
        words.push_back(ToUtf16(all.substr(start, end - start)));
        start = end + 1;
    }
    return JoinCommandLine(words);
}

} // namespace

void PlatformSetCommandLine(int argc, char** argv)
{
    std::vector<std::wstring> words;
    for (int i = 0; i < argc; ++i)
        words.push_back(ToUtf16(std::string(argv[i])));
    CommandLineStore& store = Store();
    std::lock_guard<std::mutex> guard(store.lock);
    store.lines.push_back(std::make_unique<std::wstring>(JoinCommandLine(words)));
}

LPWSTR GetCommandLineW()
{
    CommandLineStore& store = Store();
    std::lock_guard<std::mutex> guard(store.lock);
    if (store.lines.empty())
        store.lines.push_back(std::make_unique<std::wstring>(FromProcess()));
    // The newest text wins; /proc is read only while the store is empty.
    return store.lines.back()->data();
}

// One LocalAlloc block: the pointers (and a null after the last), then the
// texts they point to.
LPWSTR* CommandLineToArgvW(LPCWSTR lpCmdLine, int* pNumArgs)
{
    if (pNumArgs == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::vector<std::wstring> words;
    if (lpCmdLine == nullptr || *lpCmdLine == 0) {
        WCHAR path[4096];
        const DWORD length = GetModuleFileNameW(nullptr, path, 4096);
        // A result of 4096 means the path did not fit. It then becomes an empty word, so the count
        // is still 1.
        words.emplace_back(path, length < 4096 ? length : 0);
    } else {
        words = SplitCommandLine(lpCmdLine);
    }
    size_t units = 0;
    for (const std::wstring& word : words)
        units += word.size() + 1;
    // The pointers come first because they need the stricter alignment. With 8-byte pointers, "a"
    // and "bc" take 3 * 8 = 24 bytes of pointers and 2 + 3 = 5 units of text, which starts at byte
    // 24. One LocalFree by the caller releases it all.
    const size_t pointerBytes = (words.size() + 1) * sizeof(LPWSTR);
    auto* block = static_cast<unsigned char*>(LocalAlloc(LMEM_FIXED, pointerBytes + units * sizeof(WCHAR)));
    if (block == nullptr)
        return nullptr;
    auto* pointers = reinterpret_cast<LPWSTR*>(block);
    auto* text = reinterpret_cast<LPWSTR>(block + pointerBytes);
    for (size_t i = 0; i < words.size(); ++i) {
        pointers[i] = text;
        wmemcpy(text, words[i].c_str(), words[i].size() + 1);
        text += words[i].size() + 1;
    }
    pointers[words.size()] = nullptr;
    *pNumArgs = static_cast<int>(words.size());
    return pointers;
}
