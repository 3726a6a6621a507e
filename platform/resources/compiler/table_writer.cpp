#include "compiler/table_writer.h"

#include <cstdio>
#include <sstream>

namespace rc {
namespace {

void WriteBytes(std::ostringstream& out, const std::vector<uint8_t>& bytes)
{
    char buf[8];
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % 16 == 0)
            out << "\n   ";
        std::snprintf(buf, sizeof buf, " 0x%02x,", bytes[i]);
        out << buf;
    }
    if (bytes.empty())
        out << " 0";
    out << "\n";
}

void WriteUnits(std::ostringstream& out, const std::u16string& units)
{
    char buf[12];
    for (char16_t c : units) {
        std::snprintf(buf, sizeof buf, "0x%04x, ", unsigned(c));
        out << buf;
    }
    out << "0";
}

// A number, or the array holding the name.
std::string IdFields(std::ostringstream& decls, const ResourceId& id, const std::string& arrayName)
{
    if (id.IsNumber())
        return std::to_string(id.number) + ", nullptr";
    decls << "const char16_t " << arrayName << "[] = {";
    WriteUnits(decls, id.name);
    decls << "};\n";
    return "0, " + arrayName;
}

// Comments hold names and paths; nothing in them may end the line early or
// continue it.
std::string CommentSafe(const std::string& text)
{
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        out.push_back(u < 0x20 || u == 0x7F || c == '\\' ? '?' : c);
    }
    return out;
}

} // namespace

std::string TableSource(const std::vector<Resource>& resources, const std::string& scriptName)
{
    std::ostringstream out;
    out << "// Resources compiled by vantrel_rc from " << CommentSafe(scriptName) << ". Generated; do not edit.\n"
        << "#include \"resource_table.h\"\n\n"
        << "namespace {\n\n"
        << "using platform::resources::ResourceEntry;\n"
        << "using platform::resources::ResourceTable;\n\n";
    std::ostringstream entries;
    for (size_t i = 0; i < resources.size(); ++i) {
        const Resource& r = resources[i];
        const std::string n = std::to_string(i);
        out << "// " << CommentSafe(r.type.DescribeType() + " " + r.name.Describe() + ", " + r.where.file + ":"
                                    + std::to_string(r.where.line))
            << "\n";
        // Aligned as Windows aligns resource data, for readers that cast it
        // to the structures.
        out << "alignas(8) const unsigned char data" << n << "[] = {";
        WriteBytes(out, r.data);
        out << "};\n";
        const std::string type = IdFields(out, r.type, "type" + n);
        const std::string name = IdFields(out, r.name, "name" + n);
        out << "\n";
        entries << "    {" << type << ", " << name << ", data" << n << ", " << r.data.size() << "},\n";
    }
    if (resources.empty()) {
        out << "ResourceTable table = {nullptr, 0, nullptr};\n\n";
    } else {
        out << "const ResourceEntry entries[] = {\n" << entries.str() << "};\n\n"
            << "ResourceTable table = {entries, sizeof entries / sizeof entries[0], nullptr};\n\n";
    }
    out << "struct Registration {\n"
        << "    Registration() { platform::resources::RegisterTable(table); }\n"
        << "} registration;\n\n"
        << "} // namespace\n";
    return out.str();
}

} // namespace rc
