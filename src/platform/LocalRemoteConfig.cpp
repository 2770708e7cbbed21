/*
 * Fetches a JSON object on a worker thread and serves its values as text, with the defaults
 * beneath them. StoreDocument fills `fetched`, Activate moves that into `active`, and GetValue
 * looks in `active` before `defaults`, so a finished fetch changes nothing a reader sees until
 * Activate is called. One mutex guards the maps, while `cancel` reaches a running fetch without
 * it.
 */
#include "platform/LocalRemoteConfig.h"

#include <cassert>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/Log.h"
#include "framework/JsonReader.h"
#include "platform/HttpClient.h"

namespace blendrix {

namespace {

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

void Warn(const std::string& message) {
    engine::Log::Warning("Remote config: " + message);
}

FetchStatus ReadFile(const std::string& path, std::string& text) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        Warn("no file at " + path);
        return FetchStatus::Faulted;
    }
    const auto size = fs::file_size(path, ec);
    // The size is checked before the buffer is allocated. `ec` has to be tested as well, because a
    // failed file_size returns no usable size.
    if (ec || size > LocalRemoteConfig::kMaxDocumentBytes) {
        Warn(path + " is unreadable or larger than the limit");
        return FetchStatus::Faulted;
    }
    std::ifstream in(path, std::ios::binary);
    text.resize(static_cast<std::size_t>(size));
    // A file that shrank since it was measured ends the read early and so counts as a failure;
    // bytes added since then are not read.
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
        Warn("cannot read " + path);
        return FetchStatus::Faulted;
    }
    return FetchStatus::Completed;
}

// The service keeps text; the views convert it when asked.
bool ValueText(const nlohmann::json& value, std::string& out) {
    // Text is taken as it is, since dump would put it in quotes. Other values become compact JSON:
    // 1.50 is kept as "1.5".
    if (value.is_string()) {
        out = value.get<std::string>();
    } else if (value.is_boolean()) {
        out = value.get<bool>() ? "true" : "false";
    } else if (value.is_null()) {
        return false;
    } else {
        // With `replace`, bytes that are not valid UTF-8 become a replacement character; the
        // default handler would throw, and on the worker thread that would end the program.
        out = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return true;
}

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(std::string source) : source(std::move(source)) {}

LocalRemoteConfig::~LocalRemoteConfig() {
    // The flag must be set before the join, or the join would wait for the whole download. The
    // completion still runs before the join returns, so whatever it captured must outlive this
    // object.
    cancel.store(true);
    if (worker.joinable()) {
        assert(worker.get_id() != std::this_thread::get_id() &&
               "a fetch completion must not destroy its own service");
        worker.join();
    }
}

std::string LocalRemoteConfig::ResolveSource(const std::string& optionValue) {
    if (!optionValue.empty())
        return optionValue;
    const char* fromEnvironment = std::getenv("BLENDRIX_REMOTE_CONFIG");
    return fromEnvironment != nullptr ? std::string(fromEnvironment) : std::string();
}

void LocalRemoteConfig::SetDefaults(const Defaults& values) {
    std::lock_guard lock(mutex);
    for (const auto& [key, value] : values)
        defaults[key] = value.StringValue();
}

void LocalRemoteConfig::FetchAsync(int cacheLifetimeSeconds, FetchDone onDone) {
    if (!onDone)
        onDone = [](FetchStatus) {};
    if (cacheLifetimeSeconds < 0)
        Warn("negative cache lifetime " + std::to_string(cacheLifetimeSeconds) +
             ", fetching anyway");
    if (source.empty()) {
        Warn("no source set");
        onDone(FetchStatus::Faulted);
        return;
    }
    // A worker that has finished stays joinable until it is joined, and assigning over a joinable
    // std::thread terminates the program. The join below therefore serves both a running fetch,
    // for which the caller blocks, and one long done.
    if (worker.joinable()) {
        // On the worker itself the join would be a thread waiting for its own end.
        if (worker.get_id() == std::this_thread::get_id()) {
            Warn("a fetch cannot start from its own completion");
            onDone(FetchStatus::Faulted);
            return;
        }
        worker.join();
    }
    // libcurl's set-up, on this thread before the worker's, and only for an address:
    // a file or nothing at all needs no network library loaded.
    if (StartsWithNoCase(source, "http://") || StartsWithNoCase(source, "https://"))
        HttpClient::GlobalInit();
    try {
        // `onDone` is copied into the thread, so the handler below can still call it when no
        // thread could be started. `worker` is then not joinable, and a later fetch may try again.
        worker = std::thread(&LocalRemoteConfig::RunFetch, this, onDone);
    } catch (const std::system_error& e) {
        Warn(std::string("cannot start the fetch: ") + e.what());
        onDone(FetchStatus::Faulted);
    }
}

void LocalRemoteConfig::RunFetch(FetchDone onDone) {
    std::string text;
    FetchStatus status = ReadDocument(text);
    if (status == FetchStatus::Completed)
        status = StoreDocument(text);
    // Runs on the worker thread with the mutex released, so the completion may itself call
    // Activate or GetValue.
    onDone(status);
}

FetchStatus LocalRemoteConfig::ReadDocument(std::string& text) {
    if (StartsWithNoCase(source, "http://") || StartsWithNoCase(source, "https://")) {
        HttpClient::Limits limits;
        limits.maxBodyBytes = kMaxDocumentBytes;
        HttpClient::Response response = HttpClient(limits).Get(source, &cancel);
        if (response.outcome == HttpClient::Outcome::Cancelled)
            return FetchStatus::Cancelled;
        if (response.outcome != HttpClient::Outcome::Ok) {
            Warn(source + ": " + response.error);
            return FetchStatus::Faulted;
        }
        text = std::move(response.body);
        return FetchStatus::Completed;
    }
    if (StartsWithNoCase(source, "file://"))
        return ReadFile(source.substr(7), text);
    if (source.find("://") != std::string::npos) {
        Warn("unsupported address " + source);
        return FetchStatus::Faulted;
    }
    return ReadFile(source, text);
}

FetchStatus LocalRemoteConfig::StoreDocument(const std::string& text) {
    const nlohmann::json document = JsonReader::Parse(text, "Remote config " + source);
    if (document.is_discarded() || !document.is_object()) {
        Warn(source + " does not hold a JSON object");
        return FetchStatus::Faulted;
    }
    // Built outside the lock, so readers wait only for the move at the end.
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : document.items()) {
        std::string valueText;
        if (ValueText(value, valueText))
            values[key] = std::move(valueText);
        else
            Warn("\"" + key + "\" has no value, its default stays");
    }
    // A cancel that arrived during parsing still keeps the document from being stored.
    if (cancel.load())
        return FetchStatus::Cancelled;
    std::lock_guard lock(mutex);
    // Replaces the whole map: a document fetched earlier but not yet activated is lost, keys
    // missing from the new one included.
    fetched = std::move(values);
    hasFetched = true;
    return FetchStatus::Completed;
}

// Returns true once per stored document; a second call changes nothing. The flag, not the map's
// size, decides, so an empty object also activates and sends every key back to its default.
bool LocalRemoteConfig::Activate() {
    std::lock_guard lock(mutex);
    if (!hasFetched)
        return false;
    active = std::move(fetched);
    // A moved-from map has an unspecified content, so it is emptied explicitly.
    fetched.clear();
    hasFetched = false;
    return true;
}

RemoteValue LocalRemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex);
    if (auto it = active.find(key); it != active.end())
        return RemoteValue(it->second, ValueSource::Remote);
    if (auto it = defaults.find(key); it != defaults.end())
        return RemoteValue(it->second, ValueSource::Default);
    return RemoteValue();
}

}  // namespace blendrix
