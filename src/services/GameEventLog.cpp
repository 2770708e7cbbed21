/*
 * Turns game happenings into named analytics events and thins them out: session and ad click
 * counts go out only at listed milestones, run lengths are rounded to buckets, and the first tap
 * and drag are sent once. Events pass through Send, which asks FirebaseInstance for the driver
 * each time and does nothing when there is none. The once-only flags live in the engine's globals,
 * so calls that touch them need a running engine.
 */
#include "services/GameEventLog.h"

#include <algorithm>
#include <array>
#include <vector>

#include "data/GameData.h"
#include "engine/Engine.h"
#include "platform/AnalyticsService.h"
#include "services/FirebaseInstance.h"

namespace blendrix {

namespace {
// Matched by equality: a count of 10 sends user_play_SS10, while 11 sends nothing.
constexpr std::array sessions{5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 200, 500};
// Minutes, which must stay ascending: DurationBucket takes the first larger entry and its left
// neighbour.
constexpr std::array durations{1, 2, 3, 4, 5, 6, 8, 12, 16, 20, 30, 40, 50, 60};
constexpr std::array clicks{3, 5, 8, 10, 15, 20, 30, 40, 50, 60, 70, 80, 90, 100};

struct EventLogStatics {
    bool sessionFlag = true;
    bool isLogedDrag = false;
    bool isLogedTap = false;
};

EventLogStatics& Statics() {
    return engine::Engine::Get().Globals<EventLogStatics>();
}

void Send(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) {
    if (AnalyticsService* service = FirebaseInstance::Platform()) {
        if (parameters.empty())
            service->LogEvent(name);
        else
            service->LogEvent(name, parameters);
    }
}

template <size_t N>
bool Contains(const std::array<int, N>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

void GameEventLog::LogNewGame(const std::string& skinName, bool challengeMode) {
    Send("newgame", {{"mode_name", std::string(challengeMode ? "challenge" : "normal")},
                     {"skin_name", skinName}});
}

void GameEventLog::LogOnWatchVideoToPlayOn(bool isRewarded) {
    Send("video_to_play_on", {{"is_rewarded", std::string(isRewarded ? "true" : "false")}});
}

// Rounds to the nearest entry of `durations`. 390 s is 6.5 minutes, between 6 and 8, and gives 6;
// 420 s is 7, a tie, and gives 8; 30 s gives 1; 3600 s gives none.
std::optional<int> GameEventLog::DurationBucket(float gameDurationSeconds) {
    const double m = static_cast<double>(gameDurationSeconds) / 60.0;
    const auto it =
        std::find_if(durations.begin(), durations.end(), [m](int limit) { return m < limit; });
    if (it == durations.end())
        return std::nullopt;
    // The first entry has no left neighbour, so the step back below would leave the array.
    if (it == durations.begin())
        return 1;
    const int upper = *it;
    const int lower = *(it - 1);
    return upper - m > m - lower ? lower : upper;  // a tie goes up
}

void GameEventLog::LogGameDuration(float gameDurationSeconds) {
    if (const std::optional<int> bucket = DurationBucket(gameDurationSeconds))
        Send("game_play_duration_" + std::to_string(*bucket));
}

void GameEventLog::LogStartAdbreak() {
    Send("start_ad_break");
}

void GameEventLog::LogFinishAdbreak() {
    Send("finish_ad_break");
}

void GameEventLog::LogUseTap() {
    if (Statics().isLogedTap)
        return;
    // Set whether or not a driver exists, so a tap made without one is not reported later.
    Statics().isLogedTap = true;
    Send("user_tap");
}

void GameEventLog::LogUseDrag() {
    if (Statics().isLogedDrag)
        return;
    Statics().isLogedDrag = true;
    Send("user_drag");
}

void GameEventLog::LogCanShowSplashAd() {
    Send("can_show_splash_ad");
}

void GameEventLog::LogSession(int value) {
    if (Contains(sessions, value))
        Send("user_play_SS" + std::to_string(value));
}

// The total is read at this moment, so a click has to be counted before the call to be included.
void GameEventLog::LogAdClicks() {
    const int total = GameData::TotalAdclick();
    if (Contains(clicks, total))
        Send("user_click_ad_" + std::to_string(total));
}

void GameEventLog::LogUnlockSkin(int value) {
    Send("user_unlock_" + std::to_string(value) + "_skins");
}

void GameEventLog::SetUserProperty(const std::string& name, const std::string& value) {
    if (AnalyticsService* service = FirebaseInstance::Platform())
        service->SetUserProperty(name, value);
}

// A reference into the engine's globals: callers assign through it, and it must not be kept beyond
// the engine.
bool& GameEventLog::sessionFlag() {
    return Statics().sessionFlag;
}

}  // namespace blendrix
