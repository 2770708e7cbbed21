#pragma once

#include <map>
#include <string>

#include "framework/SingletonMono.h"

namespace blendrix {

// Analytics fan-out. The analytics sinks arrive with the services; until then
// events go nowhere.
class TrackingManager : public SingletonMono<TrackingManager> {
public:
    void TrackEvent(const std::string& eventName);
    void TrackEvent(const std::string& eventName, const std::string& key, const std::string& value);
};

}  // namespace blendrix
