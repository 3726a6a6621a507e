// One reader per statement kind. Each starts with the cursor after the
// type keyword (after STRINGTABLE for string tables) and throws SyntaxError
// on the first error.
#pragma once

#include "compiler/parser.h"

namespace rc {

// MENU: a MENUITEMTEMPLATEHEADER and the items.
std::vector<uint8_t> ReadMenu(Parser& p);
// ACCELERATORS: 8-byte ACCELTABLEENTRY records.
std::vector<uint8_t> ReadAccelerators(Parser& p);
// DIALOGEX: a DLGTEMPLATEEX and its DLGITEMTEMPLATEEX items.
std::vector<uint8_t> ReadDialogEx(Parser& p);
// STRINGTABLE: entries go into the set, which makes the blocks.
void ReadStringTable(Parser& p, ResourceSet& out);
// ICON "file.ico": one RT_ICON per image and the RT_GROUP_ICON directory.
void ReadIcon(Parser& p, const ResourceId& name, const Location& where, ResourceSet& out);
// User types, HTML, RCDATA: a file's bytes, or a BEGIN ... END data block.
std::vector<uint8_t> ReadUserData(Parser& p);

} // namespace rc
