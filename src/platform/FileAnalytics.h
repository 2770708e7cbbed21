#pragma once

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/AnalyticsService.h"

namespace blendrix {

// The analytics service of this build: every event, user id and user property becomes one
// JSON line appended to a file in the data folder, in one write, so the file holds whole
// lines. A file that would grow past the cap is renamed to "<file>.1" (replacing the
// older one) and a new one is started. A link or a pipe under the file's name is not
// written to. Push messaging never reports anything here.
class FileAnalytics final : public AnalyticsService {
public:
    enum class CheckMode {
        Worker,  // the start-up check runs on its own thread, as on a phone
        Inline,  // it ends inside CheckDependencies: headless runs stay reproducible
    };
    struct Settings {
        std::string path;
        uint64_t capBytes = 1024 * 1024;
        CheckMode check = CheckMode::Worker;
        bool stampTime = true;  // "time" on every line (UTC)
    };

    explicit FileAnalytics(Settings settings);
    FileAnalytics(const FileAnalytics&) = delete;
    FileAnalytics& operator=(const FileAnalytics&) = delete;
    ~FileAnalytics() override;  // waits for checks still running

    static std::string FilePath(const std::string& dataDir);
    static std::string OlderFilePath(const std::string& path);

    void CheckDependencies(CheckDone done) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserId(const std::string& id) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

private:
    // `body` is a JSON object's members without braces, already escaped.
    void Append(const std::string& kind, const std::string& body);
    // Once per service: a full disk would say so for every event.
    void Warn(const std::string& error);

    Settings settings;
    bool folderReady = false;
    bool warned = false;
    std::vector<std::thread> checks;
};

}  // namespace blendrix
