/*
 * The calling thread takes a job from the pool for each source and starts a thread that compiles
 * it, gives the job back and logs the output. A shared flag tells the caller of a failure. The
 * caller waits for all threads before it returns, because they use its local jobs and flag.
 */
#include "tools/ParallelCompile.h"

#include "core/QArray.h"
#include "tools/BuildLog.h"
#include "tools/OutputBlock.h"

using quarn::core::QArray;
using quarn::core::QObArray;
using quarn::core::QString;

namespace tools {

namespace {

struct CompileJob {
    const CppToolChain* toolchain;
    QString source;
    QString object;
    JobPool* pool;
    LONG volatile* failed;
};

DWORD WINAPI RunCompileJob(LPVOID parameter)
{
    CompileJob* job = static_cast<CompileJob*>(parameter);
    OutputBlock output;
    const bool compiled = job->toolchain->CompileTo(job->source, job->object, &output);
    // The failure is known before the job is free again, so the next
    // source waiting for it does not start.
    if (!compiled)
        InterlockedExchange(job->failed, 1);
    // Given back before logging, so the next compile need not wait for the log.
    job->pool->Release();
    LogBlock(QString(L"> ") + job->source, output.Text());
    return 0;
}

bool HasFailed(LONG volatile* failed)
{
    // Swapping 0 for 0 changes nothing; it serves as an atomic read.
    return InterlockedCompareExchange(failed, 0, 0) != 0;
}

void WaitForAll(const QArray<HANDLE>& threads)
{
    // One call waits for 64 handles at most, so 150 threads are taken as 64, 64 and 22.
    for (size_t first = 0; first < threads.GetCount(); first += MAXIMUM_WAIT_OBJECTS) {
        size_t count = threads.GetCount() - first;
        if (count > MAXIMUM_WAIT_OBJECTS)
            count = MAXIMUM_WAIT_OBJECTS;
        WaitForMultipleObjects(static_cast<DWORD>(count), &threads[first], TRUE, INFINITE);
    }
}

} // namespace

bool CompileInParallel(const CppToolChain& toolchain, const QObArray<QString>& sources,
                       const QObArray<QString>& objects, JobPool& pool)
{
    LONG volatile failed = 0;
    QObArray<CompileJob> jobs;
    QArray<HANDLE> threads;
    for (size_t i = 0; i < sources.GetCount(); ++i) {
        pool.Acquire();
        // Checked after Acquire, which may have waited for the very compile that failed; the job
        // just taken must then go back.
        if (HasFailed(&failed)) {
            pool.Release();
            break;
        }
        CompileJob* job = new CompileJob{&toolchain, *sources[i], *objects[i], &pool, &failed};
        jobs.Add(job);
        HANDLE thread = CreateThread(nullptr, 0, RunCompileJob, job, 0, nullptr);
        if (thread != nullptr)
            threads.Add(thread);
        else
            RunCompileJob(job); // no thread to be had: compile here
    }
    WaitForAll(threads);
    for (size_t i = 0; i < threads.GetCount(); ++i)
        CloseHandle(threads[i]);
    return !HasFailed(&failed);
}

} // namespace tools
