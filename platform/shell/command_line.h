// Records the program's command line for GetCommandLineW. The layer's entry
// point calls it with main's arguments before anything else runs.
#pragma once

// Builds a Windows-quoted command line from argv (UTF-8), so that
// CommandLineToArgvW(GetCommandLineW()) gives back exactly these arguments.
// Without a call, the command line comes from /proc/self/cmdline.
void PlatformSetCommandLine(int argc, char** argv);
