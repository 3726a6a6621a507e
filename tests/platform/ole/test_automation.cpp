// BSTR and VARIANT helpers, QISearch and the internet feature switches: what
// browser hosts and event sinks rely on.
#include <win32.h>

#include <gtest/gtest.h>

#include <cwchar>

namespace {

// Covers the OLE helpers that hand out memory or references, with an eye on who owns what
// afterwards. Strings are allocated, measured and freed; a variant is filled by hand and cleared,
// with a counting object showing which references are given up. QISearch is run on an object with
// two interface parts, and the feature switch is turned on and off again.
TEST(Bstr, LengthsAndTerminators)
{
    static const struct {
        const wchar_t* text;
        UINT units;
    } kCases[] = {{L"", 0}, {L"a", 1}, {L"res://vantrel/doc.html", 22}};
    for (size_t i = 0; i < std::size(kCases); ++i) {
        BSTR text = SysAllocString(kCases[i].text);
        ASSERT_NE(text, nullptr) << "row " << i;
        EXPECT_EQ(SysStringLen(text), kCases[i].units) << "row " << i;
        EXPECT_EQ(std::wcscmp(text, kCases[i].text), 0) << "row " << i;
        // The terminator lies just after the counted units, so a BSTR can be passed as a plain
        // wide string.
        EXPECT_EQ(text[kCases[i].units], 0) << "row " << i;
        SysFreeString(text);
    }
    // Null stands for an absent string: it yields no allocation, has length 0 and may be freed.
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
}

TEST(Bstr, KeepsEmbeddedZerosAndZeroFillsWithoutSource)
{
    // The length is stored and not found by searching for a zero, so all three units survive.
    BSTR text = SysAllocStringLen(L"a\0b", 3);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(SysStringLen(text), 3u);
    EXPECT_EQ(text[2], L'b');
    SysFreeString(text);
    BSTR blank = SysAllocStringLen(nullptr, 4);
    ASSERT_NE(blank, nullptr);
    // Runs to 4 inclusive to check the terminator after the four units as well.
    for (int i = 0; i <= 4; ++i)
        EXPECT_EQ(blank[i], 0) << "unit " << i;
    SysFreeString(blank);
}

// Counts references, so a test can see what VariantClear releases.
class Counted final : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override
    {
        *ppv = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++count; }
    ULONG STDMETHODCALLTYPE Release() override { return --count; }
    // Starts at 1 for the test's own reference. Release does not delete, because the object lives
    // on the stack.
    ULONG count = 1;
};

TEST(Variant, ClearFreesWhatItOwnsOnly)
{
    VARIANT value;
    VariantInit(&value);
    EXPECT_EQ(value.vt, VT_EMPTY);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(L"owned");
    EXPECT_EQ(VariantClear(&value), S_OK);
    EXPECT_EQ(value.vt, VT_EMPTY);

    Counted object;
    // Takes the reference that the variant will own, making 2; clearing must bring the count back
    // to 1.
    object.AddRef();
    value.vt = VT_UNKNOWN;
    value.punkVal = &object;
    EXPECT_EQ(VariantClear(&value), S_OK);
    EXPECT_EQ(object.count, 1u) << "the variant's reference is released";

    // By reference the variant owns nothing.
    BSTR kept = SysAllocString(L"kept");
    // Clearing must leave the string behind the pointer alone, so the test still reads it and
    // frees it itself.
    value.vt = VT_BYREF | VT_BSTR;
    value.pbstrVal = &kept;
    EXPECT_EQ(VariantClear(&value), S_OK);
    EXPECT_EQ(std::wcscmp(kept, L"kept"), 0);
    SysFreeString(kept);
    EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
}

// Two parts of one object, as a site with several interfaces has them.
struct FirstPart : IUnknown {};
// Adds no methods; it exists to give the object a second IUnknown base at an address of its own.
struct SecondPart : IUnknown {};
// Its own QueryInterface is not used for the lookup: QISearch gets the object and a table instead.
// The count starts at 0, so a reference shows up as the change around each call.
class TwoParts final : public FirstPart, public SecondPart {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOTIMPL; }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++count; }
    ULONG STDMETHODCALLTYPE Release() override { return --count; }
    ULONG count = 0;
};

// The three ids differ only in their first field, so a match has to take that field into account.
inline constexpr IID kFirstId = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
inline constexpr IID kSecondId = {2, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
inline constexpr IID kOtherId = {3, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};

TEST(QISearch, AnswersThePartOfEachRow)
{
    TwoParts object;
    // Each row pairs an id with the distance in bytes from the object's start to that part; the
    // casts let the compiler supply the distance. The row with a null id ends the table.
    const QITAB table[] = {
        {&kFirstId, 0},
        {&kSecondId, static_cast<DWORD>(reinterpret_cast<char*>(static_cast<SecondPart*>(&object)) -
                                        reinterpret_cast<char*>(&object))},
        {nullptr, 0},
    };
    static const struct {
        const char* name;
        const IID* id;
        HRESULT result;
        // IUnknown is not in the table and is answered with the part of the first row.
        int part; // 1 first, 2 second, 0 none
    } kCases[] = {
        {"first", &kFirstId, S_OK, 1},
        {"second", &kSecondId, S_OK, 2},
        {"IUnknown", &IID_IUnknown, S_OK, 1},
        {"unknown id", &kOtherId, E_NOINTERFACE, 0},
    };
    for (const auto& row : kCases) {
        // Not null beforehand, so the null expected for an unknown id must have been written by
        // the call.
        void* found = reinterpret_cast<void*>(1);
        const ULONG before = object.count;
        EXPECT_EQ(QISearch(&object, table, *row.id, &found), row.result) << row.name;
        void* expected = row.part == 1 ? static_cast<void*>(static_cast<FirstPart*>(&object))
                         : row.part == 2 ? static_cast<void*>(static_cast<SecondPart*>(&object))
                                         : nullptr;
        EXPECT_EQ(found, expected) << row.name;
        // A part that is handed out carries one new reference, and a failed search adds none.
        EXPECT_EQ(object.count, before + (row.part != 0 ? 1 : 0)) << row.name;
    }
    EXPECT_EQ(QISearch(&object, table, kFirstId, nullptr), E_POINTER);
}

TEST(InternetFeatures, AreAcceptedAndRemembered)
{
    // The switch belongs to the whole process and is off at first, so this relies on nothing
    // having turned it on earlier.
    EXPECT_EQ(CoInternetIsFeatureEnabled(FEATURE_TABBED_BROWSING, SET_FEATURE_ON_PROCESS), S_FALSE);
    EXPECT_EQ(CoInternetSetFeatureEnabled(FEATURE_TABBED_BROWSING, SET_FEATURE_ON_PROCESS, TRUE), S_OK);
    EXPECT_EQ(CoInternetIsFeatureEnabled(FEATURE_TABBED_BROWSING, SET_FEATURE_ON_PROCESS), S_OK);
    // Besides testing the way back, this leaves the process-wide state as it was found.
    EXPECT_EQ(CoInternetSetFeatureEnabled(FEATURE_TABBED_BROWSING, SET_FEATURE_ON_PROCESS, FALSE), S_OK);
    EXPECT_EQ(CoInternetIsFeatureEnabled(FEATURE_TABBED_BROWSING, SET_FEATURE_ON_PROCESS), S_FALSE);
}

} // namespace
