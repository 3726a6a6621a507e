// Reading dialog templates: DLGTEMPLATE and DLGTEMPLATEEX with their items,
// little-endian, texts in UTF-16 units, each item on a DWORD boundary from
// the template's start. Every read is checked against the size, so a cut or
// garbled template is refused rather than read past its end.
#include "platform/user/dialog_private.h"

namespace platform::user {

namespace {

// A cursor over the caller's bytes feeds every field. ReadDialogTemplate takes the header through
// it, then calls ReadItem once for each counted item on the same cursor, so the order of the reads
// is the layout itself and swapping two of them garbles all that follows. The multi-byte numbers
// and texts are built on Word, and a read that runs out of bytes returns false, which the callers
// pass straight up. The bytes are not copied, so they must outlive the Reader.
class Reader {
public:
    Reader(const BYTE* data, size_t size) : data(data), size(size) {}

    bool Word(WORD& value)
    {
        // The first test keeps the unsigned subtraction from wrapping. With size 5 and at 4, one
        // byte is left, so the read fails and the cursor stays.
        if (at > size || size - at < 2)
            return false;
        value = static_cast<WORD>(data[at] | (data[at + 1] << 8));
        at += 2;
        return true;
    }
    bool Dword(DWORD& value)
    {
        WORD low = 0, high = 0;
        if (!Word(low) || !Word(high))
            return false;
        // The low word comes first: 0x00C8 then 0x80C8 gives 0x80C800C8.
        value = static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16);
        return true;
    }
    bool Short(short& value)
    {
        WORD word = 0;
        if (!Word(word))
            return false;
        // Keeps the sign of coordinates: 0xFFFF becomes -1.
        value = static_cast<short>(word);
        return true;
    }
    bool Byte(BYTE& value)
    {
        if (at >= size)
            return false;
        value = data[at++];
        return true;
    }
    bool Text(std::wstring& text)
    {
        text.clear();
        for (;;) {
            WORD unit = 0;
            if (!Word(unit))
                return false;
            // The closing zero is consumed but not stored; a text without one fails at the end of
            // the data.
            if (unit == 0)
                return true;
            text.push_back(static_cast<wchar_t>(unit));
        }
    }
    bool Name(TemplateName& name)
    {
        WORD first = 0;
        if (!Word(first))
            return false;
        // The first word picks the form: 0 leaves the name as it was, so callers pass a fresh one,
        // and 0xFFFF announces an ordinal. Any other value is already the text's first character
        // and has to go in front of the rest.
        if (first == 0)
            return true;
        if (first == 0xFFFF) {
            name.isOrdinal = true;
            return Word(name.ordinal);
        }
        name.text.push_back(static_cast<wchar_t>(first));
        std::wstring rest;
        if (!Text(rest))
            return false;
        name.text += rest;
        return true;
    }
    bool Bytes(size_t count, std::vector<BYTE>& out)
    {
        if (at > size || size - at < count)
            return false;
        // Appends rather than replaces, which keeps the count word ReadItem has put there.
        out.insert(out.end(), data + at, data + at + count);
        at += count;
        return true;
    }
    bool AlignTo(size_t boundary)
    {
        // Rounds up: offset 30 with boundary 4 gives 32, and 32 stays 32.
        const size_t aligned = (at + boundary - 1) / boundary * boundary;
        if (aligned > size)
            return false;
        at = aligned;
        return true;
    }

private:
    const BYTE* data;
    size_t size;
    size_t at = 0;
};

bool ReadItem(Reader& in, bool extended, DialogItem& item)
{
    if (!in.AlignTo(4))
        return false;
    // The two forms order the styles differently: extended style first in an extended item, last
    // in a plain one.
    if (extended) {
        if (!in.Dword(item.helpId) || !in.Dword(item.exStyle) || !in.Dword(item.style))
            return false;
    } else if (!in.Dword(item.style) || !in.Dword(item.exStyle)) {
        return false;
    }
    if (!in.Short(item.x) || !in.Short(item.y) || !in.Short(item.cx) || !in.Short(item.cy))
        return false;
    if (extended) {
        if (!in.Dword(item.id))
            return false;
    } else {
        // A plain id is one word, widened without sign: 0xFFFF becomes 65535.
        WORD id = 0;
        if (!in.Word(id))
            return false;
        item.id = id;
    }
    if (!in.Name(item.windowClass) || !in.Name(item.title))
        return false;
    WORD extra = 0;
    if (!in.Word(extra))
        return false;
    // The count leaves out its own word: 6 makes creationData 8 bytes long. Zero leaves it empty.
    if (extra != 0) {
        // The control gets the count word and its bytes as creation data.
        item.creationData = {static_cast<BYTE>(extra & 0xFF), static_cast<BYTE>(extra >> 8)};
        if (!in.Bytes(extra, item.creationData))
            return false;
    }
    return true;
}

} // namespace

bool ReadDialogTemplate(const void* data, size_t size, DialogTemplate& result)
{
    if (data == nullptr)
        return false;
    Reader in(static_cast<const BYTE*>(data), size);
    DialogTemplate t;
    WORD version = 0, signature = 0;
    if (!in.Word(version) || !in.Word(signature))
        return false;
    // Both words are read before the form is known, since a plain template has its style in the
    // same four bytes.
    t.extended = version == 1 && signature == 0xFFFF;
    WORD count = 0;
    if (t.extended) {
        if (!in.Dword(t.helpId) || !in.Dword(t.exStyle) || !in.Dword(t.style) || !in.Word(count))
            return false;
    } else {
        // The two words were the style's.
        t.style = static_cast<DWORD>(version) | (static_cast<DWORD>(signature) << 16);
        if (!in.Dword(t.exStyle) || !in.Word(count))
            return false;
    }
    if (!in.Short(t.x) || !in.Short(t.y) || !in.Short(t.cx) || !in.Short(t.cy))
        return false;
    if (!in.Name(t.menu) || !in.Name(t.windowClass) || !in.Text(t.title))
        return false;
    if (t.style & DS_SETFONT) {
        t.hasFont = true;
        if (!in.Word(t.pointSize))
            return false;
        if (t.extended && (!in.Word(t.weight) || !in.Byte(t.italic) || !in.Byte(t.charset)))
            return false;
        if (!in.Text(t.face))
            return false;
    }
    // The count is one word, so at most 65535 items are allocated before their bytes are checked.
    t.items.resize(count);
    for (DialogItem& item : t.items) {
        if (!ReadItem(in, t.extended, item))
            return false;
    }
    // Reached only when everything was read, so a failure leaves the caller's result untouched.
    result = std::move(t);
    return true;
}

LPCWSTR PredefinedClassName(WORD ordinal)
{
    switch (ordinal) {
    case 0x80:
        return L"Button";
    case 0x81:
        return L"Edit";
    case 0x82:
        return L"Static";
    case 0x83:
        return L"ListBox";
    case 0x84:
        return L"ScrollBar";
    case 0x85:
        return L"ComboBox";
    default:
        return nullptr;
    }
}

} // namespace platform::user
