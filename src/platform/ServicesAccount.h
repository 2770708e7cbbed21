#pragma once

#include <atomic>
#include <mutex>
#include <string>

namespace blendrix {

class PreferenceStore;

// This install's player on the game services: registered once, on first need, and kept
// in the preferences (key "servicesAccount", sealed with the device id, so the token's text
// never shows). The leaderboard client and the event uploader share it. Reads and
// registration are for any thread; the preferences are written on the main thread only,
// by Persist, which every main-thread entry of the two drivers calls.
class ServicesAccount {
public:
    static constexpr const char* PREFERENCE_KEY = "servicesAccount";

    struct Credentials {
        std::string playerId;
        std::string token;
        bool Valid() const { return !playerId.empty() && !token.empty(); }
    };

    // Main thread: reads the stored player, if any.
    ServicesAccount(std::string baseUrl, std::string playerName, PreferenceStore& store,
                    std::string deviceId);
    ~ServicesAccount();  // main thread: keeps what arrived last
    ServicesAccount(const ServicesAccount&) = delete;
    ServicesAccount& operator=(const ServicesAccount&) = delete;

    const std::string& BaseUrl() const { return baseUrl; }
    Credentials Current() const;
    // "Authorization: Bearer <id>.<token>"
    static std::string AuthorizationHeader(const Credentials& credentials);

    // Worker threads: registers when there is no player yet, one registration at a time.
    // True when there is a player afterwards.
    bool EnsureRegistered(const std::atomic<bool>* cancel);
    // The server refused these credentials (it no longer knows the player): they go, and the
    // next EnsureRegistered registers again.
    void Forget(const Credentials& stale);
    // Main thread.
    void Persist();

private:
    const std::string baseUrl;
    const std::string playerName;
    PreferenceStore& store;
    const std::string deviceId;
    mutable std::mutex mutex;  // guards the two below
    Credentials credentials;
    bool changed = false;
    std::mutex registering;
};

}  // namespace blendrix
