#include "services/TrackingManager.h"

namespace blendrix {

void TrackingManager::TrackEvent(const std::string&) {}
void TrackingManager::TrackEvent(const std::string&, const std::string&, const std::string&) {}

}  // namespace blendrix
