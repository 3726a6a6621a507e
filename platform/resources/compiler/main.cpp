// vantrel_rc: compiles a resource script into the C++ source of a resource
// table.
//
//   vantrel_rc [-I dir]... -o table.cpp [--depfile table.d] script.rc
//
// Errors go to standard error as "file:line: message", and the exit code
// is then 1 (2 for a wrong command line); no output file is written.
// #include <windows.h> reads our win32.h, so the folder that holds it
// (platform/include) must be one of the -I folders.
#include "compiler/compiler.h"
#include "compiler/table_writer.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

int Usage()
{
    std::cerr << "usage: vantrel_rc [-I dir]... -o output.cpp [--depfile output.d] script.rc\n";
    return 2;
}

// Make's rule syntax, which Ninja reads: spaces in paths are escaped.
std::string DepfilePath(const std::string& path)
{
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#')
            out.push_back('\\');
        if (c == '$')
            out.push_back('$');
        out.push_back(c);
    }
    return out;
}

bool WriteFile(const std::string& path, const std::string& text)
{
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
            return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> includeDirs;
    std::string output, depfile, script;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-I" && i + 1 < argc) {
            includeDirs.push_back(argv[++i]);
        } else if (arg.size() > 2 && arg.compare(0, 2, "-I") == 0) {
            includeDirs.push_back(arg.substr(2));
        } else if (arg == "-o" && i + 1 < argc) {
            output = argv[++i];
        } else if (arg == "--depfile" && i + 1 < argc) {
            depfile = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage();
        } else if (script.empty()) {
            script = arg;
        } else {
            return Usage();
        }
    }
    if (script.empty() || output.empty())
        return Usage();

    const rc::CompileResult result = rc::CompileFile(script, includeDirs);
    for (const rc::Diagnostic& d : result.diagnostics)
        std::cerr << d.Text() << "\n";
    if (!result.Ok())
        return 1;

    if (!WriteFile(output, rc::TableSource(result.resources, script))) {
        std::cerr << output << ": cannot write the output file\n";
        return 1;
    }
    if (!depfile.empty()) {
        std::string rule = DepfilePath(output) + ":";
        for (const std::string& dep : result.dependencies)
            rule += " " + DepfilePath(dep);
        if (!WriteFile(depfile, rule + "\n")) {
            std::cerr << depfile << ": cannot write the dependency file\n";
            return 1;
        }
    }
    return 0;
}
