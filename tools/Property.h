// One property of a build configuration. The configurations' property lists
// are made empty and nothing adds to them yet.
#pragma once

namespace tools {

struct Property {
    int id;
    int value;
};

} // namespace tools
