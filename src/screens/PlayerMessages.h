#pragma once

namespace blendrix {

class AdsManager;

// What the screens say when something the player asked for did not happen.
struct PlayerMessages {
    static constexpr const char* VIDEO_NOT_AVAILABLE = "Video not available";
    static constexpr const char* WATCH_TO_THE_END = "Watch to the end to continue";
    static constexpr const char* NOT_ENOUGH_DIAMONDS = "Not enough diamonds";

    // For a rewarded video that paid nothing: it broke off or never played, or it was
    // closed before its end.
    static const char* UnpaidVideo(const AdsManager* ads);
};

}  // namespace blendrix
