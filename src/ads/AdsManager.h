#pragma once

#include <functional>
#include <string>

#include "framework/SingletonMono.h"

namespace blendrix {

class AdNetwork;

// The ads facade: screens and the game controller ask it, it asks the ad network the
// app picked. Without a network nothing is ever available.
class AdsManager : public SingletonMono<AdsManager> {
public:
    // Set by the app before the scene is built; may be null.
    static void UseNetwork(AdNetwork* network);

    void RegisterSaveData() {}
    virtual bool IsRewardAvailable() const;
    virtual bool IsInterstitialAvailabie() const;
    virtual void ShowInterstitial(std::function<void(bool)> callback, const std::string& placement);
    // Shows a rewarded video; the callback hears whether it was watched to the end.
    virtual void ShowRewardVideo(std::function<void(bool)> callback, const std::string& placement);
};

}  // namespace blendrix
