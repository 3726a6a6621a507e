// The Windows 10 SDK: its root folder from the registry and the version
// folder whose libraries are used.
#pragma once

#include "core/QString.h"

namespace tools {

// True when the registry names the SDK's root and a version folder lies
// under its "include" folder.
bool FindWindowsSdk(quarn::core::QString& sdkRoot, quarn::core::QString& sdkVersion);

// The name of the folder under sdkRoot's "include" folder that sorts last
// by plain code-unit order; empty when there is none. The choice is
// lexical: 10.0.22000.0 wins over 10.0.19041.0, and so does any name that
// begins with a letter.
quarn::core::QString ChooseSdkVersion(const quarn::core::QString& sdkRoot);

} // namespace tools
