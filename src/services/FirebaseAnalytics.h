#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/IAnalytic.h"

namespace blendrix {

// The analytics sink; here the service is a JSON-lines file in the data folder
// (FileAnalytics). It forwards once the service is ready; until then every event is
// dropped.
class FirebaseAnalytics final : public IAnalytic {
public:
    // Where the user id comes from (the device's identifier); without one no id is set.
    static void UseDeviceId(std::function<std::string()> source);

    bool InitSuccess() const override { return initSuccess; }
    void SetInitSuccess(bool value) override { initSuccess = value; }
    void Init(const std::vector<std::string>& args) override;
    void TrackEvent(const std::string& eventName) override;
    void TrackEvent(const std::string& eventName, const AnalyticsParams& parameters) override;
    void ApplicationOnPause(bool) override {}

    const std::string& UDID() const { return mUDID; }

private:
    void OnReady();

    bool initSuccess = false;
    std::string mUDID;
    // The ready callback may outlive this sink (it waits in FirebaseInstance).
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace blendrix
