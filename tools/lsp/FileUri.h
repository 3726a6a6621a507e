// Paths as the language server names files: "file://" addresses, with the
// bytes that are not plain letters, digits or "/-._~" written as %XX.
#pragma once

#include "core/QString.h"

#include <string>

namespace tools::lsp {

std::string Utf8Of(const quarn::core::QString& text);
quarn::core::QString TextOfUtf8(const std::string& bytes);

std::string FileUri(const quarn::core::QString& path);
// The path of a "file:" address; empty for any other address.
quarn::core::QString PathOfUri(const std::string& uri);

} // namespace tools::lsp
