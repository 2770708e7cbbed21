#pragma once

#include "framework/SingletonMono.h"

namespace blendrix {

// The ads facade. No ad network is wired yet: nothing is ever available.
class AdsManager : public SingletonMono<AdsManager> {
public:
    void RegisterSaveData() {}
    virtual bool IsRewardAvailable() const { return false; }
};

}  // namespace blendrix
