#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace blendrix {

// A store page on 127.0.0.1 that marks one version, for the gallery's games to check
// against: the update panel shows without the network, and no shot ever reaches the store.
// Every GET gets the same page; it stops with its scope.
class StorePageServer {
public:
    explicit StorePageServer(const std::string& version);
    ~StorePageServer();
    StorePageServer(const StorePageServer&) = delete;
    StorePageServer& operator=(const StorePageServer&) = delete;

    // "http://127.0.0.1:PORT", or empty when it could not listen.
    std::string Origin() const;

private:
    void Serve();

    std::string answer;
    int listenFd = -1;
    int port = 0;
    std::atomic<bool> stop{false};
    std::thread thread;
};

}  // namespace blendrix
