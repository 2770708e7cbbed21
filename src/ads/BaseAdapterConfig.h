#pragma once

namespace blendrix {

// What every ad-network adapter is configured with.
struct BaseAdapterConfig {
    virtual ~BaseAdapterConfig() = default;
    float AdsFirstDelayTime = 10;   // seconds before the first load request
    float AdsRequestInterval = 30;  // kept for the asset's sake; the loops do not read it
};

}  // namespace blendrix
