// The clock that the cold-start benchmark and the probe in the measured process share: monotonic
// and system-wide, so that a time taken in one process compares with one taken in another.
#pragma once

#include <ctime>

inline long long MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}
