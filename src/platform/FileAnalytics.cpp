/*
 * Records analytics calls as JSON lines in a local file. LogEvent and the setters build only the
 * members of a line; Append adds the braces, kind and time, moves a full file aside and writes.
 * CheckDependencies tests whether the file can be opened for appending, on a worker thread or at
 * once, and hands the result to the callback. The flags folderReady and warned have no lock, so
 * the logging calls must come from one thread; the worker touches neither.
 */
#include "platform/FileAnalytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/Log.h"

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
    // This error code is not looked at: if the folder could not be made, the open below fails and
    // decides the result. Append mode creates a missing file but leaves existing lines alone.
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty())
        fs::create_directories(parent, ec);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    return out ? DependencyStatus::Available : DependencyStatus::Unavailable;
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
        // create_directories returns false for a folder that already exists, hence the extra test.
        // Once this is true, later lines skip the step.
        folderReady =
            parent.empty() || fs::create_directories(parent, ec) || fs::is_directory(parent, ec);
    }
    const uintmax_t size = fs::file_size(settings.path, ec);
    // With a cap of 1000, a 950-byte file and a 60-byte line would reach 1010, so the file is
    // moved aside first. An empty file stays, so a line longer than the cap is still written. A
    // missing file sets ec and skips all this.
    if (!ec && size > 0 && size + line.size() > settings.capBytes) {
        fs::rename(settings.path, OlderFilePath(settings.path), ec);
        if (ec)
            fs::remove(settings.path, ec);  // an unrenamable file must not grow without end
    }
    // Opened anew for each line, so the first write after a rename creates a fresh file. The flush
    // makes a failed write show in the stream before it is tested.
    std::ofstream out(settings.path, std::ios::binary | std::ios::app);
    out << line;
    out.flush();
    if (!out && !warned) {
        warned = true;
        engine::Log::Warning("Analytics events cannot be written to " + settings.path);
    }
}

}  // namespace blendrix
