/*
 * Wraps a file-backed analytics logger and ships its lines to the server from one background
 * thread. Logging calls append to the file under fileMutex; Run sleeps until a delay ends or it is
 * woken, then UploadRound reads batches through the outbox, posts them and removes what was
 * accepted or refused for good. A second mutex guards only the wake flags, and the two are never
 * held together. The network call runs without either lock, so a slow server does not hold up
 * logging.
 */
#include "platform/UploadingAnalytics.h"

#include <algorithm>

#include "engine/Log.h"
#include "platform/FileAnalytics.h"
#include "platform/HttpClient.h"
#include "platform/ServicesAccount.h"
#include "platform/ServicesJson.h"

namespace blendrix {

namespace {
// Caps one round; a longer backlog continues after the next wait.
constexpr int BATCHES_PER_ROUND = 20;
}

// The worker starts here and uses the account by reference, so the account must outlive this
// object. The path has to name the file that f writes, since the outbox reads its lines back from
// there.
UploadingAnalytics::UploadingAnalytics(std::unique_ptr<FileAnalytics> f, std::string filePath,
                                       ServicesAccount& a, Settings s)
    : file(std::move(f)),
      outbox(std::move(filePath)),
      account(a),
      settings(s),
      worker(&UploadingAnalytics::Run, this) {}

UploadingAnalytics::~UploadingAnalytics() {
    {
        // Set under the lock, or the worker could test the flag, miss the notify and sleep out its
        // whole delay.
        std::lock_guard lock(wakeMutex);
        stopping = true;
    }
    // Reaches a worker that is busy in a round rather than waiting, so the join need not sit
    // through the remaining batches.
    cancel = true;
    wake.notify_all();
    worker.join();
}

void UploadingAnalytics::CheckDependencies(CheckDone done) {
    file->CheckDependencies(std::move(done));
}

void UploadingAnalytics::LogEvent(const std::string& name) {
    account.Persist();
    std::lock_guard lock(fileMutex);
    file->LogEvent(name);
}

void UploadingAnalytics::LogEvent(const std::string& name,
                                  const std::vector<AnalyticsParameter>& parameters) {
    account.Persist();
    std::lock_guard lock(fileMutex);
    file->LogEvent(name, parameters);
}

void UploadingAnalytics::SetUserId(const std::string& id) {
    account.Persist();
    std::lock_guard lock(fileMutex);
    file->SetUserId(id);
}

void UploadingAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(fileMutex);
    file->SetAnalyticsCollectionEnabled(enabled);
}

void UploadingAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    std::lock_guard lock(fileMutex);
    file->SetUserProperty(name, value);
}

void UploadingAnalytics::UploadSoon() {
    {
        std::lock_guard lock(wakeMutex);
        soon = true;
    }
    wake.notify_all();
}

void UploadingAnalytics::Run() {
    auto wait = settings.firstDelay;
    for (;;) {
        {
            std::unique_lock lock(wakeMutex);
            wake.wait_for(lock, wait, [&] { return stopping || soon; });
            if (stopping)
                return;
            // Cleared before the round: an UploadSoon that arrives during it sets the flag again
            // and the next wait returns at once.
            soon = false;
        }
        // With the default settings, failures from the start wait 4 s, 8 s, 16 s and so on up to
        // 300 s; a failure after a good round waits 30 s, twice the interval.
        if (UploadRound() == Round::Done)
            wait = settings.interval;
        else
            wait = std::min(settings.longestWait, std::max(settings.firstDelay, wait * 2));
    }
}

UploadingAnalytics::Round UploadingAnalytics::UploadRound() {
    if (!account.EnsureRegistered(&cancel))
        return Round::Failed;
    HttpClient::Limits limits;
    limits.maxBodyBytes = 16 * 1024;
    limits.maxRedirects = 0;
    limits.totalTimeoutMs = 10000;
    const HttpClient client(limits);
    for (int i = 0; i < BATCHES_PER_ROUND && !cancel.load(); ++i) {
        AnalyticsOutbox::Batch batch;
        {
            std::lock_guard lock(fileMutex);
            batch = outbox.Next();
        }
        if (batch.Empty())
            return Round::Done;
        if (batch.leftOut > 0)
            engine::Log::Warning("Analytics upload: " + std::to_string(batch.leftOut) +
                                 " overlong lines are left out");
        const ServicesAccount::Credentials credentials = account.Current();
        HttpClient::Request request;
        request.method = "POST";
        request.url = account.BaseUrl() + "/v1/events";
        request.headers = {"Content-Type: application/json",
                           ServicesAccount::AuthorizationHeader(credentials)};
        request.body = ServicesJson::Batch(batch.id, batch.lines);
        const HttpClient::Response response = client.Send(request, &cancel);
        if (response.outcome == HttpClient::Outcome::Ok) {
            std::lock_guard lock(fileMutex);
            outbox.Taken(batch);
            continue;
        }
        // The batch is not marked as taken, so its lines stay for a later round, which begins with
        // EnsureRegistered again.
        if (response.status == 401) {
            account.Forget(credentials);
            return Round::Failed;
        }
        if (response.status == 400 || response.status == 413) {
            // The server will never take these lines: holding them would hold every later one.
            engine::Log::Warning("Analytics upload: the server refused a batch of " +
                                 std::to_string(batch.lines.size()) + " lines for good (" +
                                 response.error + "); they are dropped");
            std::lock_guard lock(fileMutex);
            outbox.Taken(batch);
            continue;
        }
        return Round::Failed;  // offline, server down, too many requests: the lines wait
    }
    // Reached at the batch cap or on cancel; the cap counts as success, so the normal interval
    // follows.
    return Round::Done;
}

}  // namespace blendrix
