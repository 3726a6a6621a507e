// DIALOGEX: a DLGTEMPLATEEX header (WORD dlgVer 1, WORD signature 0xFFFF,
// DWORD helpID, DWORD exStyle, DWORD style, WORD cDlgItems, short x, y, cx,
// cy, menu and class as sz_Or_Ord, the title; with DS_SETFONT the font:
// WORD pointsize, WORD weight, BYTE italic, BYTE charset, the typeface),
// then one DLGITEMTEMPLATEEX per control, each starting on a DWORD
// boundary: DWORD helpID, DWORD exStyle, DWORD style, short x, y, cx, cy,
// DWORD id, class and title as sz_Or_Ord, WORD extraCount (0).
#include "compiler/byte_writer.h"
#include "compiler/expression.h"
#include "compiler/statements.h"
#include "compiler/text.h"

#include <cstring>

namespace rc {
namespace {

constexpr uint32_t WS_POPUP = 0x80000000;
constexpr uint32_t WS_CHILD = 0x40000000;
constexpr uint32_t WS_VISIBLE = 0x10000000;
constexpr uint32_t WS_CAPTION = 0x00C00000;
constexpr uint32_t WS_BORDER = 0x00800000;
constexpr uint32_t WS_SYSMENU = 0x00080000;
constexpr uint32_t WS_GROUP = 0x00020000;
constexpr uint32_t WS_TABSTOP = 0x00010000;
constexpr uint32_t DS_SETFONT = 0x40;

// Predefined window classes by ordinal.
constexpr uint16_t kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListBox = 0x83, kScrollBar = 0x84,
                   kComboBox = 0x85;

struct ClassName {
    const char* name;
    uint16_t ordinal;
};
// Names are in capitals because both comparisons in ReadClass raise only the script's side.
const ClassName kClasses[] = {{"BUTTON", kButton},   {"EDIT", kEdit},           {"STATIC", kStatic},
                              {"LISTBOX", kListBox}, {"SCROLLBAR", kScrollBar}, {"COMBOBOX", kComboBox}};

enum class Shape {
    Text,    // text, id, x, y, cx, cy [, style [, exstyle [, helpid]]]
    NoText,  // id, x, y, cx, cy [, style [, exstyle [, helpid]]]
    Icon,    // text, id, x, y [, cx, cy [, style [, exstyle [, helpid]]]]
    Generic  // text, id, class, style, x, y, cx, cy [, exstyle [, helpid]]
};

// The control statements, their class and the styles they have unless
// told otherwise; every control also has WS_CHILD and WS_VISIBLE.
struct ControlKind {
    const char* keyword;
    uint16_t classOrdinal;
    uint32_t style;
    Shape shape;
};
// The low bits of the style choose the variant within a class, so one class serves several
// keywords. AUTORADIOBUTTON, for example, has 0x9 | WS_TABSTOP = 0x00010009, and 0x50010009 once
// WS_CHILD and WS_VISIBLE are added. The zeros of CONTROL are never used, as its class and style
// come from the script.
const ControlKind kControls[] = {
    {"LTEXT", kStatic, 0x0 | WS_GROUP, Shape::Text},
    {"CTEXT", kStatic, 0x1 | WS_GROUP, Shape::Text},
    {"RTEXT", kStatic, 0x2 | WS_GROUP, Shape::Text},
    {"PUSHBUTTON", kButton, 0x0 | WS_TABSTOP, Shape::Text},
    {"DEFPUSHBUTTON", kButton, 0x1 | WS_TABSTOP, Shape::Text},
    {"CHECKBOX", kButton, 0x2 | WS_TABSTOP, Shape::Text},
    {"AUTOCHECKBOX", kButton, 0x3 | WS_TABSTOP, Shape::Text},
    {"RADIOBUTTON", kButton, 0x4 | WS_TABSTOP, Shape::Text},
    {"STATE3", kButton, 0x5 | WS_TABSTOP, Shape::Text},
    {"AUTO3STATE", kButton, 0x6 | WS_TABSTOP, Shape::Text},
    {"GROUPBOX", kButton, 0x7, Shape::Text},
    {"AUTORADIOBUTTON", kButton, 0x9 | WS_TABSTOP, Shape::Text},
    {"PUSHBOX", kButton, 0xA | WS_TABSTOP, Shape::Text},
    {"EDITTEXT", kEdit, 0x0 | WS_BORDER | WS_TABSTOP, Shape::NoText},
    {"LISTBOX", kListBox, 0x1 | WS_BORDER, Shape::NoText},
    {"COMBOBOX", kComboBox, 0x1 | WS_TABSTOP, Shape::NoText},
    {"SCROLLBAR", kScrollBar, 0x0, Shape::NoText},
    {"ICON", kStatic, 0x3, Shape::Icon},
    {"CONTROL", 0, 0, Shape::Generic},
};

// One parsed control. Controls are kept until the block ends because the header, which comes first
// in the output, holds their count.
struct Control {
    uint32_t helpId = 0;
    uint32_t exStyle = 0;
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    uint32_t id = 0;
    ResourceId windowClass;
    // The text, or a number standing for a resource (an icon's, say).
    bool titleIsOrdinal = false;
    // Meaningful only when titleIsOrdinal is set; WriteControl then ignores titleText.
    uint16_t titleOrdinal = 0;
    std::u16string titleText;
};

// A string becomes text; anything else is read as a number, so a title of 101 is written as
// 0xFFFF, 101.
void ReadTitle(Parser& p, Control& ctl)
{
    if (p.Cursor().Peek().kind == TokenKind::String) {
        ctl.titleText = p.ReadText("the control text");
        return;
    }
    ctl.titleIsOrdinal = true;
    ctl.titleOrdinal = p.ReadWord("the control text");
}

// Accepts a class keyword, a quoted name or a number, tried in that order.
ResourceId ReadClass(Parser& p)
{
    TokenCursor& c = p.Cursor();
    const Token& t = c.Peek();
    for (const auto& k : kClasses) {
        if (EqualsKeyword(t, k.name)) {
            c.Next();
            return ResourceId::Number(k.ordinal);
        }
    }
    if (t.kind == TokenKind::String) {
        ResourceId id;
        id.name = p.ReadText("the window class");
        if (id.name.empty())
            throw SyntaxError{t.where, "the window class cannot be empty"};
        // A quoted predefined class gives the same ordinal as the bare keyword: "Button" becomes
        // 0x80. Other names keep the case they were written in.
        const std::u16string upper = Upcase(id.name);
        for (const auto& k : kClasses) {
            if (upper == std::u16string(k.name, k.name + std::strlen(k.name)))
                return ResourceId::Number(k.ordinal);
        }
        return id;
    }
    if (StartsExpression(t))
        return ResourceId::Number(p.ReadWord("the window class"));
    c.Fail("the window class");
}

// The fields after the style that a control may leave out.
void ReadTail(Parser& p, Control& ctl)
{
    TokenCursor& c = p.Cursor();
    // Without the comma both fields keep their zeros; a help id can only follow an extended style.
    if (!c.AcceptPunct(","))
        return;
    ctl.exStyle = p.ReadStyle(0, "the extended style");
    if (c.AcceptPunct(","))
        ctl.helpId = p.ReadDword("the help id");
}

// With sizeOptional the rectangle may stop after y, leaving cx and cy at 0. Width and height come
// together: once a comma follows y, both are required.
void ReadRectangle(Parser& p, Control& ctl, bool sizeOptional)
{
    TokenCursor& c = p.Cursor();
    ctl.x = p.ReadShort("the x position");
    c.ExpectPunct(",", "','");
    ctl.y = p.ReadShort("the y position");
    if (sizeOptional && !c.Peek().IsPunct(","))
        return;
    c.ExpectPunct(",", "','");
    if (sizeOptional && !StartsExpression(c.Peek()) && c.Peek().kind != TokenKind::Identifier)
        c.Fail("the width");
    ctl.cx = p.ReadShort("the width");
    c.ExpectPunct(",", "','");
    ctl.cy = p.ReadShort("the height");
}

Control ReadControl(Parser& p, const ControlKind& kind)
{
    TokenCursor& c = p.Cursor();
    Control ctl;
    const uint32_t base = WS_CHILD | WS_VISIBLE;
    if (kind.shape != Shape::NoText) {
        ReadTitle(p, ctl);
        c.ExpectPunct(",", "',' after the control text");
    }
    ctl.id = p.ReadDword("the control id");
    c.ExpectPunct(",", "',' after the control id");
    if (kind.shape == Shape::Generic) {
        ctl.windowClass = ReadClass(p);
        c.ExpectPunct(",", "',' after the window class");
        // The script's style is built on WS_CHILD and WS_VISIBLE, so a CONTROL statement need not
        // name them.
        ctl.style = p.ReadStyle(base, "the style");
        c.ExpectPunct(",", "',' after the style");
        ReadRectangle(p, ctl, false);
        ReadTail(p, ctl);
        return ctl;
    }
    ctl.windowClass = ResourceId::Number(kind.classOrdinal);
    ctl.style = base | kind.style;
    ReadRectangle(p, ctl, kind.shape == Shape::Icon);
    if (c.AcceptPunct(",")) {
        // The defaults are passed in as the starting value: for EDITTEXT that is 0x50000000 |
        // 0x00800000 | 0x00010000 = 0x50810000. An ICON must give its size before a style, since a
        // comma after y introduces the width.
        ctl.style = p.ReadStyle(ctl.style, "the style");
        ReadTail(p, ctl);
    }
    return ctl;
}

void WriteControl(ByteWriter& w, const Control& ctl)
{
    // Text makes controls vary in length, so padding goes before each one: at 30 bytes, two zeros
    // are added to reach 32. The boundary counts from the start of the writer, so the writer must
    // hold the whole template, header included.
    w.AlignTo(4);
    w.U32(ctl.helpId);
    w.U32(ctl.exStyle);
    w.U32(ctl.style);
    // Negative coordinates keep their two's complement bits: -1 is written as 0xFFFF.
    w.U16(uint16_t(ctl.x));
    w.U16(uint16_t(ctl.y));
    w.U16(uint16_t(ctl.cx));
    w.U16(uint16_t(ctl.cy));
    w.U32(ctl.id);
    w.NameOrOrdinal(ctl.windowClass);
    if (ctl.titleIsOrdinal) {
        w.U16(0xFFFF);
        w.U16(ctl.titleOrdinal);
    } else {
        w.Text(ctl.titleText);
    }
    w.U16(0);
}

} // namespace

// Reads the whole statement before writing any byte, because the header needs the final style and
// the number of controls, both known only after later parts are read.
std::vector<uint8_t> ReadDialogEx(Parser& p)
{
    TokenCursor& c = p.Cursor();
    p.SkipMemoryOptions();
    const int16_t x = p.ReadShort("the x position");
    c.ExpectPunct(",", "','");
    const int16_t y = p.ReadShort("the y position");
    c.ExpectPunct(",", "','");
    const int16_t cx = p.ReadShort("the width");
    c.ExpectPunct(",", "','");
    const int16_t cy = p.ReadShort("the height");
    uint32_t helpId = 0;
    if (c.AcceptPunct(","))
        helpId = p.ReadDword("the help id");

    // This default, 0x80880000, holds only when there is no STYLE statement, since STYLE starts
    // again from 0.
    uint32_t style = WS_POPUP | WS_BORDER | WS_SYSMENU;
    uint32_t exStyle = 0;
    bool hasCaption = false, hasFont = false;
    std::u16string caption, typeface;
    uint16_t pointSize = 0, weight = 0;
    // A FONT statement with just a size and a typeface leaves weight 0, italic 0 and charset 1.
    uint8_t italic = 0, charset = 1;
    ResourceId menu, windowClass;
    bool hasMenu = false, hasClass = false;
    // The statements may come in any order, and a repeated STYLE or CAPTION replaces the earlier
    // one.
    while (!c.AtBegin()) {
        if (c.AcceptKeyword("STYLE")) {
            style = p.ReadStyle(0, "the dialog style");
        } else if (c.AcceptKeyword("EXSTYLE")) {
            exStyle = p.ReadStyle(0, "the extended style");
        } else if (c.AcceptKeyword("CAPTION")) {
            caption = p.ReadText("the caption text");
            hasCaption = true;
        } else if (c.AcceptKeyword("FONT")) {
            pointSize = p.ReadWord("the point size");
            c.ExpectPunct(",", "',' after the point size");
            typeface = p.ReadText("the typeface");
            hasFont = true;
            if (c.AcceptPunct(",")) {
                weight = p.ReadWord("the font weight");
                if (c.AcceptPunct(",")) {
                    italic = p.ReadByte("the italic flag");
                    if (c.AcceptPunct(","))
                        charset = p.ReadByte("the character set");
                }
            }
        } else if (c.AcceptKeyword("MENU")) {
            menu = p.ReadNameOrOrdinal("the menu");
            hasMenu = true;
        } else if (c.AcceptKeyword("CLASS")) {
            const Token& t = c.Peek();
            if (t.kind == TokenKind::String) {
                windowClass.name = p.ReadText("the window class");
                if (windowClass.name.empty())
                    throw SyntaxError{t.where, "the window class cannot be empty"};
            } else {
                windowClass = ResourceId::Number(p.ReadWord("the window class"));
            }
            hasClass = true;
        } else if (!p.ReadCommonStatement()) {
            c.Fail("BEGIN or a dialog statement (STYLE, EXSTYLE, CAPTION, FONT, MENU, CLASS)");
        }
    }
    // Added after the loop so that a STYLE following CAPTION cannot wipe the bits out. STYLE
    // 0x80000000 with a caption ends as 0x80C00000.
    if (hasCaption)
        style |= WS_CAPTION;
    // Keeps the flag and the font fields in step: FONT sets the flag, and the flag without FONT is
    // refused, as there would be no font to write.
    if (hasFont)
        style |= DS_SETFONT;
    else if (style & DS_SETFONT)
        throw SyntaxError{c.Peek().where, "DS_SETFONT needs a FONT statement"};
    c.Next();

    std::vector<Control> controls;
    while (!c.AtEndOfBlock()) {
        const ControlKind* kind = nullptr;
        // The end of the file matches no keyword either, so a missing END stops here with an error
        // instead of looping.
        for (const auto& k : kControls) {
            if (c.IsKeyword(k.keyword))
                kind = &k;
        }
        if (!kind)
            c.Fail("a control statement or END");
        c.Next();
        controls.push_back(ReadControl(p, *kind));
    }
    c.Next();

    ByteWriter w;
    w.U16(1);
    w.U16(0xFFFF);
    w.U32(helpId);
    w.U32(exStyle);
    w.U32(style);
    w.U16(static_cast<uint32_t>(controls.size()));
    w.U16(uint16_t(x));
    w.U16(uint16_t(y));
    w.U16(uint16_t(cx));
    w.U16(uint16_t(cy));
    // An absent menu or class still takes a single 0 unit, because the fields after it are found
    // only by reading past it.
    if (hasMenu)
        w.NameOrOrdinal(menu);
    else
        w.U16(0);
    if (hasClass)
        w.NameOrOrdinal(windowClass);
    else
        w.U16(0);
    // Written even without a CAPTION, as an empty text of one 0 unit.
    w.Text(caption);
    if (style & DS_SETFONT) {
        w.U16(pointSize);
        w.U16(weight);
        w.U8(italic);
        w.U8(charset);
        w.Text(typeface);
    }
    // Controls keep the script's order, and the first is padded too, as the header's texts may end
    // off a boundary.
    for (const Control& ctl : controls)
        WriteControl(w, ctl);
    return w.Take();
}

} // namespace rc
