// STRINGTABLE: "id, text" lines (the comma may be left out). The entries of
// every string table go into the set, which lays them out in blocks.
#include "compiler/statements.h"

namespace rc {

void ReadStringTable(Parser& p, ResourceSet& out)
{
    TokenCursor& c = p.Cursor();
    p.SkipMemoryOptions();
    p.SkipCommonStatements();
    c.ExpectBegin("of the string table");
    while (!c.AtEndOfBlock()) {
        const Token& at = c.Peek();
        const uint16_t id = p.ReadWord("the string id");
        c.AcceptPunct(",");
        std::u16string text = p.ReadText("the string text");
        out.AddString(id, std::move(text), at.where);
    }
    c.Next();
}

} // namespace rc
