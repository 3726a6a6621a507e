// _wsplitpath_s: drive, folder (with its trailing separator), name and
// extension (with its dot). A component longer than its room gives ERANGE
// and empties every output; nothing is ever written past a room.
#include "win32/wcrt.h"

#include <cwchar>

namespace {

struct Output {
    wchar_t* text;
    size_t room;
};

void EmptyAll(const Output (&outputs)[4])
{
    for (const Output& output : outputs) {
        if (output.text != nullptr && output.room > 0)
            output.text[0] = 0;
    }
}

} // namespace

errno_t _wsplitpath_s(const wchar_t* path, wchar_t* drive, size_t driveNumberOfElements, wchar_t* dir,
                      size_t dirNumberOfElements, wchar_t* fname, size_t nameNumberOfElements, wchar_t* ext,
                      size_t extNumberOfElements)
{
    const Output outputs[4] = {{drive, driveNumberOfElements},
                               {dir, dirNumberOfElements},
                               {fname, nameNumberOfElements},
                               {ext, extNumberOfElements}};
    // Each output is either absent (null with room 0) or has room.
    bool valid = path != nullptr;
    for (const Output& output : outputs) {
        if ((output.text == nullptr) != (output.room == 0))
            valid = false;
    }
    if (!valid) {
        EmptyAll(outputs);
        return EINVAL;
    }

    // The pieces as [start, end) offsets into the path.
    size_t start = 0;
    size_t pieces[4][2] = {};
    if (path[0] != 0 && path[1] == L':') {
        pieces[0][1] = 2;
        start = 2;
    }
    const size_t length = wcslen(path);
    size_t nameStart = start;
    for (size_t i = start; i < length; ++i) {
        if (path[i] == L'/')
            nameStart = i + 1;
    }
    size_t dot = length;
    for (size_t i = nameStart; i < length; ++i) {
        if (path[i] == L'.')
            dot = i;
    }
    pieces[0][0] = 0;
    pieces[1][0] = start;
    pieces[1][1] = nameStart;
    pieces[2][0] = nameStart;
    pieces[2][1] = dot;
    pieces[3][0] = dot;
    pieces[3][1] = length;

    for (int k = 0; k < 4; ++k) {
        const Output& output = outputs[k];
        if (output.text != nullptr && pieces[k][1] - pieces[k][0] >= output.room) {
            EmptyAll(outputs);
            return ERANGE;
        }
    }
    for (int k = 0; k < 4; ++k) {
        const Output& output = outputs[k];
        if (output.text == nullptr)
            continue;
        const size_t count = pieces[k][1] - pieces[k][0];
        wmemcpy(output.text, path + pieces[k][0], count);
        output.text[count] = 0;
    }
    return 0;
}
