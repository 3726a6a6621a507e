// When this program was built.
#pragma once

namespace vantrel {

// "Sep 24 2021, 13:17:38": the compiler's date and time of the build, the
// day always in two digits.
const char* BuildDate();

}  // namespace vantrel
