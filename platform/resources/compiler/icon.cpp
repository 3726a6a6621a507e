// ICON "file.ico". An .ico file is an ICONDIR (WORD reserved 0, WORD type 1,
// WORD count) and count 16-byte ICONDIRENTRY records (BYTE width, height,
// colorCount, reserved; WORD planes, bitCount; DWORD bytesInRes,
// imageOffset). Each image (a DIB, or PNG data) becomes an RT_ICON resource
// numbered from a count shared by the whole script; the RT_GROUP_ICON
// resource under the statement's name is a GRPICONDIR (the same 6 bytes)
// and 14-byte GRPICONDIRENTRY records, whose last WORD is the RT_ICON
// number in place of the file offset.
#include "compiler/byte_writer.h"
#include "compiler/statements.h"

namespace rc {
namespace {

uint32_t Get16(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8);
}

uint32_t Get32(const std::vector<uint8_t>& b, size_t at)
{
    return Get16(b, at) | (Get16(b, at + 2) << 16);
}

bool IsPng(const std::vector<uint8_t>& b, size_t at, size_t size)
{
    static const uint8_t signature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size < sizeof signature)
        return false;
    for (size_t i = 0; i < sizeof signature; ++i) {
        if (b[at + i] != signature[i])
            return false;
    }
    return true;
}

} // namespace

void ReadIcon(Parser& p, const ResourceId& name, const Location& where, ResourceSet& out)
{
    p.SkipMemoryOptions();
    p.SkipCommonStatements();
    const Location fileAt = p.Cursor().Peek().where;
    std::string fileName;
    const std::vector<uint8_t> file = p.ReadFileOperand(&fileName);
    const auto bad = [&](const std::string& why) {
        return SyntaxError{fileAt, "'" + fileName + "' is not a valid icon file: " + why};
    };
    if (file.size() < 6 || Get16(file, 0) != 0)
        throw bad("no icon directory");
    if (Get16(file, 2) == 2)
        throw bad("it is a cursor file");
    if (Get16(file, 2) != 1)
        throw bad("no icon directory");
    const uint32_t count = Get16(file, 4);
    if (count == 0)
        throw bad("it holds no images");
    if (file.size() < 6 + 16 * size_t(count))
        throw bad("the directory is cut short");

    ByteWriter group;
    group.U16(0);
    group.U16(1);
    group.U16(count);
    std::vector<Resource> images;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t e = 6 + 16 * size_t(i);
        const uint32_t size = Get32(file, e + 8);
        const uint32_t offset = Get32(file, e + 12);
        if (size == 0 || offset > file.size() || size > file.size() - offset)
            throw bad("image " + std::to_string(i + 1) + " lies outside the file");
        uint32_t planes = Get16(file, e + 4);
        uint32_t bitCount = Get16(file, e + 6);
        if (IsPng(file, offset, size)) {
            // PNG images are 32-bit colour whatever the entry says.
            if (planes == 0)
                planes = 1;
            if (bitCount == 0)
                bitCount = 32;
        } else {
            // A DIB: BITMAPINFOHEADER first; its planes and bit count are
            // the ones that count.
            if (size < 40 || Get32(file, offset) < 40)
                throw bad("image " + std::to_string(i + 1) + " is neither a bitmap nor PNG data");
            planes = Get16(file, offset + 12);
            bitCount = Get16(file, offset + 14);
        }
        const uint16_t iconId = out.NextIconId();
        group.U8(file[e]);
        group.U8(file[e + 1]);
        group.U8(file[e + 2]);
        group.U8(file[e + 3]);
        group.U16(planes);
        group.U16(bitCount);
        group.U32(size);
        group.U16(iconId);

        Resource image;
        image.type = ResourceId::Number(kTypeIcon);
        image.name = ResourceId::Number(iconId);
        image.data.assign(file.begin() + offset, file.begin() + offset + size);
        image.where = where;
        images.push_back(std::move(image));
    }
    Resource dir;
    dir.type = ResourceId::Number(kTypeGroupIcon);
    dir.name = name;
    dir.data = group.Take();
    dir.where = where;
    out.Add(std::move(dir));
    for (Resource& image : images)
        out.Add(std::move(image));
}

} // namespace rc
