#pragma once

namespace blendrix {

// Notices when the player has been idle long enough for an ad break. The rules
// arrive with the ad scheduling.
class LongRestHandler {
public:
    void Update(float /*unscaledDeltaTime*/) {}
    void Reset() {}
    void OnResume() {}
    void OnMerge() {}
};

}  // namespace blendrix
