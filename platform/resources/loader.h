// Shared by the loader sources.
#pragma once

#include "resource_table.h"

#include "win32/types.h"
#include "win32/resources.h"

namespace platform::resources {

// What a search found: the first registered entry of the type and name
// (or null), and whether the type exists at all. Names and types follow
// FindResourceW's rules: integers, strings compared without regard to case,
// "#123" for the integer 123.
struct Lookup {
    const ResourceEntry* entry;
    bool typeFound;
};

Lookup FindEntry(LPCWSTR name, LPCWSTR type);

} // namespace platform::resources
