/*
 * Replaces the planned reminders: everything scheduled is cancelled, then five texts are scheduled
 * unless the configuration switch is 0. The scheduler pointer is kept in the engine's globals, and
 * planning does nothing when there is no engine or no scheduler.
 */
#include "services/NotificationManager.h"

#include "engine/Engine.h"
#include "platform/NotificationScheduler.h"
#include "services/FirebaseRemoteConfigMgr.h"

namespace blendrix {

namespace {
struct NotificationStatics {
    NotificationScheduler* scheduler = nullptr;
};

NotificationScheduler* Scheduler() {
    engine::Engine* eng = engine::Engine::TryGet();
    return eng != nullptr ? eng->Globals<NotificationStatics>().scheduler : nullptr;
}

constexpr const char* TITLE = "Blendrix";
constexpr const char* notiTexts[] = {
    "Can you set a new record today?",
    "Get higher score today with Blendrix",
    "One guy gets 50000 scores at Blendrix.  Login to fight back now",
    // One text, split for the line length (parenthesised so it does not read as a lost comma).
    ("500, 10000, 20000 points... WOWW You get a great scores Go inside and reach higher score "
     "more"),
    "Time rush, Time rush, More quickly Get higher, you can do it",
};
// Paired by index with notiTexts: entry 2 sends the third text after 7 days. The loop in
// PlanedNoti counts to a fixed 5, so both arrays need at least five entries.
constexpr int DELAY_DAYS[] = {1, 3, 7, 14, 30};
constexpr const char* SMALL_ICON = "bell";
constexpr engine::Color SMALL_ICON_COLOR{0, 0.6f, 1, 1};
}  // namespace

void NotificationManager::UseScheduler(NotificationScheduler* scheduler) {
    engine::Engine::Get().Globals<NotificationStatics>().scheduler = scheduler;
}

void NotificationManager::PlanedNoti() {
    NotificationScheduler* scheduler = Scheduler();
    if (scheduler == nullptr)
        return;
    // Cancelling comes before the switch is tested, so a switch turned off also removes reminders
    // planned by an earlier call.
    scheduler->CancelAll();
    scheduler->SetTokenRegistrationOnStart(true);
    if (FirebaseRemoteConfigMgr::enableLocalNoti() == 0)
        return;
    for (int i = 0; i < 5; ++i)
        scheduler->Schedule({TITLE, notiTexts[i], DELAY_DAYS[i], SMALL_ICON, SMALL_ICON_COLOR});
}

}  // namespace blendrix
