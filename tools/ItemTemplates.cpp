/*
 * Builds the starting text of new files as plain strings, chosen by file kind or filled in with a
 * class name. The class texts rely on IsClassName having accepted the name first, because Narrow
 * cuts each character to one byte.
 */
#include "tools/ItemTemplates.h"

#include "tools/Project.h"

namespace tools {

using quarn::core::QString;

namespace {

bool IsAsciiLetter(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

// Only called with names IsClassName accepted: plain ASCII.
std::string Narrow(const QString& text)
{
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i)
        out += static_cast<char>(text[i]);
    return out;
}

} // namespace

std::string NewFileText(const QString& fileName)
{
    if (Project::KindOf(fileName) == Project::FileKind::Header)
        return "#pragma once\n\n";
    const int dot = fileName.ReverseFind(L'.');
    // Case is ignored, so "a.C" gets the C text too; a name without a dot gets the C++ one.
    if (dot >= 0 && fileName.Mid(dot).CompareNoCase(L".c") == 0)
        return "#include <stdio.h>\n\n";
    return "#include <iostream>\n\n";
}

bool IsClassName(const QString& name)
{
    // The length is tested first, so name[0] is never read from an empty name.
    if (name.GetLength() == 0 || !(IsAsciiLetter(name[0]) || name[0] == L'_'))
        return false;
    for (int i = 1; i < name.GetLength(); ++i) {
        const wchar_t c = name[i];
        if (!IsAsciiLetter(c) && !(c >= L'0' && c <= L'9') && c != L'_')
            return false;
    }
    return true;
}

std::string ClassHeaderText(const QString& className)
{
    const std::string name = Narrow(className);
    return "#pragma once\n\nclass " + name + " {\npublic:\n    " + name + "();\n    ~" + name + "();\n};\n";
}

std::string ClassSourceText(const QString& className)
{
    const std::string name = Narrow(className);
    // For Foo this gives the include of "Foo.h", then empty bodies for Foo::Foo() and Foo::~Foo().
    return "#include \"" + name + ".h\"\n\n" + name + "::" + name + "()\n{\n}\n\n" + name + "::~" + name +
           "()\n{\n}\n";
}

} // namespace tools
