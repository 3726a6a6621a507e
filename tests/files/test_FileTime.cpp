/*
 * Checks the conversion from 100-nanosecond ticks since 1601 to signed seconds since 1970, with a
 * table that covers the epoch, a second on either side, zero ticks and the largest 64-bit value.
 */
#include "files/FileTime.h"

#include <gtest/gtest.h>

using quarn::files::FileTimeToUnixTime;

TEST(FileTimeToUnixTime, SecondsSince1970WithTheRemainderDropped)
{
    static const struct {
        unsigned long long ticks;
        long long seconds;
    } rows[] = {
        {116444736000000000ULL, 0},
        {116444736009999999ULL, 0},
        {116444736010000000ULL, 1},
        {116444735990000000ULL, -1},
        {0ULL, -11644473600LL},
        {133485408000000000ULL, 1704067200},  // 2024-01-01
        {0xFFFFFFFFFFFFFFFFULL, 1844674407370LL - 11644473600LL},
    };
    for (const auto& row : rows) {
        FILETIME time;
        // The cast keeps the low 32 bits.
        time.dwLowDateTime = static_cast<DWORD>(row.ticks);
        time.dwHighDateTime = static_cast<DWORD>(row.ticks >> 32);
        EXPECT_EQ(FileTimeToUnixTime(time), row.seconds) << "ticks " << row.ticks;
    }
}
