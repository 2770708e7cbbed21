#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/NotificationScheduler.h"

namespace blendrix {

// Stands in for the phone's local-notification scheduler on a desktop: the schedule is
// kept in the data folder (notifications.json), so it outlives the game as a phone's would
// and `blendrix notifications` can list it. Every change that alters the schedule rewrites
// the file whole, under a temporary name renamed over the old one.
class FileNotificationScheduler final : public NotificationScheduler {
public:
    static constexpr const char* FILE_NAME = "notifications.json";
    static constexpr uintmax_t MAX_FILE_BYTES = 64 * 1024;
    static constexpr size_t MAX_ENTRIES = 64;
    static constexpr size_t MAX_TEXT_BYTES = 1024;
    static constexpr int MAX_DELAY_DAYS = 3650;
    static constexpr int64_t SECONDS_PER_DAY = 86400;

    struct Entry {
        LocalNotification notification;
        int64_t scheduledAt = 0;  // Unix seconds
        int64_t fireAt = 0;       // Unix seconds
        bool operator==(const Entry&) const = default;
    };
    struct Contents {
        std::vector<Entry> entries;
        bool tokenRegistrationOnStart = false;
        bool operator==(const Contents&) const = default;
    };
    // Unix seconds of the wall clock: a reminder is due at a date, not after game time.
    using WallClock = std::function<int64_t()>;

    // Takes up the schedule kept in `dataDir`; a damaged file is logged and replaced by
    // the next change.
    explicit FileNotificationScheduler(std::string dataDir, WallClock now = SystemNow);

    void CancelAll() override;
    void Schedule(const LocalNotification& notification) override;
    void SetTokenRegistrationOnStart(bool on) override;

    const Contents& Current() const { return contents; }

    static std::string FilePath(const std::string& dataDir);
    enum class ReadResult { Read, Missing, Damaged };
    // The schedule kept at `path`. Missing: no file (an empty schedule). Damaged: `error`
    // says why, `out` is left empty.
    static ReadResult Read(const std::string& path, Contents& out, std::string& error);
    static int64_t SystemNow();

private:
    void Commit();

    std::string path;
    WallClock now;
    Contents contents;
    Contents onDisk;
    bool diskDamaged = false;  // the file holds something unreadable: the next change rewrites it
};

}  // namespace blendrix
