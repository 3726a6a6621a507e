// Copies of one string made, changed and dropped on several threads at once.
#include "core/QString.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using quarn::core::QString;

namespace {

// Reads the reference count straight from the buffer's header, three int32_t (12 bytes) before the
// first character; a change to that layout must be matched here.
int32_t RefsOf(const QString& s)
{
    const wchar_t* text = s;
    return reinterpret_cast<const int32_t*>(text)[-3];
}

} // namespace

TEST(QStringThreads, CopiesSharedAcrossThreads)
{
    const QString original(L"shared text");
    const int threads = 8;
    const int rounds = 2000;
    std::vector<std::thread> workers;
    // One slot per thread, so counting needs no lock; the slots are read only after the joins.
    std::vector<int> mismatches(threads, 0);
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&original, &mismatches, t] {
            for (int i = 0; i < rounds; ++i) {
                QString copy(original);
                QString second;
                second = copy;
                // Appending must leave copy untouched, which is compared right after. This happens
                // for i = 0, 3, ... 1998, so 667 times per thread.
                if (i % 3 == 0)
                    second += L'!';
                if (!(copy == L"shared text"))
                    ++mismatches[t];
                if (i % 3 == 0 && !(second == L"shared text!"))
                    ++mismatches[t];
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    for (int t = 0; t < threads; ++t)
        EXPECT_EQ(mismatches[t], 0) << "thread " << t;
    EXPECT_TRUE(original == L"shared text");
    // The joined workers' copies are gone, so a lost increment or decrement would leave a count
    // other than 1.
    EXPECT_EQ(RefsOf(original), 1);
}

TEST(QStringThreads, ABufferMadeOnOneThreadIsFreedOnAnother)
{
    // Builder threads hand their text to the log this way.
    std::vector<QString> handed(64);
    std::thread maker([&handed] {
        for (size_t i = 0; i < handed.size(); ++i) {
            QString line;
            line.Format(L"line %d", static_cast<int>(i));
            handed[i] = line;
        }
    });
    maker.join();
    std::vector<std::thread> droppers;
    for (int t = 0; t < 4; ++t) {
        droppers.emplace_back([&handed, t] {
            // Steps of 4 keep the threads on separate elements: thread 1 takes 1, 5, ... 61.
            for (size_t i = static_cast<size_t>(t); i < handed.size(); i += 4) {
                QString keep(handed[i]);
                // keep still holds the text here, so its last release comes when keep goes out of
                // scope on this thread.
                handed[i] = QString();
                (void)keep.GetLength();
            }
        });
    }
    for (std::thread& dropper : droppers)
        dropper.join();
    for (size_t i = 0; i < handed.size(); ++i)
        EXPECT_EQ(handed[i].GetLength(), 0) << "line " << i;
}
