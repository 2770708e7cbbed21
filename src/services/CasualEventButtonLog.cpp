#include "services/CasualEventButtonLog.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "platform/AnalyticsService.h"
#include "services/FirebaseInstance.h"

namespace blendrix {

void CasualEventButtonLog::Start() {
    if (buttonName.empty())
        engine::Log::Error("emty-name");
    auto* button = GetComponent<engine::Button>();
    if (button == nullptr)
        return;
    // The listener lives on this object's button, so it never outlives this component.
    button->onClick.AddListener([this] {
        if (AnalyticsService* service = FirebaseInstance::Platform())
            service->LogEvent("press_button", {{"button_name_", buttonName}});
    });
}

}  // namespace blendrix
