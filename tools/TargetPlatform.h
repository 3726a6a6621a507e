// The machines the solution's platforms stand for on Linux, and what clang
// needs to build for one that is not the machine the IDE runs on: the
// target's C library, libgcc and libstdc++ as Debian's cross packages
// install them under /usr/TRIPLE and /usr/lib/gcc-cross/TRIPLE. A program
// for another machine runs through qemu-user.
#pragma once

#include "core/QString.h"

namespace tools {

struct TargetPlatform {
    // The solution platform's number and name.
    int platformId;
    const wchar_t* name;
    // clang's --target, also the folder name of the cross libraries.
    const wchar_t* triple;
    // Debian's architecture in the cross packages' names.
    const wchar_t* debianArch;
    // The ELF header's machine number of its programs.
    int elfMachine;
    // The qemu-user program that runs them elsewhere.
    const wchar_t* emulator;
};

// Every platform, in the solution's order.
extern const TargetPlatform TargetPlatforms[];
extern const size_t TargetPlatformCount;

// The platform with that solution number; null for none.
const TargetPlatform* FindTargetPlatform(int platformId);
// The platform whose programs have that ELF machine number; null for none.
const TargetPlatform* TargetOfMachine(int elfMachine);
// The machine the IDE itself was built for; null on one none stands for.
const TargetPlatform* NativeTargetPlatform();

// Empty when the cross libraries for the platform lie under root ("/" but
// in tests); otherwise the one log line that names the missing packages.
quarn::core::QString MissingCrossLibraries(const TargetPlatform& target, const quarn::core::QString& root);

// The folder of the target's own libraries and its program loader, as
// qemu-user's -L takes it: /usr/TRIPLE.
quarn::core::QString CrossLibraryRoot(const TargetPlatform& target);

} // namespace tools
