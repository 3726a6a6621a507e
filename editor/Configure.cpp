#include "editor/Configure.h"

#include "editor/DebugMarkers.h"
#include "editor/LineEnds.h"
#include "editor/SymbolMargin.h"

#include "shell/MyTheme.h"

#include <initializer_list>

namespace editor {

namespace {

// Styles of the C/C++ lexer.
enum CppStyle {
    kComment = 1,
    kLineComment = 2,
    kDocComment = 3,
    kNumber = 4,
    kKeyword = 5,
    kString = 6,
    kCharacter = 7,
    kUuid = 8,
    kPreprocessor = 9,
    kOperator = 10,
    kIdentifier = 11,
    kRegex = 14,
    kTypeKeyword = 16,
    kGlobalClass = 19,
};

// Styles 0 to this one get the editor's font.
constexpr int kLastFontStyle = 20;
constexpr int kFontSize = 10;
const char* const kFontFace = "Consolas";

constexpr int kLineNumberMargin = 0;
constexpr int kFoldMargin = 2;
constexpr int kLineNumberDigits = 6;
constexpr int kFoldMarginWidth = 18;
// The component leaves this gap right of the line numbers.
constexpr int kNumberPadding = 3;

struct FoldMarker {
    int marker;
    int symbol;
};

// Box markers, in the order they are defined.
const FoldMarker kFoldMarkers[] = {
    {SC_MARKNUM_FOLDEROPEN, SC_MARK_BOXMINUS},          {SC_MARKNUM_FOLDER, SC_MARK_BOXPLUS},
    {SC_MARKNUM_FOLDERSUB, SC_MARK_VLINE},              {SC_MARKNUM_FOLDERTAIL, SC_MARK_LCORNER},
    {SC_MARKNUM_FOLDEREND, SC_MARK_BOXPLUSCONNECTED},   {SC_MARKNUM_FOLDEROPENMID, SC_MARK_BOXMINUSCONNECTED},
    {SC_MARKNUM_FOLDERMIDTAIL, SC_MARK_TCORNER},
};

struct Property {
    const char* name;
    const char* value;
};

const Property kFoldProperties[] = {
    {"fold", "1"}, {"fold.compact", "0"}, {"fold.comment", "1"}, {"fold.preprocessor", "1"}, {"fold.at.else", "1"},
};

// Room for six digits: six times a "9", unless the face's digits are a
// fraction of a pixel wider than that, which adds up over six of them.
LRESULT LineNumberMarginWidth(QScintilla& control)
{
    // Text is measured in the style's current font, so the line number style must be final before
    // this runs. If one 9 takes 8 pixels and six take 44, the candidates are 48 and 47 and 48
    // wins; with 7 and 45 they are 42 and 48.
    const LRESULT digit = control.Send(SCI_TEXTWIDTH, STYLE_LINENUMBER, (LPARAM) "9");
    const LRESULT sixDigits = control.Send(SCI_TEXTWIDTH, STYLE_LINENUMBER, (LPARAM) "999999") + kNumberPadding;
    return kLineNumberDigits * digit > sixDigits ? kLineNumberDigits * digit : sixDigits;
}

// The lexer styles with a colour of their own, for a theme change.
struct StyleColour {
    int style;
    COLORREF (vantrel::MyTheme::*colour)() const;
};

const StyleColour kStyleColours[] = {
    {kKeyword, &vantrel::MyTheme::KeywordText},       {kTypeKeyword, &vantrel::MyTheme::TypeKeywordText},
    {kComment, &vantrel::MyTheme::CommentText},       {kLineComment, &vantrel::MyTheme::CommentText},
    {kDocComment, &vantrel::MyTheme::CommentText},    {kNumber, &vantrel::MyTheme::NumberText},
    {kString, &vantrel::MyTheme::StringText},         {kCharacter, &vantrel::MyTheme::StringText},
    {kUuid, &vantrel::MyTheme::StringText},           {kPreprocessor, &vantrel::MyTheme::PreprocessorText},
    {kOperator, &vantrel::MyTheme::OperatorText},     {kIdentifier, &vantrel::MyTheme::IdentifierText},
    {kRegex, &vantrel::MyTheme::RegexText},           {kGlobalClass, &vantrel::MyTheme::EditorText},
    {STYLE_LINENUMBER, &vantrel::MyTheme::LineNumberText}, {STYLE_BRACELIGHT, &vantrel::MyTheme::EditorText},
};

// The other carets' selections look like the main one; every caret takes
// the text's colour, which each theme shows on its background (the
// component's black caret is lost on a dark one).
void SetCaretColours(QScintilla& control, const vantrel::MyTheme& theme)
{
    control.Send(SCI_SETADDITIONALSELBACK, (WPARAM)theme.SelectionBackground());
    control.Send(SCI_SETCARETFORE, (WPARAM)theme.EditorText());
    control.Send(SCI_SETADDITIONALCARETFORE, (WPARAM)theme.EditorText());
}

}  // namespace

// Adjacent literals join without a separator, so a piece followed by another must end in a blank;
// otherwise constexpr and mutable would merge into one word that matches neither.
const char* const kKeywords =
    "class struct union enum private protected public template typename typedef using namespace const constexpr "
    "mutable volatile  friend inline static extern explicit virtual final override if else switch case default "
    "break goto return for while do continue  asm sizeof new delete throw try catch noexcept operator this alignas "
    "const_cast static_cast dynamic_cast reinterpret_cast typeid and and_eq bitand bitor compl not not_eq or or_eq "
    "xor xor_eq auto decltype  nullptr bool true false void char int long short double float signed unsigned ";

const char* const kTypeKeywords =
    "NULL ifstream ofstream string string_view vector map multimap unordered_map list forward_list queue "
    "priority_queue deque set multiset unordered_set hash tuple optional any exception exception_list "
    "bad_optional_access logic_error thread mutex shared_mutex  unique_lock condition_variable unique_ptr "
    "shared_ptr weak_ptr char16_t char32_t wchar_t int8_t  int16_t  int32_t  int64_t uint8_t uint16_t  uint32_t "
    "uint64_t";

// The cast works on a pointer, so a theme of another type gives null instead of an exception. The
// fallback is built once, on the first call, and its reference stays valid until the program ends.
const vantrel::MyTheme& EditorTheme()
{
    static const vantrel::MyTheme light;
    const auto* theme = dynamic_cast<const vantrel::MyTheme*>(&quarn::qwin::GetCurrentTheme());
    return theme != nullptr ? *theme : light;
}

void Configure(QScintilla& control)
{
    const vantrel::MyTheme& theme = EditorTheme();
    auto send = [&control](UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return control.Send(message, wParam, lParam);
    };
    auto fore = [&send](int style, COLORREF colour) { send(SCI_STYLESETFORE, (WPARAM)style, (LPARAM)colour); };
    auto bold = [&send](int style, bool on) { send(SCI_STYLESETBOLD, (WPARAM)style, on ? 1 : 0); };

    send(SCI_SETWRAPMODE, SC_WRAP_WORD);
    send(SCI_SETTABWIDTH, 8);
    send(SCI_SETCARETWIDTH, 1);
    send(SCI_SETINDENT, 8);
    send(SCI_SETCARETLINEVISIBLE, 1);

    send(SCI_STYLESETBACK, STYLE_DEFAULT, (LPARAM)theme.EditorBackground());
    fore(STYLE_DEFAULT, theme.EditorText());
    send(SCI_STYLESETBACK, STYLE_LINENUMBER, (LPARAM)theme.EditorBackground());

    send(SCI_SETCARETLINEBACK, (WPARAM)theme.CaretLineBackground());
    send(SCI_SETSELBACK, 1, (LPARAM)theme.SelectionBackground());

    // A new file's lines end as the platform's do; a load sets the file's own.
    send(SCI_SETEOLMODE, (WPARAM)NativeEolMode());
    send(SCI_SETLEXER, SCLEX_CPP);
    control.SetKeywords(0, kKeywords);
    control.SetKeywords(1, kTypeKeywords);
    send(SCI_STYLECLEARALL);

    fore(kKeyword, theme.KeywordText());
    fore(kTypeKeyword, theme.TypeKeywordText());
    for (int style = 0; style <= kLastFontStyle; ++style) {
        send(SCI_STYLESETFONT, (WPARAM)style, (LPARAM)kFontFace);
        send(SCI_STYLESETSIZE, (WPARAM)style, kFontSize);
    }
    // A tab is as wide as its count of the default style's spaces: in any
    // other font it would look narrower than the columns it counts for.
    send(SCI_STYLESETFONT, STYLE_DEFAULT, (LPARAM)kFontFace);
    send(SCI_STYLESETSIZE, STYLE_DEFAULT, kFontSize);

    fore(kComment, theme.CommentText());
    fore(kLineComment, theme.CommentText());
    fore(kDocComment, theme.CommentText());
    fore(kNumber, theme.NumberText());
    fore(kString, theme.StringText());
    fore(kCharacter, theme.StringText());
    fore(kUuid, theme.StringText());
    fore(kPreprocessor, theme.PreprocessorText());
    bold(kPreprocessor, false);
    fore(kOperator, theme.OperatorText());
    bold(kOperator, true);
    fore(kIdentifier, theme.IdentifierText());
    fore(kRegex, theme.RegexText());
    bold(kRegex, true);
    fore(kGlobalClass, theme.EditorText());
    bold(kGlobalClass, true);

    send(SCI_STYLESETBACK, STYLE_LINENUMBER, (LPARAM)theme.FrameBackground());
    fore(STYLE_LINENUMBER, theme.LineNumberText());
    send(SCI_SETMARGINWIDTHN, kLineNumberMargin, LineNumberMarginWidth(control));

    for (const Property& property : kFoldProperties)
        send(SCI_SETPROPERTY, (WPARAM)property.name, (LPARAM)property.value);

    send(SCI_SETMARGINTYPEN, kFoldMargin, SC_MARGIN_SYMBOL);
    send(SCI_SETMARGINMASKN, kFoldMargin, (LPARAM)SC_MASK_FOLDERS);
    send(SCI_SETMARGINSENSITIVEN, kFoldMargin, 1);
    send(SCI_SETMARGINWIDTHN, kFoldMargin, kFoldMarginWidth);
    send(SCI_SETFOLDFLAGS, SC_FOLDFLAG_LINEAFTER_CONTRACTED);
    for (const FoldMarker& marker : kFoldMarkers) {
        send(SCI_MARKERDEFINE, (WPARAM)marker.marker, marker.symbol);
        send(SCI_MARKERSETFORE, (WPARAM)marker.marker, (LPARAM)theme.FrameBackground());
        send(SCI_MARKERSETBACK, (WPARAM)marker.marker, (LPARAM)theme.EditorText());
    }
    send(SCI_MARKERENABLEHIGHLIGHT, 1);
    send(SCI_SETINDENTATIONGUIDES, SC_IV_REAL);

    fore(STYLE_BRACELIGHT, theme.EditorText());
    send(SCI_STYLESETBACK, STYLE_BRACELIGHT, (LPARAM)theme.FrameBackground());
    bold(STYLE_BRACELIGHT, true);
    send(SCI_STYLESETBACK, STYLE_BRACEBAD, (LPARAM)theme.FrameBackground());
    bold(STYLE_BRACEBAD, true);

    send(SCI_SETMARGINTYPEN, kSymbolMargin, SC_MARGIN_SYMBOL);
    send(SCI_SETMARGINMASKN, kSymbolMargin, kSymbolMarginMask);
    // A click there sets or clears a breakpoint.
    send(SCI_SETMARGINSENSITIVEN, kSymbolMargin, 1);
    send(SCI_SETMARGINWIDTHN, kSymbolMargin, kSymbolMarginWidth);
    DefineDebugMarkers(control, theme);

    send(SCI_SETBUFFEREDDRAW, 1);
    // A jump into a huge file shows its text at once and colours it on idle
    // time, instead of styling everything before it first.
    send(SCI_SETIDLESTYLING, SC_IDLESTYLING_ALL);
    send(SCI_SETFOLDMARGINCOLOUR, 1, (LPARAM)theme.FrameBackground());
    send(SCI_SETFOLDMARGINHICOLOUR, 1, (LPARAM)theme.FrameBackground());

    // Several carets (the mouse gestures that make them: CaretMouse.cpp):
    // typing and pasting go to every one.
    send(SCI_SETMULTIPLESELECTION, 1);
    send(SCI_SETADDITIONALSELECTIONTYPING, 1);
    send(SCI_SETMULTIPASTE, SC_MULTIPASTE_EACH);
    send(SCI_SETMOUSESELECTIONRECTANGULARSWITCH, 1);
    SetCaretColours(control, theme);
}

void Recolour(QScintilla& control)
{
    const vantrel::MyTheme& theme = EditorTheme();
    // The default colours everywhere, as SCI_STYLECLEARALL left them; then
    // the styles' own.
    control.SetAllStyleColours(theme.EditorText(), theme.EditorBackground());
    for (const StyleColour& entry : kStyleColours)
        control.Send(SCI_STYLESETFORE, (WPARAM)entry.style, (LPARAM)(theme.*entry.colour)());
    for (int style : {STYLE_LINENUMBER, STYLE_BRACELIGHT, STYLE_BRACEBAD})
        control.Send(SCI_STYLESETBACK, (WPARAM)style, (LPARAM)theme.FrameBackground());
    control.Send(SCI_SETCARETLINEBACK, (WPARAM)theme.CaretLineBackground());
    control.Send(SCI_SETSELBACK, 1, (LPARAM)theme.SelectionBackground());
    SetCaretColours(control, theme);
    for (const FoldMarker& marker : kFoldMarkers) {
        control.Send(SCI_MARKERSETFORE, (WPARAM)marker.marker, (LPARAM)theme.FrameBackground());
        control.Send(SCI_MARKERSETBACK, (WPARAM)marker.marker, (LPARAM)theme.EditorText());
    }
    control.Send(SCI_SETFOLDMARGINCOLOUR, 1, (LPARAM)theme.FrameBackground());
    control.Send(SCI_SETFOLDMARGINHICOLOUR, 1, (LPARAM)theme.FrameBackground());
    DefineDebugMarkers(control, theme);
}

}  // namespace editor
