// The registered tables, and finding an entry in them.
#include "resource_table.h"

#include "loader.h"
#include "resource_names.h"

namespace platform::resources {
namespace {

// Constant-initialised, so tables may register from any static initialiser.
ResourceTable* g_tables = nullptr;

// A string argument of FindResourceW: "#123" stands for the number 123.
struct Key {
    bool isNumber;
    unsigned number;
    LPCWSTR text;
};

Key MakeKey(LPCWSTR value)
{
    if (IS_INTRESOURCE(value))
        return {true, static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(value)), nullptr};
    if (value[0] == L'#' && value[1] != 0) {
        unsigned n = 0;
        LPCWSTR p = value + 1;
        while (*p >= L'0' && *p <= L'9' && n <= 0xFFFF)
            n = n * 10 + unsigned(*p++ - L'0');
        if (*p == 0 && n <= 0xFFFF)
            return {true, n, nullptr};
    }
    return {false, 0, value};
}

bool SameText(const char16_t* stored, LPCWSTR asked)
{
    size_t i = 0;
    for (; stored[i] != 0 && asked[i] != 0; ++i) {
        const auto unit = static_cast<uint32_t>(asked[i]);
        if (unit > 0xFFFF || UpcaseUnit(stored[i]) != UpcaseUnit(char16_t(unit)))
            return false;
    }
    return stored[i] == 0 && asked[i] == 0;
}

bool Matches(unsigned id, const char16_t* text, const Key& key)
{
    if (key.isNumber)
        return text == nullptr && id == key.number;
    return text != nullptr && SameText(text, key.text);
}

} // namespace

void RegisterTable(ResourceTable& table)
{
    // Kept in registration order, so the first table linked wins a tie.
    table.next = nullptr;
    ResourceTable** link = &g_tables;
    while (*link)
        link = &(*link)->next;
    *link = &table;
}

Lookup FindEntry(LPCWSTR name, LPCWSTR type)
{
    const Key typeKey = MakeKey(type);
    const Key nameKey = MakeKey(name);
    Lookup result{nullptr, false};
    for (const ResourceTable* t = g_tables; t; t = t->next) {
        for (size_t i = 0; i < t->count; ++i) {
            const ResourceEntry& e = t->entries[i];
            if (!Matches(e.typeId, e.typeName, typeKey))
                continue;
            result.typeFound = true;
            if (Matches(e.nameId, e.name, nameKey)) {
                result.entry = &e;
                return result;
            }
        }
    }
    return result;
}

} // namespace platform::resources
