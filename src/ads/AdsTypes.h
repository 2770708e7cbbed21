/*
 * Defines the ad kinds, whose values 0 to 2 index the per-type arrays, and the banner positions.
 */
#pragma once

namespace blendrix {

enum class AdsType { Banner = 0, Interstitial = 1, RewardedVideo = 2, NUM = 3 };

enum class BannerPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
};

const char* AdsTypeName(AdsType type);

}  // namespace blendrix
