/*
 * Turns ad views and clicks into named events on TrackingManager and stores the session flag in
 * GameEventLog. A report is dropped when there is no TrackingManager or the ad type has no event
 * name.
 */
#include "app/GameAdsHost.h"

#include "services/GameEventLog.h"
#include "services/TrackingManager.h"

namespace blendrix {

namespace {
// The analytics name of an ad type; empty for none.
std::string EventName(AdsType type) {
    switch (type) {
        case AdsType::RewardedVideo:
            return "ADS_REWARD";
        case AdsType::Interstitial:
            return "ADS_INTERSTITIAL";
        case AdsType::Banner:
            return "ADS_BANNER";
        // Leaves the switch for the empty return below, which both Track methods read as "send
        // nothing".
        case AdsType::NUM:
            break;
    }
    return "";
}
}  // namespace

void GameAdsHost::TrackAdsView(AdsType type, const std::string& location) {
    const std::string name = EventName(type);
    if (TrackingManager* t = TrackingManager::instance(); t != nullptr && !name.empty())
        t->TrackEvent(name, "location", location);
}

void GameAdsHost::TrackAdsClick(AdsType type) {
    const std::string name = EventName(type);
    // Without the empty check, a type with no name would go out as a bare "_CLICK".
    if (TrackingManager* t = TrackingManager::instance(); t != nullptr && !name.empty())
        t->TrackEvent(name + "_CLICK");
}

void GameAdsHost::SetSessionFlag(bool value) {
    GameEventLog::sessionFlag() = value;
}

}  // namespace blendrix
