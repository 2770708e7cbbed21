#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace blendrix {

// Blocking HTTP(S) requests through libcurl with the safety limits of remote data: peer and
// host checks on, bounded time and size, few redirects, no protocol but http and https.
// Run it off the main thread.
class HttpClient {
public:
    enum class Outcome { Ok, Failed, Cancelled };

    struct Limits {
        long connectTimeoutMs = 3000;
        long totalTimeoutMs = 5000;
        std::size_t maxBodyBytes = 1024 * 1024;
        long maxRedirects = 3;
    };

    struct Response {
        Outcome outcome = Outcome::Failed;
        long status = 0;  // HTTP status of the last response, 0 if none arrived
        std::string body;
        std::string error;  // why it failed, for the log
    };

    struct Request {
        std::string method = "GET";
        std::string url;
        std::vector<std::string> headers;  // "Name: value"
        std::string body;
    };

    HttpClient();
    explicit HttpClient(Limits limits);

    // Ok only for a 2xx answer whose body fits the limit. Setting `cancel` ends a
    // transfer in progress within a few tens of milliseconds.
    Response Get(const std::string& url, const std::atomic<bool>* cancel = nullptr) const;
    // Any method, with headers and a body. Unlike Get, a non-2xx answer keeps its body (a
    // service's error text) within the limit; `status` tells it apart.
    Response Send(const Request& request, const std::atomic<bool>* cancel = nullptr) const;

    // libcurl's process-wide set-up; done once, before any worker uses it.
    static void GlobalInit();

private:
    Limits limits;
};

}  // namespace blendrix
