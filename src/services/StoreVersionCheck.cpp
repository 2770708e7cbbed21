/*
 * Downloads a store page on a worker thread and collects the version numbers found between two
 * fixed marks. Start either fails at once on the calling thread or launches the worker; both paths
 * set `done` last, so whoever sees Done() also sees the finished result fields. The worker writes
 * to this object's members, which is why the destructor cancels and joins before they go.
 */
#include "services/StoreVersionCheck.h"

#include <cctype>
#include <string_view>

#include "platform/HttpClient.h"
#include "platform/StoreCheckSettings.h"

namespace blendrix {

namespace {
constexpr std::string_view MARK_BEFORE = "htlgb\">";
constexpr std::string_view MARK_AFTER = "</s";

// The cast matters: std::isdigit is undefined for negative values, which page bytes above 127
// become where char is signed.
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// `parts` single digits joined by dots at `at`; its length, or 0.
size_t DottedDigits(std::string_view text, size_t at, int parts) {
    // Three parts take 5 characters, as in "1.2.3": digits at even offsets, dots at odd ones.
    const size_t length = static_cast<size_t>(parts) * 2 - 1;
    // `at` must not exceed the text's size, or the subtraction would wrap; FindMarked passes the
    // end of a found mark, which keeps to that.
    if (text.size() - at < length)
        return 0;
    for (size_t i = 0; i < length; ++i) {
        const char c = text[at + i];
        if (i % 2 == 0 ? !IsDigit(c) : c != '.')
            return 0;
    }
    return length;
}

std::vector<std::string> FindMarked(std::string_view page, int parts) {
    std::vector<std::string> found;
    for (size_t at = page.find(MARK_BEFORE); at != std::string_view::npos;
         at = page.find(MARK_BEFORE, at + 1)) {
        const size_t start = at + MARK_BEFORE.size();
        const size_t length = DottedDigits(page, start, parts);
        // Near the page's end substr returns a shorter piece, which fails the comparison instead
        // of reading past the end.
        if (length == 0 || page.substr(start + length, MARK_AFTER.size()) != MARK_AFTER)
            continue;
        found.emplace_back(page.substr(start, length));
        // The loop adds 1 and so resumes just past the "<" of the closing mark, which cannot begin
        // an opening one.
        at = start + length;  // matches do not overlap
    }
    return found;
}
}  // namespace

StoreVersionCheck::StoreVersionCheck() = default;

StoreVersionCheck::~StoreVersionCheck() {
    cancel.store(true);
    if (worker.joinable())
        worker.join();
}

std::vector<std::string> StoreVersionCheck::FindVersions(const std::string& page) {
    std::vector<std::string> found = FindMarked(page, 3);
    if (found.empty())
        found = FindMarked(page, 2);
    return found;
}

void StoreVersionCheck::Start(const StoreCheckSettings& settings) {
    // A joinable worker means a fetch was launched, even if it has finished; Done() covers the
    // failure that launches none.
    if (worker.joinable() || Done())
        return;
    const std::string url = settings.DetailsUrl();
    if (url.empty()) {
        error = "the store address is not http(s)";
        done.store(true, std::memory_order_release);
        return;
    }
    HttpClient::Limits limits;
    limits.connectTimeoutMs = settings.connectTimeoutMs;
    limits.totalTimeoutMs = settings.totalTimeoutMs;
    limits.maxBodyBytes = settings.maxPageBytes;
    HttpClient::GlobalInit();  // here, on the main thread, before the worker uses libcurl
    // The address and limits are captured by value, so the caller's settings need not outlive
    // Start.
    worker = std::thread([this, url, limits] {
        const HttpClient::Response response = HttpClient(limits).Get(url, &cancel);
        if (response.outcome == HttpClient::Outcome::Ok) {
            reached = true;
            versions = FindVersions(response.body);
        } else {
            error = response.error;
        }
        done.store(true, std::memory_order_release);
    });
}

}  // namespace blendrix
