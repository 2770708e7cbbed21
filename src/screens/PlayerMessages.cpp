/*
 * Picks the message for an unpaid rewarded video; a missing ads manager counts as a failed video.
 */
#include "screens/PlayerMessages.h"

#include "ads/AdsManager.h"

namespace blendrix {

const char* PlayerMessages::UnpaidVideo(const AdsManager* ads) {
    return ads == nullptr || ads->LastVideoFailed() ? VIDEO_NOT_AVAILABLE : WATCH_TO_THE_END;
}

}  // namespace blendrix
