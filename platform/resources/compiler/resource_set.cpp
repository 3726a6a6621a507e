/*
 * Gathers the resources of a script in memory and turns away duplicates as they arrive. Finished
 * resources go straight into items_, while strings wait in strings_, a map sorted by id, until
 * Finish packs them into block resources and appends those to items_. Finish therefore has to run
 * after the last AddString and before Items is read, or the strings are absent from the result.
 */
#include "compiler/resource_set.h"

#include "compiler/byte_writer.h"
#include "compiler/text.h"

namespace rc {

std::string ResourceId::Describe() const
{
    return IsNumber() ? std::to_string(number) : "\"" + Utf16ToUtf8(name) + "\"";
}

std::string ResourceId::DescribeType() const
{
    if (!IsNumber())
        return Describe();
    switch (number) {
    // An ICON statement yields image resources and a group; the group gets the plain keyword, so
    // messages can tell the two apart.
    case kTypeIcon: return "ICON image";
    case kTypeMenu: return "MENU";
    case kTypeDialog: return "DIALOGEX";
    case kTypeString: return "STRINGTABLE block";
    case kTypeAccelerator: return "ACCELERATORS";
    case kTypeRcData: return "RCDATA";
    case kTypeGroupIcon: return "ICON";
    case kTypeHtml: return "HTML";
    case kTypeManifest: return "MANIFEST";
    default: return "type " + std::to_string(number);
    }
}

void ResourceSet::Add(Resource resource)
{
    for (const Resource& r : items_) {
        if (r.type == resource.type && r.name == resource.name) {
            throw SyntaxError{resource.where, resource.type.DescribeType() + " " + resource.name.Describe()
                                                  + " is already defined at " + r.where.file + ":"
                                                  + std::to_string(r.where.line)};
        }
    }
    items_.push_back(std::move(resource));
}

void ResourceSet::AddString(uint16_t id, std::u16string text, const Location& where)
{
    const auto it = strings_.find(id);
    if (it != strings_.end()) {
        throw SyntaxError{where, "string " + std::to_string(id) + " is already defined at "
                                     + it->second.where.file + ":" + std::to_string(it->second.where.line)};
    }
    // The length is stored in a single 16-bit unit ahead of the text.
    if (text.size() > 0xFFFF)
        throw SyntaxError{where, "string " + std::to_string(id) + " is longer than 65535 units"};
    strings_[id] = {std::move(text), where};
}

// Strings live in blocks of 16, block n holding ids (n-1)*16 to n*16-1,
// each string a length unit followed by its units; missing ones have
// length 0.
void ResourceSet::Finish()
{
    auto it = strings_.begin();
    while (it != strings_.end()) {
        // Id 37 gives block 2, which covers ids 32 to 47 and is stored under the name 3.
        const uint32_t block = it->first / 16;
        ByteWriter w;
        // The counter is 32 bits wide because the last block ends at 65536, which a uint16_t could
        // not reach.
        for (uint32_t id = block * 16; id < block * 16 + 16; ++id) {
            const auto found = strings_.find(static_cast<uint16_t>(id));
            if (found == strings_.end()) {
                w.U16(0);
                continue;
            }
            w.U16(static_cast<uint32_t>(found->second.text.size()));
            w.Units(found->second.text);
        }
        Resource r;
        r.type = ResourceId::Number(kTypeString);
        r.name = ResourceId::Number(static_cast<uint16_t>(block + 1));
        r.data = w.Take();
        // Messages about a block point at its lowest id, the entry that opened it.
        r.where = it->second.where;
        items_.push_back(std::move(r));
        // The map is sorted, so the block's other ids follow directly and are skipped together.
        while (it != strings_.end() && it->first / 16 == block)
            ++it;
    }
    strings_.clear();
}

} // namespace rc
