#pragma once

#include <functional>
#include <string>

namespace blendrix {

// The ad network behind AdsManager. GameApp picks the driver once. Completions are
// called on the main thread.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual bool IsRewardAvailable() const = 0;
    virtual bool IsInterstitialAvailable() const = 0;
    // The callback hears whether the ad was shown (interstitial) or watched to the end.
    virtual void ShowInterstitial(std::function<void(bool)> callback,
                                  const std::string& placement) = 0;
    virtual void ShowRewardVideo(std::function<void(bool)> callback,
                                 const std::string& placement) = 0;
};

}  // namespace blendrix
