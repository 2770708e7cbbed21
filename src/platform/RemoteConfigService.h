#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/RemoteValue.h"

namespace blendrix {

enum class FetchStatus { Completed, Cancelled, Faulted };

// The platform's remote configuration: in-app defaults, a fetch of the remote values,
// and an activation step that makes the fetched values the ones GetValue answers.
// Implementations are safe to call from the thread that runs a fetch completion.
class RemoteConfigService {
public:
    using Defaults = std::vector<std::pair<std::string, RemoteValue>>;
    using FetchDone = std::function<void(FetchStatus)>;

    virtual ~RemoteConfigService() = default;

    // Registered in the given order; a repeated key keeps its last value.
    virtual void SetDefaults(const Defaults& defaults) = 0;
    // Asks for the remote values. `onDone` runs exactly once, possibly on a worker
    // thread, possibly before this call returns.
    virtual void FetchAsync(int cacheLifetimeSeconds, FetchDone onDone) = 0;
    // Makes the last fetched values active; false when there was nothing new.
    virtual bool Activate() = 0;
    // The activated value, else the default, else empty text of source Static.
    virtual RemoteValue GetValue(const std::string& key) const = 0;
};

}  // namespace blendrix
