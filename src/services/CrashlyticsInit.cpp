#include "services/CrashlyticsInit.h"

#include <string>

#include "data/GameData.h"
#include "engine/Log.h"
#include "framework/MainThreadDispatcher.h"
#include "platform/AnalyticsService.h"
#include "services/FirebaseInstance.h"

namespace blendrix {

void CrashlyticsInit::Start() {
    AnalyticsService* service = FirebaseInstance::Platform();
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::instance();
    if (service == nullptr || dispatcher == nullptr)
        return;
    // The check may end on a worker: it only hands the result to the main thread.
    service->CheckDependencies([queue = dispatcher->Queue()](DependencyStatus status) {
        queue->Enqueue([status] { OnChecked(status); });
    });
}

void CrashlyticsInit::OnChecked(DependencyStatus status) {
    if (status != DependencyStatus::Available) {
        engine::Log::Error("Could not resolve all crash reporter dependencies: " +
                           DependencyStatusName(status));
        return;
    }
    AnalyticsService* service = FirebaseInstance::Platform();
    if (service == nullptr || !GameData::IsEnableNoti())
        return;
    // The token itself is a credential: only its arrival is logged.
    service->OnTokenReceived(
        [](const std::string&) { engine::Log::Info("Received a messaging registration token"); });
    service->OnMessageReceived(
        [](const std::string& from) { engine::Log::Info("Received a new message from: " + from); });
}

}  // namespace blendrix
