// The editing component's window class "Scintilla": its messages (SCI_, sent
// with SendMessageW), its notifications (SCN_ in WM_NOTIFY, SCEN_ in
// WM_COMMAND) and the values they take. Text travels as 8-bit bytes in the
// document's code page (UTF-8 by default here).
#pragma once

#include "win32/types.h"
#include "win32/user.h"

#include <stddef.h>

// As wide as a pointer, because message parameters and results carry addresses as well as numbers;
// a 32-bit int would cut them off in a 64-bit build.
typedef uintptr_t uptr_t;
typedef intptr_t sptr_t;
typedef ptrdiff_t Sci_Position;
// Character ranges of SCI_GETTEXTRANGE and SCI_FINDTEXT.
typedef long Sci_PositionCR;

// Byte positions, with cpMax left out: 3 to 7 covers 4 bytes. A UTF-8 character can take several
// bytes, so these are not character counts.
struct Sci_CharacterRange {
    Sci_PositionCR cpMin;
    Sci_PositionCR cpMax;
};

struct Sci_TextRange {
    struct Sci_CharacterRange chrg;
    // The caller's buffer, which needs cpMax - cpMin + 1 bytes, because a terminating 0 is added.
    // With cpMax -1 the range runs to the document's end, so take the size from SCI_GETLENGTH.
    char* lpstrText;
};

// chrg limits the search, and a cpMin above cpMax searches backwards. chrgText is output and is
// meaningful when SCI_FINDTEXT answers something other than -1.
struct Sci_TextToFind {
    struct Sci_CharacterRange chrg;
    const char* lpstrText;
    struct Sci_CharacterRange chrgText;
};

// The record of every SCN_ notification; which fields are set depends on
// the code.
struct SCNotification {
    // Must stay first: WM_NOTIFY delivers an NMHDR pointer, and the cast to SCNotification relies
    // on both starting at the same address.
    NMHDR nmhdr;
    Sci_Position position;
    int ch;
    int modifiers;
    int modificationType;
    // Not necessarily ended by a 0, so use length with it. The bytes belong to the component and
    // must be copied if needed after the notification.
    const char* text;
    Sci_Position length;
    // Negative when a deletion removed lines.
    Sci_Position linesAdded;
    int message;
    uptr_t wParam;
    sptr_t lParam;
    Sci_Position line;
    int foldLevelNow;
    int foldLevelPrev;
    int margin;
    int listType;
    int x;
    int y;
    int token;
    Sci_Position annotationLinesAdded;
    int updated;
    int listCompletionMethod;
};

// ---- text ----
#define SCI_ADDTEXT 2001
#define SCI_CLEARALL 2004
#define SCI_GETLENGTH 2006
#define SCI_GETCHARAT 2007
#define SCI_GETCURRENTPOS 2008
#define SCI_GETSTYLEAT 2010
#define SCI_REDO 2011
#define SCI_SETUNDOCOLLECTION 2012
// Marks the present state as unmodified. Undoing or redoing back to it clears SCI_GETMODIFY again
// and sends SCN_SAVEPOINTREACHED.
#define SCI_SETSAVEPOINT 2014
#define SCI_GOTOLINE 2024
#define SCI_SETEOLMODE 2031
#define SCI_SETBUFFEREDDRAW 2035
#define SCI_SETTABWIDTH 2036
#define SCI_GETTABWIDTH 2121
#define SCI_SETCODEPAGE 2037
// Edits up to the matching SCI_ENDUNDOACTION undo as one step. Pairs may nest, so a missing end
// leaves later edits in the group.
#define SCI_BEGINUNDOACTION 2078
#define SCI_ENDUNDOACTION 2079
#define SCI_SETINDENT 2122
#define SCI_GETCOLUMN 2129
#define SCI_SETINDENTATIONGUIDES 2132
#define SCI_GETINDENTATIONGUIDES 2133
#define SCI_SETHIGHLIGHTGUIDE 2134
#define SCI_GETCODEPAGE 2137
#define SCI_GETSELECTIONSTART 2143
#define SCI_GETSELECTIONEND 2145
#define SCI_FINDTEXT 2150
// Copies the line with its end-of-line bytes but adds no terminating 0; size the buffer with
// SCI_LINELENGTH.
#define SCI_GETLINE 2153
#define SCI_GETLINECOUNT 2154
#define SCI_GETMODIFY 2159
#define SCI_SETSEL 2160
#define SCI_GETSELTEXT 2161
#define SCI_GETTEXTRANGE 2162
#define SCI_LINEFROMPOSITION 2166
#define SCI_POSITIONFROMLINE 2167
#define SCI_REPLACESEL 2170
// Blocks edits sent by the program too, so code that fills a read-only view must switch this off
// first and on again afterwards.
#define SCI_SETREADONLY 2171
#define SCI_GETREADONLY 2140
#define SCI_CANUNDO 2174
#define SCI_UNDO 2176
#define SCI_CUT 2177
#define SCI_COPY 2178
#define SCI_PASTE 2179
#define SCI_SETTEXT 2181
#define SCI_GETTEXT 2182
#define SCI_GETTEXTLENGTH 2183
#define SCI_SETCARETWIDTH 2188
#define SCI_GETFOLDEXPANDED 2230
#define SCI_TOGGLEFOLD 2231
#define SCI_SETFOLDFLAGS 2233
#define SCI_ENSUREVISIBLEENFORCEPOLICY 2234
#define SCI_SETWRAPMODE 2268
#define SCI_TEXTWIDTH 2276
#define SCI_SETENDATLASTLINE 2277
#define SCI_APPENDTEXT 2282
#define SCI_SETMODEVENTMASK 2359
#define SCI_LINELENGTH 2350
#define SCI_BRACEHIGHLIGHT 2351
#define SCI_BRACEBADLIGHT 2352
#define SCI_BRACEMATCH 2353
#define SCI_COPYALLOWLINE 2519
#define SCI_DELETERANGE 2645
#define SCI_SETSTATUS 2382
#define SCI_GETSTATUS 2383

// ---- styles, margins, markers, indicators ----
#define SCI_MARKERDEFINE 2040
#define SCI_MARKERSETFORE 2041
#define SCI_MARKERSETBACK 2042
// Copies STYLE_DEFAULT to the other styles, so set the default's font and colours before it and
// the individual styles after it.
#define SCI_STYLECLEARALL 2050
#define SCI_STYLESETFORE 2051
#define SCI_STYLESETBACK 2052
#define SCI_STYLESETBOLD 2053
#define SCI_STYLESETSIZE 2055
#define SCI_STYLESETFONT 2056
#define SCI_SETSELBACK 2068
#define SCI_INDICSETSTYLE 2080
#define SCI_INDICSETFORE 2082
#define SCI_SETCARETLINEVISIBLE 2096
#define SCI_SETCARETLINEBACK 2098
#define SCI_SETMARGINTYPEN 2240
#define SCI_SETMARGINWIDTHN 2242
#define SCI_SETMARGINMASKN 2244
#define SCI_SETMARGINSENSITIVEN 2246
#define SCI_SETFOLDMARGINCOLOUR 2290
#define SCI_SETFOLDMARGINHICOLOUR 2291
#define SCI_MARKERENABLEHIGHLIGHT 2293
#define SCI_SETINDICATORCURRENT 2500
// Works on the indicator chosen last with SCI_SETINDICATORCURRENT, so set that first.
#define SCI_INDICATORFILLRANGE 2504
#define SCI_INDICATORCLEARRANGE 2505
#define SCI_INDICSETALPHA 2523

// ---- completion lists ----
#define SCI_AUTOCSHOW 2100
#define SCI_AUTOCACTIVE 2102
#define SCI_AUTOCSETSEPARATOR 2106
#define SCI_AUTOCSETFILLUPS 2112
#define SCI_AUTOCSETCHOOSESINGLE 2113
#define SCI_AUTOCSETIGNORECASE 2115

// ---- lexers ----
#define SCI_SETLEXER 4001
#define SCI_COLOURISE 4003
#define SCI_SETPROPERTY 4004
#define SCI_SETKEYWORDS 4005

// ---- notifications (WM_NOTIFY codes) ----
#define SCN_STYLENEEDED 2000
#define SCN_CHARADDED 2001
#define SCN_SAVEPOINTREACHED 2002
#define SCN_SAVEPOINTLEFT 2003
#define SCN_MODIFYATTEMPTRO 2004
#define SCN_DOUBLECLICK 2006
#define SCN_UPDATEUI 2007
// Arrives while the document is changing, so the handler must not edit the text from within it.
#define SCN_MODIFIED 2008
#define SCN_MARGINCLICK 2010
#define SCN_NEEDSHOWN 2011
#define SCN_PAINTED 2013
#define SCN_ZOOM 2018
#define SCN_AUTOCSELECTION 2022
#define SCN_AUTOCCANCELLED 2025
#define SCN_AUTOCCHARDELETED 2026
#define SCN_FOCUSIN 2028
#define SCN_FOCUSOUT 2029
#define SCN_AUTOCCOMPLETED 2030

// WM_COMMAND notification codes (high word of wParam).
#define SCEN_CHANGE 768
#define SCEN_SETFOCUS 512
#define SCEN_KILLFOCUS 256

// ---- values ----
#define SC_CP_UTF8 65001
#define SC_EOL_CRLF 0
#define SC_EOL_CR 1
#define SC_EOL_LF 2
#define SC_WRAP_NONE 0
#define SC_WRAP_WORD 1
#define SC_IV_NONE 0
#define SC_IV_REAL 1
#define SC_MARGIN_SYMBOL 0
#define SC_MARGIN_NUMBER 1
// Bits 25 to 31, one for each of the seven SC_MARKNUM_FOLDER markers below. A margin whose mask
// lacks them shows no fold symbols.
#define SC_MASK_FOLDERS 0xFE000000
#define SC_FOLDFLAG_LINEAFTER_CONTRACTED 0x0010
#define SC_MARKNUM_FOLDEREND 25
#define SC_MARKNUM_FOLDEROPENMID 26
#define SC_MARKNUM_FOLDERMIDTAIL 27
#define SC_MARKNUM_FOLDERTAIL 28
#define SC_MARKNUM_FOLDERSUB 29
#define SC_MARKNUM_FOLDER 30
#define SC_MARKNUM_FOLDEROPEN 31
#define SC_MARK_VLINE 9
#define SC_MARK_LCORNER 10
#define SC_MARK_TCORNER 11
#define SC_MARK_BOXPLUS 12
#define SC_MARK_BOXPLUSCONNECTED 13
#define SC_MARK_BOXMINUS 14
#define SC_MARK_BOXMINUSCONNECTED 15
#define SC_MOD_INSERTTEXT 0x1
#define SC_MOD_DELETETEXT 0x2
#define SC_UPDATE_CONTENT 0x1
#define SC_UPDATE_SELECTION 0x2
#define SCFIND_WHOLEWORD 0x2
#define SCFIND_MATCHCASE 0x4
#define SCFIND_WORDSTART 0x00100000
// Styles from 32 are set aside for the component's own elements, so lexer styles and these share
// one numbering.
#define STYLE_DEFAULT 32
#define STYLE_LINENUMBER 33
#define STYLE_BRACELIGHT 34
#define STYLE_BRACEBAD 35
#define INDIC_ROUNDBOX 7
#define SCLEX_CPP 3
#define SCLEX_ERRORLIST 10
#define SCE_ERR_GCC 2
