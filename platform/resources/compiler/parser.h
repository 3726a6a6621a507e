// Reads the statements of a preprocessed script into a ResourceSet. Each
// statement kind has its own reader (statements.h); this class holds what
// they share: the cursor, value and text readers, and finding files. A
// statement with an error is reported and skipped, and reading goes on, so
// one run reports every error.
#pragma once

#include "compiler/cursor.h"
#include "compiler/resource_set.h"

#include <string>
#include <vector>

namespace rc {

class Parser {
public:
    Parser(const std::vector<Token>& tokens, Diagnostics& diagnostics,
           std::vector<std::string> includeDirs);

    void ParseAll(ResourceSet& out);
    // The files statements read (icons, HTML pages, ...).
    const std::vector<std::string>& FilesRead() const { return filesRead_; }

    TokenCursor& Cursor() { return cursor_; }

    // One or more adjacent string literals as UTF-16 text.
    std::u16string ReadText(const char* what);
    // Expressions checked against the field they fill.
    uint16_t ReadWord(const char* what);
    int16_t ReadShort(const char* what);
    uint32_t ReadDword(const char* what);
    uint8_t ReadByte(const char* what);
    // A style: terms joined by '|', where "NOT x" takes bits of x away from
    // what stands before it, starting from the defaults.
    uint32_t ReadStyle(uint32_t defaults, const char* what);

    // A number, or a name (an undefined identifier or a string), upper-cased.
    ResourceId ReadNameOrOrdinal(const char* what);

    // Options some statements allow and this platform has no use for:
    // PRELOAD, DISCARDABLE and the like after the type keyword, and
    // LANGUAGE, CHARACTERISTICS and VERSION before BEGIN.
    void SkipMemoryOptions();
    void SkipCommonStatements();
    bool ReadCommonStatement();

    // A "file" operand: its bytes, found next to the script that names it or
    // on the include path.
    std::vector<uint8_t> ReadFileOperand(std::string* shownName = nullptr);

private:
    void ParseStatement(ResourceSet& out);
    void Recover(size_t start);
    std::string FindFile(const std::string& name, const std::string& from) const;

    TokenCursor cursor_;
    Diagnostics& diagnostics_;
    std::vector<std::string> includeDirs_;
    std::vector<std::string> filesRead_;
};

} // namespace rc
