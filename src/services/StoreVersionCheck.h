#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace blendrix {

struct StoreCheckSettings;

// Fetches the app's store page on a worker thread and reads the versions marked on it.
// The worker publishes Done() last (release order); the main thread polls it and only
// then reads Versions(). The destructor cancels a fetch in progress and joins.
class StoreVersionCheck {
public:
    StoreVersionCheck();
    ~StoreVersionCheck();
    StoreVersionCheck(const StoreVersionCheck&) = delete;
    StoreVersionCheck& operator=(const StoreVersionCheck&) = delete;

    // Once per object. An address that is not http(s) ends the check at once, unreached.
    void Start(const StoreCheckSettings& settings);
    bool Done() const { return done.load(std::memory_order_acquire); }
    // After Done(): whether a page arrived, and the versions marked on it.
    bool Reached() const { return reached; }
    const std::vector<std::string>& Versions() const { return versions; }
    const std::string& Error() const { return error; }

    // Every version marked on the page as one digit, dot, digit, dot, digit; when there
    // is none, every one marked as digit, dot, digit. A mark is the text htlgb"> before
    // the version and </s after it.
    static std::vector<std::string> FindVersions(const std::string& page);

private:
    bool reached = false;
    std::vector<std::string> versions;
    std::string error;
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::thread worker;
};

}  // namespace blendrix
