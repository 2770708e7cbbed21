#pragma once

#include <string>

namespace blendrix {

enum class AdShowKind { Interstitial, RewardedVideo };

// How a shown ad ended, as the player (or a script) answered it.
enum class AdAnswer {
    Watched,  // to the end
    Closed,   // with the close control, before the end
    Failed,   // the ad broke off while playing
};

// The ad on screen, for the game to draw.
struct AdShowing {
    AdShowKind kind = AdShowKind::Interstitial;
    float seconds = 5;  // the ad's length
    // The ad closes by itself at this point, before its end (a video that stops early).
    float closesAfter = -1;
    // True when the countdown must not run: a script answers with `ad watch|close|fail`.
    bool waitsForAnswer = false;
    // Where the ad leads (an http(s) address); empty when it leads nowhere.
    std::string link;
};

// The side of the ad network that the game draws: the network asks for a full-screen ad
// by making Showing() non-null; the game draws it and answers once. Main thread only.
class AdStage {
public:
    virtual ~AdStage() = default;
    // Once per frame with the real (unscaled) time in seconds: the network's clock.
    virtual void Pump(double nowSeconds) = 0;
    // Real seconds until Pump has work (0: calls are waiting), or -1 when nothing is due:
    // lets a sleeping window wake for a load that completes.
    virtual double SecondsUntilWork(double nowSeconds) const = 0;
    // The ad to draw, or null.
    virtual const AdShowing* Showing() const = 0;
    // Ends the ad on screen; ignored when none shows.
    virtual void Answer(AdAnswer answer) = 0;
    // The player tapped the ad itself: its link opens, if it has one (it keeps playing).
    virtual void Click() = 0;
};

}  // namespace blendrix
