#pragma once

namespace blendrix {

// The platform's game services (leaderboards). Desktops have none: every call is a no-op
// until a backend arrives.
class GooglePlayerServiceMgr {
public:
    static void ShowLeaderboardsUI() {}
    static void PostScoreNormal(int /*score*/) {}
};

}  // namespace blendrix
