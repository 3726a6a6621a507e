// The resources a script defines, in the binary forms Windows keeps them
// in: each one a type, a name and its bytes.
#pragma once

#include "compiler/diagnostics.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace rc {

// Resource types by number.
enum : uint16_t {
    kTypeIcon = 3,
    kTypeMenu = 4,
    kTypeDialog = 5,
    kTypeString = 6,
    kTypeAccelerator = 9,
    kTypeRcData = 10,
    kTypeGroupIcon = 14,
    kTypeHtml = 23,
    kTypeManifest = 24,
};

// A number, or an upper-cased name (never empty) when name is set.
struct ResourceId {
    uint16_t number = 0;
    std::u16string name;

    static ResourceId Number(uint16_t n) { return {n, {}}; }
    static ResourceId Name(std::u16string s) { return {0, std::move(s)}; }
    bool IsNumber() const { return name.empty(); }
    bool operator==(const ResourceId& o) const { return number == o.number && name == o.name; }
    bool operator<(const ResourceId& o) const
    {
        return IsNumber() != o.IsNumber() ? IsNumber() : (IsNumber() ? number < o.number : name < o.name);
    }
    std::string Describe() const;
    std::string DescribeType() const;
};

struct Resource {
    ResourceId type;
    ResourceId name;
    std::vector<uint8_t> data;
    Location where;
};

class ResourceSet {
public:
    // Throws SyntaxError when the type and name are taken already.
    void Add(Resource resource);
    // String table entries gather across statements; Finish makes the blocks.
    void AddString(uint16_t id, std::u16string text, const Location& where);
    void Finish();

    uint16_t NextIconId() { return nextIconId_++; }
    const std::vector<Resource>& Items() const { return items_; }

private:
    struct Entry {
        std::u16string text;
        Location where;
    };
    std::vector<Resource> items_;
    std::map<uint16_t, Entry> strings_;
    uint16_t nextIconId_ = 1;
};

} // namespace rc
