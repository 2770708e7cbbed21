#pragma once

namespace blendrix {

// Remote tuning values with built-in defaults. Fetching arrives with the services.
class FirebaseRemoteConfigMgr {
public:
    static void UpdatePara() {}
};

}  // namespace blendrix
