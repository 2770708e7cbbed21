/*
 * Forwards calls from the leaderboard service to the records screen and the overlay. Awake
 * registers this object with the service and OnDestroy withdraws it; in between, each call looks
 * up the state manager afresh, so no screen pointer is kept here that could go stale.
 */
#include "screens/leaderboard/LeaderboardScreensLink.h"

#include "engine/Log.h"
#include "screens/StateManager.h"
#include "screens/leaderboard/LeaderboardView.h"
#include "screens/record/StateRecord.h"
#include "services/GooglePlayerServiceMgr.h"

namespace blendrix {

namespace {
// Null when there is no state manager or it has no records screen; both rank updates then drop the
// value silently.
StateRecord* Records() {
    StateManager* sm = StateManager::instance();
    return sm != nullptr ? sm->stateRecord : nullptr;
}
}  // namespace

void LeaderboardScreensLink::Awake() {
    GooglePlayerServiceMgr::SetScreens(this);
}

void LeaderboardScreensLink::OnDestroy() {
    // A scene built before this one was torn down has registered its own link already.
    if (GooglePlayerServiceMgr::Screens() == this)
        GooglePlayerServiceMgr::SetScreens(nullptr);
}

void LeaderboardScreensLink::UpdateRankClassicText(int rank) {
    if (StateRecord* record = Records())
        record->UpdateRankClassicText(rank);
}

void LeaderboardScreensLink::UpdateRankChallengeText(int rank) {
    if (StateRecord* record = Records())
        record->UpdateRankChallengeText(rank);
}

void LeaderboardScreensLink::ShowLeaderboardView() {
    StateManager* sm = StateManager::instance();
    if (sm == nullptr || sm->leaderboardView == nullptr) {
        engine::Log::Warning("Leaderboard: no overlay in this scene");
        return;
    }
    sm->leaderboardView->Show();
}

}  // namespace blendrix
