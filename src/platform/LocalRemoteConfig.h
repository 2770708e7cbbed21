#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/RemoteConfigService.h"

namespace blendrix {

// The remote configuration of this build: a JSON object of key -> value (number, bool
// or text; other values are kept as their JSON text) read from an http(s) address or a
// local file ("file://" optional). There is no cache, so every fetch reads the source.
// A fetch runs on a worker thread that the destructor cancels and joins.
class LocalRemoteConfig final : public RemoteConfigService {
public:
    static constexpr std::size_t kMaxDocumentBytes = 1024 * 1024;

    explicit LocalRemoteConfig(std::string source);
    ~LocalRemoteConfig() override;
    LocalRemoteConfig(const LocalRemoteConfig&) = delete;
    LocalRemoteConfig& operator=(const LocalRemoteConfig&) = delete;

    // The command-line value if given, else $BLENDRIX_REMOTE_CONFIG, else empty.
    static std::string ResolveSource(const std::string& optionValue);

    void SetDefaults(const Defaults& defaults) override;
    // With no source it ends at once, Faulted, on the calling thread; otherwise on the
    // worker. A fetch asked for while one runs waits for that one first.
    void FetchAsync(int cacheLifetimeSeconds, FetchDone onDone) override;
    bool Activate() override;
    RemoteValue GetValue(const std::string& key) const override;

private:
    void RunFetch(FetchDone onDone);
    FetchStatus ReadDocument(std::string& text);
    FetchStatus StoreDocument(const std::string& text);

    const std::string source;
    mutable std::mutex mutex;  // guards the three maps and `hasFetched`
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> fetched;
    std::map<std::string, std::string> active;
    bool hasFetched = false;
    std::atomic<bool> cancel{false};
    std::thread worker;
};

}  // namespace blendrix
