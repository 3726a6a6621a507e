// The project settings file on arbitrary bytes: no crash; a file that is
// read is written back as it was, and what is written reads back the same.
#include "FuzzFiles.h"
#include "tools/ProjectSettingsFile.h"

using namespace fuzzfiles;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path file = ScratchFolder() / "settings" / "Fuzz.xpro.props";
    WriteFile(file, data, size);

    tools::ProjectSettings settings;
    quarn::core::QString error;
    quarn::core::QString text;
    if (!tools::ReadProjectSettings(Q(file), settings, error, &text)) {
        Require(error.GetLength() > 0);
        return 0;
    }
    // Saving what was read changes nothing.
    Require(SameText(tools::FormatProjectSettings(settings, text), text));
    // A canonical file reads back as the same settings.
    const quarn::core::QString canonical = tools::FormatProjectSettings(settings, quarn::core::QString());
    tools::ProjectSettings again;
    Require(tools::ParseProjectSettings(canonical, again, error));
    Require(SameText(tools::FormatProjectSettings(again, quarn::core::QString()), canonical));
    return 0;
}
