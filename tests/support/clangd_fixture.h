// The small program the code intelligence tests give the real clangd: a
// header with a struct and a commented function, the file that defines
// them, and one that uses them, with the compile_commands.json of the two
// sources.
#pragma once

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <win32.h>

namespace vantrel::test {

inline const char kClangdHeader[] = "#pragma once\n"
                                    "struct Point {\n"
                                    "    int x;\n"
                                    "    int y;\n"
                                    "    int Sum() const;\n"
                                    "};\n"
                                    "// Adds two numbers.\n"
                                    "int add(int a, int b);\n";
inline const char kClangdSum[] = "#include \"sum.h\"\n"
                                 "int add(int a, int b) { return a + b; }\n"
                                 "int Point::Sum() const { return add(x, y); }\n";
inline const char kClangdMain[] = "#include \"sum.h\"\n"
                                  "int main()\n"
                                  "{\n"
                                  "    Point p{1, 2};\n"
                                  "    return add(p.x, p.y);\n"
                                  "}\n";

inline void WriteClangdFixture(const std::filesystem::path& folder)
{
    std::ofstream(folder / "sum.h", std::ios::binary) << kClangdHeader;
    std::ofstream(folder / "sum.cpp", std::ios::binary) << kClangdSum;
    std::ofstream(folder / "main.cpp", std::ios::binary) << kClangdMain;
    std::string commands = "[";
    for (const char* file : {"main.cpp", "sum.cpp"}) {
        if (commands.size() > 1)
            commands += ",";
        commands += "{\"directory\":\"" + folder.string() + "\",\"file\":\"" + file +
                    "\",\"arguments\":[\"clang++\",\"-std=c++17\",\"-c\",\"" + file + "\"]}";
    }
    std::ofstream(folder / "compile_commands.json", std::ios::binary) << commands << "]";
}

// Running, not only waiting to be collected (a child that has ended is
// marked so before its reaper collects it).
inline bool ProcessAlive(DWORD pid)
{
    if (pid == 0 || kill(static_cast<pid_t>(pid), 0) != 0)
        return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string id, name, state;
    stat >> id >> name >> state;
    return state != "Z" && state != "X";
}

}  // namespace vantrel::test
