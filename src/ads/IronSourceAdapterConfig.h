#pragma once

#include <string>

#include "ads/BaseAdapterConfig.h"

namespace blendrix {

struct PlatformConfig {
    std::string AppId;  // the app key the mediation service issued
};

struct IronSourceAdapterConfig : BaseAdapterConfig {
    PlatformConfig Android{"blendrix-local"};
    PlatformConfig iOS{"blendrix-local"};
    // The adapter always starts the service with the Android key.
    const PlatformConfig& Platform() const { return Android; }
};

}  // namespace blendrix
