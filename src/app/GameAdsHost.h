#pragma once

#include "ads/AdsHost.h"

namespace blendrix {

// Hands the ads' reports to analytics and their session flag to the game's event log.
class GameAdsHost final : public AdsHost {
public:
    void TrackAdsView(AdsType type, const std::string& location) override;
    void TrackAdsClick(AdsType type) override;
    void SetSessionFlag(bool value) override;
};

}  // namespace blendrix
