#pragma once

#include <memory>
#include <string>

namespace blendrix {

// What the player shares: a picture file, aimed at one app.
struct ShareRequest {
    std::string filePath;   // empty when no picture could be made
    std::string targetApp;  // a package identifier, as "com.twitter.android"
};

// The platform's share sheet. The share's outcome is never reported back: the game
// decides its reward before the sheet shows. The app installs the local driver when a
// window is up; until then, and headless, a stand-in only logs the request.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // True when a sheet (or what stands in for it) came up over the game.
    virtual bool Show(const ShareRequest& request) = 0;
    // Whether showing it sends the app to the background (a phone's sheet does), so that
    // coming back from it is no new session.
    virtual bool LeavesApp() const = 0;

    // Replaces the process-wide sheet; nullptr puts the logging stand-in back.
    static void Install(std::unique_ptr<ShareSheet> sheet);
    static ShareSheet& Current();

    // "/a b/c.png" -> "file:///a%20b/c.png": every byte but A-Z a-z 0-9 - _ . ~ / escaped.
    static std::string FileUrl(const std::string& path);
};

// Headless: writes the request to the log.
class LoggingShareSheet final : public ShareSheet {
public:
    bool Show(const ShareRequest& request) override;
    bool LeavesApp() const override { return false; }
};

// The desktop has no share sheet: the picture opens with the platform's link opener, so
// the player can pass it on, and the target app is logged.
class LocalShareSheet final : public ShareSheet {
public:
    bool Show(const ShareRequest& request) override;
    // Another program shows the picture; the game's window stays as it was.
    bool LeavesApp() const override { return false; }
};

}  // namespace blendrix
