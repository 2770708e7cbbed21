#include "ads/LongRestHandler.h"

namespace blendrix {

void LongRestHandler::Update(float deltaTime) {
    if (isLongRest && justTouched) {
        // Back and merging again: only the way out of the rest counts now, the time since
        // the last merge stands still.
        timeFromLongRest += deltaTime;
        if (timeFromLongRest > activeFromAFKDuration)
            isLongRest = false;
        return;
    }
    lastTimeMerge += deltaTime;
    if (lastTimeMerge > afkDuration) {
        timeFromLongRest = 0;
        isLongRest = true;
        justTouched = false;
    }
}

void LongRestHandler::OnMerge() {
    justTouched = true;
    lastTimeMerge = 0;
}

void LongRestHandler::Reset() {
    isLongRest = false;
    timeFromLongRest = 0;
    lastTimeMerge = 0;
    justTouched = false;
}

void LongRestHandler::OnResume() {
    justTouched = false;
    timeFromLongRest = 0;
    lastTimeMerge = 0;
    isLongRest = true;
}

}  // namespace blendrix
