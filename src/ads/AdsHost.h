#pragma once

#include <string>

#include "ads/AdsTypes.h"

namespace blendrix {

// What the ads need from the game above them: analytics and the session flag. The app
// implements it; without one these reports go nowhere.
class AdsHost {
public:
    virtual ~AdsHost() = default;
    virtual void TrackAdsView(AdsType type, const std::string& location) = 0;
    virtual void TrackAdsClick(AdsType type) = 0;
    // False while the game itself has sent the player away from the game screen.
    virtual void SetSessionFlag(bool value) = 0;
};

}  // namespace blendrix
