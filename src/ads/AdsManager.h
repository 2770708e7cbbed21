#pragma once

#include <functional>
#include <string>

#include "framework/SingletonMono.h"

namespace blendrix {

// The ads facade. No ad network is wired yet: nothing is ever available.
class AdsManager : public SingletonMono<AdsManager> {
public:
    void RegisterSaveData() {}
    virtual bool IsRewardAvailable() const { return false; }
    virtual bool IsInterstitialAvailabie() const { return false; }
    // Reports the result at once: no ad network is wired yet.
    virtual void ShowInterstitial(std::function<void(bool)> callback,
                                  const std::string& /*placement*/) {
        if (callback)
            callback(false);
    }
    // Shows a rewarded video; the callback hears whether it was watched to the end.
    // Reports false at once: no ad network is wired yet.
    virtual void ShowRewardVideo(std::function<void(bool)> callback,
                                 const std::string& /*placement*/) {
        if (callback)
            callback(false);
    }
};

}  // namespace blendrix
