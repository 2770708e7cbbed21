#pragma once

#include <cstdint>
#include <string>

namespace blendrix {

// How the local ad network behaves. From `ads.json` in the data folder, then the
// --ads option (KEY=VALUE,... or the path of such a JSON file) on top. A value that is
// unknown or out of range is logged and the default kept.
struct AdSettings {
    static constexpr const char* FILE_NAME = "ads.json";

    // Who ends a shown ad: "player" (countdown and close control), "wait" (the overlay
    // waits for a script's `ad` command), or "watch" / "close" / "fail" (answered at once).
    enum class Answer { Player, Wait, Watch, Close, Fail };

    float latency = 1.0f;  // seconds from a load request to its report
    float fillInterstitial = 1.0f;
    float fillRewarded = 1.0f;
    float fillBanner = 1.0f;
    float failShow = 0.0f;    // chance that a show fails
    float closeEarly = 0.0f;  // chance that a rewarded video stops half-way, without reward
    float length = 5.0f;      // seconds an ad plays
    Answer answer = Answer::Player;
    uint32_t seed = 1;  // the dice behind the chances
    // Where a tap on the ad leads: an http(s) address, or none.
    std::string link;

    // Headless runs start with no fill and an overlay that waits, so scripted runs play
    // as they did before ads existed unless they ask for ads.
    static AdSettings Defaults(bool headless);
    // Defaults, then `<dataDir>/ads.json` when present, then `option`.
    static AdSettings Resolve(const std::string& dataDir, const std::string& option, bool headless);

    // One setting from text; false (with a warning naming `where`) when it is not taken.
    bool Set(const std::string& key, const std::string& value, const std::string& where);
    // A JSON object of settings (numbers, or text for `answer`); `where` names it in warnings.
    void ApplyJson(const std::string& text, const std::string& where);
    // "KEY=VALUE,KEY=VALUE".
    void ApplyList(const std::string& list);
    static bool IsList(const std::string& option);
};

}  // namespace blendrix
