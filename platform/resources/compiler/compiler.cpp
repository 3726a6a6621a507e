/*
 * Turns a resource script into resources, or into the errors that prevent it. Both entry points
 * lead to one routine, which preprocesses the script into tokens, parses those into a resource
 * set, and gathers errors from both stages in one shared list. The dependencies are filled in even
 * when there are errors.
 */
#include "compiler/compiler.h"

#include "compiler/parser.h"
#include "compiler/preprocessor.h"

namespace rc {
namespace {

CompileResult Compile(const std::string* text, const std::string& path,
                      const std::vector<std::string>& includeDirs)
{
    Diagnostics diagnostics;
    Preprocessor pre(diagnostics, includeDirs);
    const std::vector<Token> tokens = text ? pre.RunText(*text, path) : pre.RunFile(path);
    CompileResult result;
    result.dependencies = pre.Dependencies();
    // Statements are read even after preprocessing errors, so that one run
    // reports as much as it can.
    Parser parser(tokens, diagnostics, includeDirs);
    ResourceSet set;
    parser.ParseAll(set);
    result.dependencies.insert(result.dependencies.end(), parser.FilesRead().begin(), parser.FilesRead().end());
    result.diagnostics = diagnostics.List();
    // One error from either stage withholds all resources, so a caller never gets a partial set.
    if (result.diagnostics.empty())
        result.resources = set.Items();
    return result;
}

} // namespace

CompileResult CompileFile(const std::string& path, const std::vector<std::string>& includeDirs)
{
    return Compile(nullptr, path, includeDirs);
}

CompileResult CompileText(const std::string& text, const std::string& path,
                          const std::vector<std::string>& includeDirs)
{
    return Compile(&text, path, includeDirs);
}

} // namespace rc
