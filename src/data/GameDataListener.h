#pragma once

namespace blendrix {

// What GameData reports as it counts, for the analytics above it. GameApp hands one to
// GameData::UseListener; without one the counts are only stored.
class GameDataListener {
public:
    virtual ~GameDataListener() = default;
    // The number of skins unlocked so far, just stored.
    virtual void OnSkinUnlocked(int count) = 0;
    // The number of sessions so far, just stored.
    virtual void OnSessionCounted(int count) = 0;
    // A banner, interstitial or video was clicked (its count is stored).
    virtual void OnAdClicked() = 0;
};

}  // namespace blendrix
