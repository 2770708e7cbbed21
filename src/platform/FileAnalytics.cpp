#include "platform/FileAnalytics.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/Log.h"
#include "platform/DataFile.h"

namespace blendrix {

namespace fs = std::filesystem;

std::string DependencyStatusName(DependencyStatus status) {
    return status == DependencyStatus::Available ? "Available" : "Unavailable";
}

namespace {

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));
    return text;
}

// The folder exists and the file takes appends: all the service needs to run.
DependencyStatus Probe(const std::string& path) {
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty())
        fs::create_directories(parent, ec);
    std::string error;
    return DataFile::OpenToAppend(path, error).IsOpen() ? DependencyStatus::Available
                                                        : DependencyStatus::Unavailable;
}

// Whether the file's last byte ends a line (an empty file counts as ended).
bool EndsWithNewline(const DataFile& file, uint64_t size) {
    char last = '\n';
    return size == 0 || ::pread(file.Descriptor(), &last, 1, static_cast<off_t>(size - 1)) != 1 ||
           last == '\n';
}

// A JSON text; bytes that are not UTF-8 become U+FFFD instead of failing the line.
template <class J>
std::string Dump(const J& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Text(const std::string& s) {
    return Dump(nlohmann::json(s));
}

}  // namespace

FileAnalytics::FileAnalytics(Settings s) : settings(std::move(s)) {}

FileAnalytics::~FileAnalytics() {
    // Destroying a std::thread that is still joinable ends the program, so each check is awaited.
    // A callback that never returns would therefore block this destructor.
    for (std::thread& t : checks) {
        if (t.joinable())
            t.join();
    }
}

std::string FileAnalytics::FilePath(const std::string& dataDir) {
    return (fs::path(dataDir) / "analytics.jsonl").string();
}

std::string FileAnalytics::OlderFilePath(const std::string& path) {
    return path + ".1";
}

void FileAnalytics::CheckDependencies(CheckDone done) {
    if (settings.check == CheckMode::Inline) {
        const DependencyStatus status = Probe(settings.path);
        if (done)
            done(status);
        return;
    }
    // The worker sees only its own copies: the path and the callback.
    checks.emplace_back([path = settings.path, done = std::move(done)] {
        const DependencyStatus status = Probe(path);
        if (done)
            done(status);
    });
}

void FileAnalytics::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void FileAnalytics::LogEvent(const std::string& name,
                             const std::vector<AnalyticsParameter>& parameters) {
    // Starts as an object, since a default-made value would print as null when there are no
    // parameters. The ordered type keeps the caller's order; a repeated name overwrites the
    // earlier value in its place.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    Append("event", "\"name\":" + Text(name) + ",\"params\":" + Dump(params));
}

void FileAnalytics::SetUserId(const std::string& id) {
    Append("user_id", "\"value\":" + Text(id));
}

void FileAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    Append("collection", std::string("\"enabled\":") + (enabled ? "true" : "false"));
}

void FileAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    Append("user_property", "\"name\":" + Text(name) + ",\"value\":" + Text(value));
}

void FileAnalytics::Append(const std::string& kind, const std::string& body) {
    std::string line = "{";
    if (settings.stampTime)
        line += "\"time\":\"" + UtcNow() + "\",";
    line += "\"kind\":\"" + kind + "\"," + body + "}\n";

    std::error_code ec;
    if (!folderReady) {
        const fs::path parent = fs::path(settings.path).parent_path();
        folderReady =
            parent.empty() || fs::create_directories(parent, ec) || fs::is_directory(parent, ec);
    }
    std::string error;
    DataFile file = DataFile::OpenToAppend(settings.path, error);
    uint64_t size = 0;
    if (file.IsOpen() && file.Size(size) && size > 0 && size + line.size() > settings.capBytes) {
        file.Close(error);
        fs::rename(settings.path, OlderFilePath(settings.path), ec);
        if (ec)
            fs::remove(settings.path, ec);  // an unrenamable file must not grow without end
        file = DataFile::OpenToAppend(settings.path, error);
        size = 0;
    }
    if (!file.IsOpen() || !file.Size(size)) {
        Warn(error);
        return;
    }
    // A line an earlier append left cut off (a full disk, a crash) is ended first: it
    // stays one bad line instead of swallowing this event.
    if (!EndsWithNewline(file, size))
        line.insert(line.begin(), '\n');
    // One write of the whole line: the file holds whole lines or, when the disk fills up
    // half-way, the part that landed is taken back.
    std::size_t written = 0;
    if (!file.WriteAll(line.data(), line.size(), written, error)) {
        uint64_t now = 0;
        if (written > 0 && file.Size(now) && now == size + written &&
            ::ftruncate(file.Descriptor(), static_cast<off_t>(size)) != 0)
            error += "; the cut-off line stays";
        Warn(error);
    }
}

void FileAnalytics::Warn(const std::string& error) {
    if (warned)
        return;
    warned = true;
    engine::Log::Warning("Analytics events cannot be written to " + settings.path + ": " + error);
}

}  // namespace blendrix
