/*
 * Holds the table of target machines, looks records up in it, and checks whether a machine's cross
 * libraries are installed. The lookups by platform number and by ELF machine walk the same table
 * and hand out pointers into it, so nobody frees them. The library check tests only for a few
 * telling files under a given root, and turns each absence into a package name for one log line.
 */
#include "tools/TargetPlatform.h"

#include "files/QFileFind.h"
#include "files/QPathStr.h"

using quarn::core::QString;
using quarn::files::QFileFind;
using quarn::files::QPathStr;

namespace tools {

namespace {

// ELF machine numbers.
constexpr int MachineArm = 40;
constexpr int MachineX86_64 = 62;
constexpr int MachineAArch64 = 183;

bool Exists(const QString& path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

// The callers pass path without a leading separator, so it stays below root.
QString Under(const QString& root, const QString& path)
{
    QPathStr full(root);
    full.AppendPath(path);
    return full;
}

// True when a version folder of the target's GCC libraries holds the file.
bool InGccCross(const TargetPlatform& target, const QString& root, const wchar_t* file)
{
    // The version folder's name is not fixed, so each folder is tried until one holds the file, as
    // in usr/lib/gcc-cross/aarch64-linux-gnu/12/crtbeginS.o. With no such folder the loop never
    // runs and the answer is false.
    const QString folder = Under(root, QString(L"usr/lib/gcc-cross/") + target.triple);
    QFileFind find(Under(folder, L"*"));
    WIN32_FIND_DATAW entry;
    while (find.FindNext(entry)) {
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            continue;
        QPathStr candidate(folder);
        candidate.AppendPath(entry.cFileName);
        candidate.AppendPath(file);
        if (Exists(candidate))
            return true;
    }
    return false;
}

} // namespace

const TargetPlatform TargetPlatforms[] = {
    {0, L"x64", L"x86_64-linux-gnu", L"amd64", MachineX86_64, L"qemu-x86_64"},
    {1, L"arm64", L"aarch64-linux-gnu", L"arm64", MachineAArch64, L"qemu-aarch64"},
    {2, L"arm", L"arm-linux-gnueabihf", L"armhf", MachineArm, L"qemu-arm"},
};
// Counted here because the header declares the array without a bound, so sizeof cannot be used on
// it elsewhere.
const size_t TargetPlatformCount = sizeof(TargetPlatforms) / sizeof(TargetPlatforms[0]);

const TargetPlatform* FindTargetPlatform(int platformId)
{
    for (const TargetPlatform& target : TargetPlatforms) {
        if (target.platformId == platformId)
            return &target;
    }
    return nullptr;
}

const TargetPlatform* TargetOfMachine(int elfMachine)
{
    for (const TargetPlatform& target : TargetPlatforms) {
        if (target.elfMachine == elfMachine)
            return &target;
    }
    return nullptr;
}

// Chosen when the IDE is compiled, not by asking the running system.
const TargetPlatform* NativeTargetPlatform()
{
#if defined(__x86_64__) || defined(_M_X64)
    return TargetOfMachine(MachineX86_64);
#elif defined(__aarch64__) || defined(_M_ARM64)
    return TargetOfMachine(MachineAArch64);
#elif defined(__arm__)
    return TargetOfMachine(MachineArm);
#else
    return nullptr;
#endif
}

QString CrossLibraryRoot(const TargetPlatform& target)
{
    return QString(L"/usr/") + target.triple;
}

QString MissingCrossLibraries(const TargetPlatform& target, const QString& root)
{
    const QString crossRoot = Under(root, QString(L"usr/") + target.triple);
    QString missing;
    // Collects the absent packages in call order, with a comma only between two names.
    auto need = [&](bool present, const QString& package) {
        if (present)
            return;
        if (missing.GetLength() > 0)
            missing += L", ";
        missing += package;
    };
    const QString arch = target.debianArch;
    // Headers and startup objects are both tested, since either one alone is not enough to compile
    // and link.
    need(Exists(Under(crossRoot, L"include/stdio.h")) && Exists(Under(crossRoot, L"lib/crt1.o")),
         QString(L"libc6-dev-") + arch + L"-cross");
    // For arm64 with only this file absent, the list reads "libgcc-12-dev-arm64-cross".
    need(InGccCross(target, root, L"crtbeginS.o"), QString(L"libgcc-12-dev-") + arch + L"-cross");
    need(InGccCross(target, root, L"libstdc++.so"), QString(L"libstdc++-12-dev-") + arch + L"-cross");
    if (missing.GetLength() == 0)
        return QString();
    return QString(L"The ") + target.name + L" platform cannot be built on this machine: its C and C++ libraries " +
           L"are missing (install " + missing + L").";
}

} // namespace tools
