#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace blendrix {

// The reward window of sharing: a share pays at most once per 24 hours. The time of the
// last share is kept under "FreeCoinTime" as a UTC date-time in 100 ns ticks since
// 0001-01-01, with bit 62 set to mark it as UTC, written as decimal text.
class ShareEndVerify {
public:
    static constexpr const char* KEY = "FreeCoinTime";
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr int64_t TICKS_PER_HOUR = 3600 * TICKS_PER_SECOND;
    static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
    static constexpr uint64_t UTC_KIND_BIT = uint64_t{1} << 62;
    static constexpr uint64_t KIND_MASK = uint64_t{3} << 62;

    // A share now would pay diamonds.
    static bool MeetConditionToShareFreeCoin();
    // Stamps now as the last share; every share restarts the 24 hours.
    static void ShareSuccess();
    // Now minus the time stored under `key`, in ticks; 0 when none is stored (or when what is
    // stored is not a date-time, which is logged).
    static int64_t GetTimeDifference(const std::string& key);
    // Now, in UTC ticks.
    static int64_t GetCurrentTime();

    // The wall clock the window reads: UTC ticks. Tests set their own; nullptr puts the
    // system clock back. Kept with the engine.
    using UtcClock = std::function<int64_t()>;
    static void UseClock(UtcClock clock);

    // The stored text as ticks: false for anything but a plain decimal 64-bit number.
    static bool ParseStoredTime(const std::string& text, int64_t& ticks);
};

}  // namespace blendrix
