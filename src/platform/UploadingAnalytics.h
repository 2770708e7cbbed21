#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/AnalyticsOutbox.h"
#include "platform/AnalyticsService.h"

namespace blendrix {

class FileAnalytics;
class ServicesAccount;

// The analytics service with the game services behind it: every line still goes to the
// local file first (FileAnalytics), and a worker uploads the file's lines in batches to
// the server's event inbox, taking them out of the file only once the server took them.
// Offline or with the server down the lines wait in the file, and go when it answers again.
// One lock keeps the appends and the worker's reads and trims of the file apart.
class UploadingAnalytics final : public AnalyticsService {
public:
    struct Settings {
        std::chrono::milliseconds firstDelay{2000};
        std::chrono::milliseconds interval{15000};
        std::chrono::milliseconds longestWait{300000};  // after failures, doubling up to this
    };

    UploadingAnalytics(std::unique_ptr<FileAnalytics> file, std::string filePath,
                       ServicesAccount& account, Settings settings);
    ~UploadingAnalytics() override;
    UploadingAnalytics(const UploadingAnalytics&) = delete;
    UploadingAnalytics& operator=(const UploadingAnalytics&) = delete;

    void CheckDependencies(CheckDone done) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserId(const std::string& id) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    // The worker tries now instead of at its next turn.
    void UploadSoon();

private:
    enum class Round { Done, Failed };
    void Run();
    Round UploadRound();

    std::unique_ptr<FileAnalytics> file;
    AnalyticsOutbox outbox;
    ServicesAccount& account;
    Settings settings;
    std::mutex fileMutex;  // the file's appends against the worker's reads and trims
    std::mutex wakeMutex;
    std::condition_variable wake;
    bool stopping = false;
    bool soon = false;
    std::atomic<bool> cancel{false};
    std::thread worker;  // last: it starts once the rest exists
};

}  // namespace blendrix
