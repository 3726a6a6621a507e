// Resources of user-defined types (HTML, RCDATA, MANIFEST, any name or
// number): either "file", whose bytes are the resource as they are, or a
// BEGIN ... END block of values: numbers as WORDs (32 bits with an L
// suffix), "text" as its bytes, L"text" as UTF-16 units, no terminators.
#include "compiler/byte_writer.h"
#include "compiler/expression.h"
#include "compiler/statements.h"

namespace rc {

std::vector<uint8_t> ReadUserData(Parser& p)
{
    TokenCursor& c = p.Cursor();
    p.SkipMemoryOptions();
    p.SkipCommonStatements();
    if (!c.AtBegin())
        return p.ReadFileOperand();
    c.Next();
    ByteWriter w;
    bool first = true;
    while (!c.AtEndOfBlock()) {
        if (!first)
            c.ExpectPunct(",", "',' or END");
        first = false;
        const Token& t = c.Peek();
        if (t.kind == TokenKind::String) {
            c.Next();
            if (t.wide)
                w.Units(t.units);
            else
                w.Bytes(t.bytes);
            continue;
        }
        if (!StartsExpression(t) && t.kind != TokenKind::Identifier)
            c.Fail("a number or a string");
        const Value v = ParseExpression(c, ExprMode::Script);
        if (v.isLong) {
            w.U32(static_cast<uint32_t>(v.number));
        } else {
            if (v.number < -32768 || v.number > 65535)
                throw SyntaxError{t.where, "value " + std::to_string(v.number)
                                               + " does not fit in 16 bits (write it with an L suffix)"};
            w.U16(static_cast<uint32_t>(v.number) & 0xFFFF);
        }
    }
    c.Next();
    return w.Take();
}

} // namespace rc
