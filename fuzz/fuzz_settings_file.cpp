// AppSettings::Load on arbitrary bytes at the real settings location (the
// application-data folder points into the scratch folder): no crash, and
// whatever loads is saved and loaded back unchanged.
#include "FuzzFiles.h"
#include "shell/AppSettings.h"

#include <cstdlib>

using namespace fuzzfiles;
using vantrel::AppSettings;

namespace {

// Open files are compared in order and by their text, not by their pointers. A field added to the
// settings needs a line here, or its loss in the round trip goes unnoticed.
bool SameSettings(const AppSettings& a, const AppSettings& b)
{
    if (a.openFiles.GetCount() != b.openFiles.GetCount())
        return false;
    for (size_t i = 0; i < a.openFiles.GetCount(); ++i) {
        if (!SameText(*a.openFiles[i], *b.openFiles[i]))
            return false;
    }
    return SameText(a.settingsPath, b.settingsPath) && SameText(a.newProjectLocation, b.newProjectLocation) &&
           a.explorerWidth == b.explorerWidth && a.outputTop == b.outputTop && a.theme == b.theme &&
           a.outputVisible == b.outputVisible && a.explorerVisible == b.explorerVisible &&
           a.showStartPage == b.showStartPage && SameText(a.compilerParams, b.compilerParams) &&
           SameText(a.linkerParams, b.linkerParams);
}

} // namespace

// libFuzzer calls this once before the first input, so the environment is in place before settings
// are looked up. The final 1 makes setenv replace values inherited from the shell.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const std::filesystem::path config = ScratchFolder() / "config";
    std::filesystem::create_directories(config);
    setenv("XDG_CONFIG_HOME", config.string().c_str(), 1);
    setenv("HOME", ScratchFolder().string().c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path file = ScratchFolder() / "config" / "Orlimar" / "Vantrel" / "vtr.sconf";
    WriteFile(file, data, size);

    AppSettings settings;
    // The path passed in does not exist, so a successful load has to come from the file written
    // above; the check on settingsPath confirms it.
    if (!settings.Load(L"/nonexistent/vtr.sconf"))
        return 0;
    Require(SameText(settings.settingsPath, Q(file)));
    Require(settings.Save());
    AppSettings again;
    Require(again.Load(L"/nonexistent/vtr.sconf"));
    Require(SameSettings(settings, again));
    return 0;
}
