#include "shell/BuildDate.h"

namespace vantrel {

const char* BuildDate()
{
    // __DATE__ pads a one-digit day with a blank ("Sep  4 2021").
    static char text[] = __DATE__ ", " __TIME__;
    if (text[4] == ' ')
        text[4] = '0';
    return text;
}

}  // namespace vantrel
