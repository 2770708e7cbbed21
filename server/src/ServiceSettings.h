#pragma once

#include <cstddef>
#include <string>

#include "EventInbox.h"
#include "RateLimiter.h"
#include "Redis.h"

namespace blendrix::server {

struct ServiceSettings {
    std::string host = "127.0.0.1";
    int port = 8787;  // 0: any free port (printed at start)
    // Both set: HTTPS with this certificate chain and key (PEM files).
    std::string certFile;
    std::string keyFile;
    // Requests are served by `workers` threads; accepted connections wait in a queue of
    // `queued`, and while it is full no more are accepted (the kernel's backlog holds them).
    int workers = 16;
    int queued = 64;
    int keepAliveSeconds = 5;
    int ioTimeoutSeconds = 5;
    // No request body is read past this; each route has its own smaller cap too.
    std::size_t maxBodyBytes = 512 * 1024;
    RateLimiter::Rule playerWrites{60, 60};   // per player: scores and event batches
    RateLimiter::Rule registrations{20, 60};  // per client address
    // SHA-256 of the operator's token, hex; empty closes the statistics.
    std::string operatorTokenHash;
    EventInbox::Settings events;
    RedisAddress redis;
    bool foldEvents = true;  // run this server's member of the consumer group
};

}  // namespace blendrix::server
