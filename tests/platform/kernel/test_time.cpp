// FILETIME breakdown and comparison, the system and local time, tick counts.
#include "kernel_test_support.h"

#include <chrono>
#include <ctime>

namespace {

// Checks the time functions against fixed dates, the C library's clock and the steady clock.
// FILETIME values are 64-bit counts of 100 ns units since 1601, kept in two 32-bit halves; Make
// splits a count into them, and the tests join the halves again where they need arithmetic. The
// fixed dates give exact answers, while readings of the running clocks are compared within a small
// tolerance.
FILETIME Make(ULONGLONG value)
{
    return FILETIME{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

// The count at 1 January 1970: 134774 days of 86400 seconds after 1601, times ten million units a
// second.
constexpr ULONGLONG unixEpoch = 116444736000000000ULL;
constexpr ULONGLONG perSecond = 10000000ULL;

TEST(Time, FileTimeToSystemTime)
{
    struct Row {
        ULONGLONG value;
        SYSTEMTIME expected; // year, month, day of week, day, hour, minute, second, ms
    };
    // The part below a millisecond is cut off, not rounded: 1234500 units are 123.45 ms and give
    // 123, and 9999999 units give 999 without carrying into the year 2100. The 2000 row lands on
    // 29 February, a leap day in a year divisible by 400.
    const Row rows[] = {
        {0, {1601, 1, 1, 1, 0, 0, 0, 0}},
        {unixEpoch, {1970, 1, 4, 1, 0, 0, 0, 0}},
        {unixEpoch + 1000000000ULL * perSecond + 1234500, {2001, 9, 0, 9, 1, 46, 40, 123}},
        {unixEpoch + 951782400ULL * perSecond, {2000, 2, 2, 29, 0, 0, 0, 0}},
        {unixEpoch + 4102444799ULL * perSecond + 9999999, {2099, 12, 4, 31, 23, 59, 59, 999}},
    };
    for (const Row& row : rows) {
        const FILETIME time = Make(row.value);
        SYSTEMTIME out;
        ASSERT_TRUE(FileTimeToSystemTime(&time, &out)) << row.value;
        EXPECT_EQ(out.wYear, row.expected.wYear) << row.value;
        EXPECT_EQ(out.wMonth, row.expected.wMonth) << row.value;
        EXPECT_EQ(out.wDayOfWeek, row.expected.wDayOfWeek) << row.value;
        EXPECT_EQ(out.wDay, row.expected.wDay) << row.value;
        EXPECT_EQ(out.wHour, row.expected.wHour) << row.value;
        EXPECT_EQ(out.wMinute, row.expected.wMinute) << row.value;
        EXPECT_EQ(out.wSecond, row.expected.wSecond) << row.value;
        EXPECT_EQ(out.wMilliseconds, row.expected.wMilliseconds) << row.value;
    }
    // The top bit is set, so the count would be negative as a signed 64-bit number; such values
    // are refused.
    const FILETIME tooLarge = Make(0x8000000000000000ULL);
    SYSTEMTIME out;
    EXPECT_FALSE(FileTimeToSystemTime(&tooLarge, &out));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(Time, CompareFileTimeUsesAll64Bits)
{
    // The two are neighbours, but the smaller one has the larger low half, so a comparison of the
    // low halves alone would come out the wrong way round.
    const FILETIME low = Make(0x00000001FFFFFFFFULL);
    const FILETIME high = Make(0x0000000200000000ULL);
    EXPECT_EQ(CompareFileTime(&low, &high), -1);
    EXPECT_EQ(CompareFileTime(&high, &low), 1);
    EXPECT_EQ(CompareFileTime(&low, &low), 0);
}

TEST(Time, SystemTimeCountsFrom1601)
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // The high half has to be widened before the shift, as shifting a 32-bit value by 32 is
    // undefined.
    const ULONGLONG value = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    const auto seconds = static_cast<long long>((value - unixEpoch) / perSecond);
    // Both clocks are read one after the other, so a few seconds of difference are allowed.
    EXPECT_LE(std::llabs(seconds - static_cast<long long>(std::time(nullptr))), 5);
}

TEST(Time, LocalTimeIsTheCalendarDate)
{
    SYSTEMTIME local;
    GetLocalTime(&local);
    const std::time_t now = std::time(nullptr);
    std::tm parts;
    localtime_r(&now, &parts);
    EXPECT_EQ(local.wYear, parts.tm_year + 1900);
    EXPECT_GE(local.wMonth, 1);
    EXPECT_LE(local.wMonth, 12);
    EXPECT_LT(local.wMilliseconds, 1000);
}

// The tick count follows a steady clock, in milliseconds: over a stretch
// of at least 50 ms it moves on by that much, never less and never back.
TEST(Time, TickCountAdvancesWithTheSteadyClockAndNeverGoesBack)
{
    using Clock = std::chrono::steady_clock;
    // Taken before the first tick reading, and the closing reading comes after the last one, so
    // the steady interval encloses the ticks.
    const Clock::time_point start = Clock::now();
    const ULONGLONG first = GetTickCount64();
    ULONGLONG last = first;
    // Spins without sleeping, to compare as many neighbouring readings as the 50 ms allow.
    while (Clock::now() - start < std::chrono::milliseconds(50)) {
        const ULONGLONG now = GetTickCount64();
        ASSERT_GE(now, last) << "went back";
        last = now;
    }
    const ULONGLONG ticks = GetTickCount64() - first;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    // One millisecond of rounding at each end.
    EXPECT_GE(ticks + 1, 50u);
    // The upper limit catches a count that runs too fast; the extra one covers rounding to whole
    // milliseconds.
    EXPECT_LE(ticks, static_cast<ULONGLONG>(elapsed) + 1);
    // The 32-bit count is the low half of the same count.
    const ULONGLONG wide = GetTickCount64();
    const DWORD narrow = GetTickCount();
    // The difference is taken modulo 2^32, so it stays small even if the low half wraps between
    // the readings: from 0xFFFFFFFF to 1 it is 2.
    EXPECT_LE(static_cast<DWORD>(narrow - static_cast<DWORD>(wide)), 5u);
}

} // namespace
