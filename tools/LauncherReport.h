// What the launchers' own logs say happened to a build's compiles: ccache's
// per-compile statistics log, distcc's log, icecc's log. Read after the
// build; lines they do not know are passed over.
#pragma once

#include "core/QObArray.h"
#include "core/QString.h"

namespace tools {

struct LauncherTally {
    // Compiles ccache answered from its cache, and the ones it had to run.
    int fromCache = 0;
    int cacheMisses = 0;
    // distcc's compiles on another machine, and the ones it ran here.
    int remote = 0;
    int local = 0;
    // The machines that compiled, each once ("host:port", slots left off).
    quarn::core::QObArray<quarn::core::QString> hosts;
    // The machines that refused a compile, each once.
    quarn::core::QObArray<quarn::core::QString> refused;
    // Other warnings the launchers wrote, each once.
    quarn::core::QObArray<quarn::core::QString> warnings;
};

// ccache's statistics log (CCACHE_STATSLOG): a "# source" line per compile,
// then the counters it moved, one a line.
void ReadCacheStats(const quarn::core::QString& log, LauncherTally& tally);
// distcc's log written with DISTCC_VERBOSE: "compile SOURCE on HOST
// completed ok" per compile ("compile (null)" for a run that only
// preprocesses, which is not counted); "failed to distribute SOURCE to HOST" when a
// host refused and the compile ran here instead.
void ReadDistccLog(const quarn::core::QString& log, LauncherTally& tally);
// icecc's log (ICECC_LOGFILE): notes its warnings, such as a missing daemon.
void ReadIceccLog(const quarn::core::QString& log, LauncherTally& tally);

// "30 compiled: 12 from cache, 18 on 2 hosts"; the cache part only when
// the cache was used, the hosts part only for distcc, "N here" when some
// distcc compiles ran on this machine.
quarn::core::QString LauncherSummary(int compiled, bool cached, bool distributed, const LauncherTally& tally);

} // namespace tools
