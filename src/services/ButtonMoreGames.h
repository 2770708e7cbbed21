#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
}

namespace blendrix {

class WWWImage;

// A button that promotes one of the publisher's games: it shows the game's picture and
// opens the game's store page when tapped.
class ButtonMoreGames : public engine::Component {
public:
    using Reachability = std::function<bool()>;

    WWWImage* wwwImage = nullptr;
    engine::Button* button = nullptr;  // optional: wired to ShowGame

    void Start() override;

    // One "image-address&package-id" item; starts loading the picture. False when
    // nothing can be loaded (no item, no network, no "&", an address that is not http(s)).
    bool LoadData(const std::string& data);
    void ShowGame();

    const std::string& AppID() const { return appID; }

    // The network-reachability query; tests replace it, nullptr puts the platform's back.
    static void SetReachability(Reachability query);
    static bool IsReachable();

private:
    std::string appID;
    std::string lastRefused;  // so a refusal polled again is logged once
};

}  // namespace blendrix
