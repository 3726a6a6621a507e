// MENU: a MENUITEMTEMPLATEHEADER (version 0, offset 0), then the items in
// order. A normal item is WORD flags, WORD id, text; a popup is WORD flags
// (with MF_POPUP), text, then its own items. The last item of every level
// carries MF_END. A separator is an item with flags 0, id 0 and no text.
#include "compiler/byte_writer.h"
#include "compiler/statements.h"

namespace rc {
namespace {

constexpr uint16_t MF_GRAYED = 0x0001;
constexpr uint16_t MF_DISABLED = 0x0002;
constexpr uint16_t MF_CHECKED = 0x0008;
constexpr uint16_t MF_POPUP = 0x0010;
constexpr uint16_t MF_MENUBARBREAK = 0x0020;
constexpr uint16_t MF_MENUBREAK = 0x0040;
constexpr uint16_t MF_END = 0x0080;
constexpr uint16_t MF_HELP = 0x4000;

struct Option {
    const char* keyword;
    uint16_t flag;
};
const Option kOptions[] = {
    {"CHECKED", MF_CHECKED},          {"GRAYED", MF_GRAYED},       {"INACTIVE", MF_DISABLED},
    {"MENUBARBREAK", MF_MENUBARBREAK}, {"MENUBREAK", MF_MENUBREAK}, {"HELP", MF_HELP},
};

struct Item {
    uint16_t flags = 0;
    uint16_t id = 0;
    std::u16string text;
    bool popup = false;
    std::vector<Item> children;
};

// Options follow the id (or a popup's text), with or without commas.
uint16_t ReadOptions(Parser& p)
{
    TokenCursor& c = p.Cursor();
    uint16_t flags = 0;
    while (true) {
        const size_t save = c.Position();
        c.AcceptPunct(",");
        const Option* found = nullptr;
        for (const auto& o : kOptions) {
            if (c.IsKeyword(o.keyword))
                found = &o;
        }
        if (!found) {
            c.Seek(save);
            return flags;
        }
        c.Next();
        flags |= found->flag;
    }
}

std::vector<Item> ReadItems(Parser& p, const Token& opening)
{
    TokenCursor& c = p.Cursor();
    std::vector<Item> items;
    while (!c.AtEndOfBlock()) {
        Item item;
        if (c.AcceptKeyword("MENUITEM")) {
            if (!c.AcceptKeyword("SEPARATOR")) {
                item.text = p.ReadText("the item text or SEPARATOR");
                c.ExpectPunct(",", "',' after the item text");
                item.id = p.ReadWord("the command id");
                item.flags = ReadOptions(p);
            }
        } else if (c.AcceptKeyword("POPUP")) {
            item.popup = true;
            item.text = p.ReadText("the popup text");
            item.flags = ReadOptions(p) | MF_POPUP;
            const Token& begin = c.Peek();
            c.ExpectBegin("of the popup");
            item.children = ReadItems(p, begin);
        } else {
            c.Fail("MENUITEM, POPUP or END");
        }
        items.push_back(std::move(item));
    }
    c.Next();
    if (items.empty())
        throw SyntaxError{opening.where, "a menu or popup needs at least one item"};
    return items;
}

void WriteItems(ByteWriter& w, const std::vector<Item>& items)
{
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const uint16_t flags = item.flags | (i + 1 == items.size() ? MF_END : 0);
        w.U16(flags);
        if (!item.popup)
            w.U16(item.id);
        w.Text(item.text);
        if (item.popup)
            WriteItems(w, item.children);
    }
}

} // namespace

std::vector<uint8_t> ReadMenu(Parser& p)
{
    TokenCursor& c = p.Cursor();
    p.SkipMemoryOptions();
    p.SkipCommonStatements();
    const Token& begin = c.Peek();
    c.ExpectBegin("of the menu");
    const std::vector<Item> items = ReadItems(p, begin);
    ByteWriter w;
    w.U16(0);
    w.U16(0);
    WriteItems(w, items);
    return w.Take();
}

} // namespace rc
