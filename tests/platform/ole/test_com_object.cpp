// CoCreateInstance's refusals and shell items, which need no window.
#include <win32.h>

#include "platform/ole/com_object.h"
#include "tests/files/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using testing_files::TempFolder;

// Gives each test a single-threaded apartment of its own. The check wants S_OK and not merely
// success: S_FALSE would mean this thread still had an initialisation that an earlier test did not
// undo.
class ComTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK); }
    void TearDown() override { CoUninitialize(); }
};

// {12345678-1234-1234-1234-123456789ABC}: no such class.
constexpr CLSID unknownClass = {0x12345678, 0x1234, 0x1234, {0x12, 0x34, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}};

// Returns the name as a string of its own, and "(failed)" when the item refuses. Callers can then
// compare the result directly, and a refused call shows up as a readable mismatch.
std::wstring NameOf(IShellItem* item, SIGDN kind)
{
    LPWSTR text = nullptr;
    if (item->GetDisplayName(kind, &text) != S_OK)
        return L"(failed)";
    std::wstring name(text);
    // The caller owns the returned text and has to free it as task memory, so it is copied into
    // the string first.
    CoTaskMemFree(text);
    return name;
}

TEST_F(ComTest, UnknownClassIsNotRegistered)
{
    // The pointer starts out non-null, so the null check below passes only if the failing call
    // itself clears it.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance(unknownClass, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IUnknown, &object),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
    // The class is just as unknown here, yet the answer is E_POINTER: the missing output pointer
    // takes precedence over the failed class lookup.
    EXPECT_EQ(CoCreateInstance(unknownClass, nullptr, CLSCTX_ALL, IID_IUnknown, nullptr), E_POINTER);
}

// A plain TEST, because the ComTest fixture would initialise COM. The class is one that can
// normally be created, so the refusal can come only from the missing initialisation.
TEST(ComWithoutInitialize, CreateIsRefused)
{
    void* object = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog, &object),
              CO_E_NOTINITIALIZED);
    EXPECT_EQ(object, nullptr);
}

TEST_F(ComTest, ParsingNameOfMissingOrRelativePathFails)
{
    TempFolder folder;
    // A relative path is answered like a missing file, while an empty one counts as a bad argument
    // and gets a different code.
    static const struct {
        const char* name;
        std::wstring path;
        HRESULT expected;
    } rows[] = {
        {"missing", folder.Wide("missing"), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
        {"relative", L"relative/path", HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
        {"empty", L"", E_INVALIDARG},
    };
    for (const auto& row : rows) {
        // Set again for every row, so each failing call has to write the null itself.
        IShellItem* item = reinterpret_cast<IShellItem*>(1);
        EXPECT_EQ(SHCreateItemFromParsingName(row.path.c_str(), nullptr, IID_IShellItem, reinterpret_cast<void**>(&item)),
                  row.expected)
            << row.name;
        EXPECT_EQ(item, nullptr) << row.name;
    }
}

TEST_F(ComTest, ShellItemOfAFolderAndAFile)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.Path("sub"));
    testing_files::WriteBytes(folder.Path("sub/a.txt"), {'x'});

    IShellItem* item = nullptr;
    // Doubled separators, "." and a trailing separator are taken out.
    const std::wstring messy = folder.Wide() + L"//sub/./";
    // If the folder were /tmp/t, the call would get /tmp/t//sub/./ and the item would have to name
    // /tmp/t/sub. The display name is then just the last part, "sub".
    ASSERT_EQ(SHCreateItemFromParsingName(messy.c_str(), nullptr, IID_IShellItem, reinterpret_cast<void**>(&item)), S_OK);
    EXPECT_EQ(NameOf(item, SIGDN_FILESYSPATH), folder.Wide("sub"));
    EXPECT_EQ(NameOf(item, SIGDN_NORMALDISPLAY), L"sub");
    SFGAOF attributes = 0;
    // GetAttributes answers with those of the asked attributes that the item has. It returns S_OK
    // when all of them are present and S_FALSE when some are not, so S_FALSE is no failure and the
    // output still counts.
    EXPECT_EQ(item->GetAttributes(SFGAO_FOLDER | SFGAO_FILESYSTEM, &attributes), S_OK);
    EXPECT_EQ(attributes, static_cast<SFGAOF>(SFGAO_FOLDER | SFGAO_FILESYSTEM));
    // A folder is no stream, so one of the two asked bits is dropped and the result becomes
    // S_FALSE.
    EXPECT_EQ(item->GetAttributes(SFGAO_STREAM | SFGAO_FOLDER, &attributes), S_FALSE);
    EXPECT_EQ(attributes, static_cast<SFGAOF>(SFGAO_FOLDER));

    IShellItem* parent = nullptr;
    ASSERT_EQ(item->GetParent(&parent), S_OK);
    EXPECT_EQ(NameOf(parent, SIGDN_FILESYSPATH), folder.Wide());

    IShellItem* file = nullptr;
    ASSERT_EQ(SHCreateItemFromParsingName(folder.Wide("sub/a.txt").c_str(), nullptr, IID_IShellItem,
                                          reinterpret_cast<void**>(&file)),
              S_OK);
    // The same mask as for the folder above, but a file keeps the other bit.
    EXPECT_EQ(file->GetAttributes(SFGAO_STREAM | SFGAO_FOLDER, &attributes), S_FALSE);
    EXPECT_EQ(attributes, static_cast<SFGAOF>(SFGAO_STREAM));

    // Starts positive, so neither the negative nor the zero expected below can be a leftover.
    int order = 7;
    // Different items give S_FALSE, with the sign telling the order: the folder comes before the
    // file inside it.
    EXPECT_EQ(item->Compare(file, SICHINT_CANONICAL, &order), S_FALSE);
    EXPECT_LT(order, 0);
    IShellItem* again = nullptr;
    ASSERT_EQ(file->GetParent(&again), S_OK);
    // The two items come from different calls, one from a path and one as the file's parent. They
    // compare equal because they name the same folder.
    EXPECT_EQ(item->Compare(again, SICHINT_CANONICAL, &order), S_OK);
    EXPECT_EQ(order, 0);

    // Each successful creation or GetParent handed over one reference, so each of the four items
    // is released once.
    again->Release();
    file->Release();
    parent->Release();
    item->Release();
}

TEST_F(ComTest, ShellItemInterfacesAndCounts)
{
    IShellItem* item = nullptr;
    ASSERT_EQ(SHCreateItemFromParsingName(L"/", nullptr, IID_IShellItem, reinterpret_cast<void**>(&item)), S_OK);
    IShellItem* parent = reinterpret_cast<IShellItem*>(1);
    // The root has no parent. That is a failure with its own code, and the output is cleared as
    // well.
    EXPECT_EQ(item->GetParent(&parent), MK_E_NOOBJECT);
    EXPECT_EQ(parent, nullptr);

    IUnknown* unknown = nullptr;
    ASSERT_EQ(item->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    EXPECT_EQ(unknown, static_cast<IUnknown*>(item));
    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(item->QueryInterface(IID_IFileDialog, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    // Creation gave one reference and the IUnknown query a second. The refused IFileDialog query
    // must not add one, so this makes exactly three.
    EXPECT_EQ(item->AddRef(), 3u);
    EXPECT_EQ(item->Release(), 2u);
    // Both pointers lead to the same object and share one count, so releasing through either one
    // takes it down: 2, 1, 0.
    EXPECT_EQ(unknown->Release(), 1u);
    EXPECT_EQ(item->Release(), 0u);
}

// The shared IUnknown part: the listed interfaces and IUnknown answer, the
// count survives threads changing it at once, the last Release deletes.
class Probe final : public platform::ole::ComObject<IModalWindow, IID_IModalWindow, IID_IFileDialog> {
public:
    // The flag belongs to the test and must outlive the object, because the destructor writes to
    // it. It is how the test sees the deletion without touching freed memory.
    explicit Probe(bool& deleted) : deleted(deleted) {}
    ~Probe() override { deleted = true; }
    HRESULT STDMETHODCALLTYPE Show(HWND) override { return S_OK; }

private:
    bool& deleted;
};

TEST(ComObject, AnswersItsInterfacesAndDeletesItselfOnTheLastRelease)
{
    bool deleted = false;
    // Created with new and never deleted by hand: the object starts with one reference, and the
    // last Release frees it.
    Probe* probe = new Probe(deleted);

    static const struct {
        const char* name;
        const IID* iid;
        HRESULT expected;
    } kRows[] = {
        {"IUnknown", &IID_IUnknown, S_OK},
        {"IModalWindow", &IID_IModalWindow, S_OK},
        {"IFileDialog", &IID_IFileDialog, S_OK},
        {"IShellItem", &IID_IShellItem, E_NOINTERFACE},
    };
    for (const auto& row : kRows) {
        void* answer = reinterpret_cast<void*>(1);
        EXPECT_EQ(probe->QueryInterface(*row.iid, &answer), row.expected) << row.name;
        // Every accepted interface is answered with the same pointer. IFileDialog is accepted only
        // because it stands in the template's list; Probe has none of its methods, so that pointer
        // is compared and not called through.
        EXPECT_EQ(answer, row.expected == S_OK ? static_cast<IModalWindow*>(probe) : nullptr) << row.name;
        // Gives back the reference that a successful query added. Without this the three accepted
        // rows would leave the count at 4 and break the exact numbers below.
        if (row.expected == S_OK)
            probe->Release();
    }
    EXPECT_EQ(probe->QueryInterface(IID_IUnknown, nullptr), E_POINTER);

    std::vector<std::thread> threads;
    // Each thread adds before it releases, and the test keeps its own reference, so the count
    // stays between 1 and 5 and must never reach zero here. A lost update in the 40,000 pairs
    // would delete the object early or leave a wrong count.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([probe] {
            for (int i = 0; i < 10000; ++i) {
                probe->AddRef();
                probe->Release();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Read only after all threads have joined, so nothing can still be changing the count or the
    // flag.
    EXPECT_FALSE(deleted);
    EXPECT_EQ(probe->AddRef(), 2u);
    EXPECT_EQ(probe->Release(), 1u);
    // The pointer is dangling after this call; only the flag on the test's stack may still be
    // read.
    EXPECT_EQ(probe->Release(), 0u);
    EXPECT_TRUE(deleted);
}

} // namespace
