// The table of resources linked into a program, as vantrel_rc writes it,
// and the registration that hands it to the loaders. Private to the
// platform: program code reaches resources through FindResourceW and the
// other loaders only.
#pragma once

#include <cstddef>

namespace platform::resources {

// A type or name is a number when its text is null; texts are upper-cased
// UTF-16 and end with a 0 unit.
struct ResourceEntry {
    unsigned typeId;
    const char16_t* typeName;
    unsigned nameId;
    const char16_t* name;
    const unsigned char* data;
    unsigned size;
};

struct ResourceTable {
    const ResourceEntry* entries;
    std::size_t count;
    ResourceTable* next;  // set by RegisterTable
};

// Called by each generated table while the program starts. The table must
// live as long as the program.
void RegisterTable(ResourceTable& table);

} // namespace platform::resources
