#pragma once

#include "ads/AdNetwork.h"

namespace blendrix {

// Stands in for the ad-mediation SDK: on this machine no ad is ever available, and
// every request reports "not shown" at once.
class LocalAdNetwork final : public AdNetwork {
public:
    bool IsRewardAvailable() const override { return false; }
    bool IsInterstitialAvailable() const override { return false; }
    void ShowInterstitial(std::function<void(bool)> callback, const std::string&) override {
        if (callback)
            callback(false);
    }
    void ShowRewardVideo(std::function<void(bool)> callback, const std::string&) override {
        if (callback)
            callback(false);
    }
};

}  // namespace blendrix
