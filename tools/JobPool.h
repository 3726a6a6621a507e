// The compiles and links every build shares: no more run at once than the
// pool has jobs, however many projects build, so a large solution never
// starts a compile per file per project at once.
#pragma once

#include "core/QString.h"

namespace tools {

class JobPool {
public:
    explicit JobPool(int jobs);
    JobPool(const JobPool&) = delete;
    JobPool& operator=(const JobPool&) = delete;
    ~JobPool();

    int Jobs() const { return jobs_; }
    // Waits until a job is free and takes it.
    void Acquire();
    void Release();

    // The program's pool: VANTREL_JOBS jobs when that is set to a number
    // from 1 up, else one per processor; read once, at first use.
    static JobPool& Shared();
    // The pool for compiles that other machines take too (distcc, icecc):
    // one of that many jobs, made once per number and kept; the shared pool
    // when VANTREL_JOBS is set or the number is not above it.
    static JobPool& ForCompiles(int slots);

private:
    int jobs_;
    HANDLE semaphore_;
};

// The number of jobs for a VANTREL_JOBS value (null when unset): the value
// when it is a whole number from 1 to 1024, else the processor count.
int JobCount(const wchar_t* setting, int processors);

} // namespace tools
