// ACCELERATORS: one ACCELTABLEENTRY per line, 8 bytes each: WORD fFlags,
// WORD wAscii (the key), WORD wId (the command), WORD padding. The last
// entry's flags carry 0x80.
#include "compiler/byte_writer.h"
#include "compiler/statements.h"

namespace rc {
namespace {

// These bits combine in the flags word: a key with VIRTKEY and CONTROL gets 0x01 | 0x08 = 0x09.
constexpr uint16_t FVIRTKEY = 0x01;
constexpr uint16_t FNOINVERT = 0x02;
constexpr uint16_t FSHIFT = 0x04;
constexpr uint16_t FCONTROL = 0x08;
constexpr uint16_t FALT = 0x10;
// No script keyword sets this bit; ReadAccelerators adds it by position.
constexpr uint16_t kLastEntry = 0x80;

struct Entry {
    uint16_t flags;
    uint16_t key;
    uint16_t id;
};

// Reads key, command id and options in that order. The key is held raw until the options are
// known, because VIRTKEY decides whether a letter's case is folded and whether '^' is allowed.
Entry ReadEntry(Parser& p)
{
    TokenCursor& c = p.Cursor();
    const Token& eventToken = c.Peek();
    std::u16string keyText;
    uint16_t keyNumber = 0;
    const bool isText = eventToken.kind == TokenKind::String;
    if (isText)
        keyText = p.ReadText("the key");
    else
        keyNumber = p.ReadWord("the key");
    c.ExpectPunct(",", "',' after the key");
    Entry e{0, 0, p.ReadWord("the command id")};

    bool ascii = false;
    bool virtkey = false;
    // Commas between options may be left out, so an entry has no closing mark. A word at the start
    // of a line that is no option belongs to the next entry, and END closes the table; anything
    // else is an error.
    while (c.AcceptPunct(",") || c.Peek().kind == TokenKind::Identifier) {
        const Token& o = c.Peek();
        if (c.AcceptKeyword("VIRTKEY")) virtkey = true;
        else if (c.AcceptKeyword("ASCII")) ascii = true;
        else if (c.AcceptKeyword("NOINVERT")) e.flags |= FNOINVERT;
        else if (c.AcceptKeyword("SHIFT")) e.flags |= FSHIFT;
        else if (c.AcceptKeyword("CONTROL")) e.flags |= FCONTROL;
        else if (c.AcceptKeyword("ALT")) e.flags |= FALT;
        else if (c.AtEndOfBlock() || o.lineStart) break;  // the next entry
        else c.Fail("VIRTKEY, ASCII, NOINVERT, SHIFT, CONTROL or ALT");
    }
    if (ascii && virtkey)
        throw SyntaxError{eventToken.where, "an accelerator cannot be both ASCII and VIRTKEY"};
    if (virtkey)
        e.flags |= FVIRTKEY;
    else if (e.flags & (FSHIFT | FCONTROL))
        throw SyntaxError{eventToken.where, "SHIFT and CONTROL need VIRTKEY"};

    // A numeric key is stored as given, with or without VIRTKEY.
    if (!isText) {
        e.key = keyNumber;
        return e;
    }
    // A control character is the letter's place in the alphabet: "^c" folds to 'C', giving 0x43 -
    // 0x41 + 1 = 3.
    if (keyText.size() == 2 && keyText[0] == u'^') {
        char16_t letter = keyText[1];
        if (letter >= u'a' && letter <= u'z')
            letter = char16_t(letter - 0x20);
        if (letter < u'A' || letter > u'Z')
            throw SyntaxError{eventToken.where, "'^' must be followed by a letter"};
        if (virtkey)
            throw SyntaxError{eventToken.where, "a control character key cannot be VIRTKEY"};
        e.key = uint16_t(letter - u'A' + 1);
        return e;
    }
    if (keyText.size() != 1)
        throw SyntaxError{eventToken.where, "the key must be one character, or '^' and a letter"};
    char16_t key = keyText[0];
    // Virtual-key codes of letters are their capitals.
    if (virtkey && key >= u'a' && key <= u'z')
        key = char16_t(key - 0x20);
    e.key = key;
    return e;
}

} // namespace

std::vector<uint8_t> ReadAccelerators(Parser& p)
{
    TokenCursor& c = p.Cursor();
    p.SkipMemoryOptions();
    p.SkipCommonStatements();
    const Token& begin = c.Peek();
    c.ExpectBegin("of the accelerator table");
    std::vector<Entry> entries;
    while (!c.AtEndOfBlock()) {
        // The cursor never moves beyond the end token, so a missing END is reported here rather
        // than as a missing key.
        if (c.AtEnd())
            c.Fail("END");
        entries.push_back(ReadEntry(p));
    }
    c.Next();
    if (entries.empty())
        throw SyntaxError{begin.where, "an accelerator table needs at least one entry"};
    ByteWriter w;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Only the last index gets the mark; with three entries that is index 2. An empty table
        // would have no entry to carry it.
        w.U16(entries[i].flags | (i + 1 == entries.size() ? kLastEntry : 0));
        w.U16(entries[i].key);
        w.U16(entries[i].id);
        w.U16(0);
    }
    return w.Take();
}

} // namespace rc
