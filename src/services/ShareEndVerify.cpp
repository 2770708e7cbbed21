#include "services/ShareEndVerify.h"

#include <chrono>
#include <limits>

#include "data/GameData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/PreferenceStore.h"

namespace blendrix {

namespace {
struct ClockSlot {
    ShareEndVerify::UtcClock clock;
};

int64_t SystemTicks() {
    using namespace std::chrono;
    // One microsecond is 10 ticks, so one second past the Unix epoch adds 10,000,000.
    const auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch());
    return ShareEndVerify::UNIX_EPOCH_TICKS + since.count() * 10;
}

// The stored share time, or false when there is none to count.
bool StoredTicks(const std::string& key, int64_t& ticks) {
    PreferenceStore& store = GameData::Store();
    if (!store.HasKey(key))
        return false;
    const std::string text = store.GetString(key, "");
    if (!ShareEndVerify::ParseStoredTime(text, ticks)) {
        engine::Log::Warning(key + " holds \"" + text + "\", not a time; counted as no share");
        return false;
    }
    return true;
}
}  // namespace

void ShareEndVerify::UseClock(UtcClock clock) {
    engine::Engine::Get().Globals<ClockSlot>().clock = std::move(clock);
}

int64_t ShareEndVerify::GetCurrentTime() {
    if (engine::Engine* engine = engine::Engine::TryGet()) {
        if (const UtcClock& clock = engine->Globals<ClockSlot>().clock)
            return clock();
    }
    return SystemTicks();
}

bool ShareEndVerify::ParseStoredTime(const std::string& text, int64_t& ticks) {
    // The largest unsigned 64-bit number has 20 digits, so longer text cannot fit.
    if (text.empty() || text.size() > 20)
        return false;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        const auto digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, so the value never wraps: after 1844674407370955161 a final 5
        // still fits, and a 6 is refused.
        if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    // Dropping the top two bits leaves less than 2^62, so the signed result is never negative.
    // `ticks` is written only on success.
    ticks = static_cast<int64_t>(value & ~KIND_MASK);
    return true;
}

// The result can be negative when the clock has been set back since the stamp.
int64_t ShareEndVerify::GetTimeDifference(const std::string& key) {
    int64_t stored = 0;
    if (!StoredTicks(key, stored))
        return 0;
    return GetCurrentTime() - stored;
}

bool ShareEndVerify::MeetConditionToShareFreeCoin() {
    int64_t stored = 0;
    if (!StoredTicks(KEY, stored))
        return true;
    const int64_t difference = GetCurrentTime() - stored;
    // A clock set back gives a negative difference: nothing until 24 h after the stamp.
    // No difference at all is a share within the clock's last tick, not a missing stamp
    // (that is the case above): a browser's clock ticks in whole milliseconds, and a
    // second share (or the share buttons asking right after the first) must not pay again.
    return difference >= 24 * TICKS_PER_HOUR;
}

void ShareEndVerify::ShareSuccess() {
    // Both kind bits are cleared before the UTC mark goes in; ParseStoredTime strips them again,
    // so the ticks read back equal the ticks stamped.
    const auto ticks = static_cast<uint64_t>(GetCurrentTime()) & ~KIND_MASK;
    GameData::Store().SetString(KEY, std::to_string(ticks | UTC_KIND_BIT));
}

}  // namespace blendrix
