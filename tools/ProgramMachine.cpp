/*
 * Reads the first 20 bytes of a program file to tell which machine it was built for, and names
 * that platform when it is not this one's.
 */
#include "tools/ProgramMachine.h"

#include "files/QFile.h"
#include "tools/TargetPlatform.h"

using quarn::core::QString;
using quarn::files::QFile;

namespace tools {

int ProgramMachine(const QString& path)
{
    QFile file;
    if (!file.Open(path, 0))
        return -1;
    unsigned char header[20] = {};
    const DWORD read = file.Read(header, sizeof(header));
    file.Close();
    // The magic number, then little-endian data (EI_DATA 1); e_machine
    // follows e_ident and e_type.
    if (read < sizeof(header) || header[0] != 0x7F || header[1] != 'E' || header[2] != 'L' || header[3] != 'F' ||
        header[5] != 1)
        return -1;
    // Byte 18 is the low one: 0xB7 followed by 0x00 gives 183.
    return header[18] | (header[19] << 8);
}

QString ForeignPlatformOf(const QString& path)
{
    const TargetPlatform* native = NativeTargetPlatform();
    const int machine = ProgramMachine(path);
    // An unknown native platform gives the empty answer too, as there is nothing to compare with.
    if (native == nullptr || machine < 0 || machine == native->elfMachine)
        return QString();
    const TargetPlatform* target = TargetOfMachine(machine);
    if (target != nullptr)
        return target->name;
    // A machine without a known platform is still foreign, so its number takes the place of a
    // name.
    QString number;
    number.Format(L"ELF machine %d", machine);
    return number;
}

} // namespace tools
