// System time as FILETIME, its comparison and breakdown, local time and the
// tick count.
#include "win32/kernel.h"

#include "platform/kernel/kernel_private.h"

#include <ctime>

using namespace platform::kernel;

namespace {

// FILETIME counts units of 100 nanoseconds, so a millisecond has 10000 and a day 86400 seconds of
// 10 million.
constexpr ULONGLONG ticksPerMillisecond = 10000;
constexpr ULONGLONG ticksPerDay = 864000000000ULL;
// 369 years of 365 days plus 89 leap days.
constexpr long long daysFrom1601To1970 = 134774;

// The high half is widened before the shift; shifting a 32-bit value by 32 would be undefined.
ULONGLONG Value(const FILETIME& time)
{
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// Year, month and day of a day count from 1970-01-01 in the Gregorian
// calendar, counting in 400-year cycles that begin on the 1st of March.
void CivilFromDays(long long days, int& year, int& month, int& day)
{
    const long long shifted = days + 719468; // days from 0000-03-01
    // Rounds down and not toward zero: a shifted day of -1 falls in cycle -1, as day 146096.
    const long long cycle = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const long long dayOfCycle = shifted - cycle * 146097;
    // Takes the leap days out before dividing by 365. Day 1460 is the 29th of February that ends
    // the fourth year: (1460 - 1) / 365 gives year 3, where a plain division would give 4.
    const long long yearOfCycle =
        (dayOfCycle - dayOfCycle / 1460 + dayOfCycle / 36524 - dayOfCycle / 146096) / 365;
    const long long dayOfYear = dayOfCycle - (365 * yearOfCycle + yearOfCycle / 4 - yearOfCycle / 100);
    // Five months from March on span 153 days. Day 31 gives 157 / 153 = 1, April, and the next
    // line turns it into day 1.
    const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    // January and February close a year that began in March, so they belong to the next calendar
    // year. Day 0 gives year 369 of cycle 4 and month 1, hence 1970.
    year = static_cast<int>(yearOfCycle + cycle * 400 + (month <= 2 ? 1 : 0));
}

ULONGLONG Milliseconds(clockid_t clock)
{
    struct timespec now;
    clock_gettime(clock, &now);
    return static_cast<ULONGLONG>(now.tv_sec) * 1000 + static_cast<ULONGLONG>(now.tv_nsec) / 1000000;
}

} // namespace

void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime)
{
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    *lpSystemTimeAsFileTime = ToFileTime(now);
}

// Compares whole 64-bit values, so the low half counts only when the high halves are equal.
LONG CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2)
{
    const ULONGLONG a = Value(*lpFileTime1);
    const ULONGLONG b = Value(*lpFileTime2);
    return a < b ? -1 : (a > b ? 1 : 0);
}

BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime)
{
    // Values with the top bit set are refused. The largest one left lies in the year 30828, which
    // still fits a WORD.
    if (lpFileTime == nullptr || lpSystemTime == nullptr || Value(*lpFileTime) >= 0x8000000000000000ULL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const ULONGLONG value = Value(*lpFileTime);
    const auto days = static_cast<long long>(value / ticksPerDay);
    ULONGLONG rest = value % ticksPerDay;
    int year, month, day;
    CivilFromDays(days - daysFrom1601To1970, year, month, day);
    lpSystemTime->wYear = static_cast<WORD>(year);
    lpSystemTime->wMonth = static_cast<WORD>(month);
    lpSystemTime->wDay = static_cast<WORD>(day);
    // Sunday is 0, so day 0 gives 1.
    lpSystemTime->wDayOfWeek = static_cast<WORD>((days + 1) % 7); // 1601-01-01 was a Monday
    // From here on, a unit is divided out and the remainder passed to the next smaller one.
    lpSystemTime->wHour = static_cast<WORD>(rest / (3600 * 1000 * ticksPerMillisecond));
    rest %= 3600 * 1000 * ticksPerMillisecond;
    lpSystemTime->wMinute = static_cast<WORD>(rest / (60 * 1000 * ticksPerMillisecond));
    rest %= 60 * 1000 * ticksPerMillisecond;
    lpSystemTime->wSecond = static_cast<WORD>(rest / (1000 * ticksPerMillisecond));
    rest %= 1000 * ticksPerMillisecond;
    lpSystemTime->wMilliseconds = static_cast<WORD>(rest / ticksPerMillisecond);
    return TRUE;
}

void GetLocalTime(LPSYSTEMTIME lpSystemTime)
{
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    struct tm local;
    localtime_r(&now.tv_sec, &local);
    // The C library counts years from 1900 and months from 0.
    lpSystemTime->wYear = static_cast<WORD>(local.tm_year + 1900);
    lpSystemTime->wMonth = static_cast<WORD>(local.tm_mon + 1);
    lpSystemTime->wDayOfWeek = static_cast<WORD>(local.tm_wday);
    lpSystemTime->wDay = static_cast<WORD>(local.tm_mday);
    lpSystemTime->wHour = static_cast<WORD>(local.tm_hour);
    lpSystemTime->wMinute = static_cast<WORD>(local.tm_min);
    // A leap second arrives as 60, which SYSTEMTIME has no room for, and is reported as 59.
    lpSystemTime->wSecond = static_cast<WORD>(local.tm_sec > 59 ? 59 : local.tm_sec);
    lpSystemTime->wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
}

// Milliseconds since the system started, suspended time included.
DWORD GetTickCount()
{
    // Keeps the low 32 bits, so the count wraps to 0 after about 49.7 days; GetTickCount64 does
    // not.
    return static_cast<DWORD>(Milliseconds(CLOCK_BOOTTIME));
}

ULONGLONG GetTickCount64()
{
    return Milliseconds(CLOCK_BOOTTIME);
}
