/*
 * Turns a promotion item into a picture on a button and a store page behind it. LoadData checks
 * and splits the item, keeps the game's id and starts the picture; once that has loaded, the
 * callback installed by Start lets the button take taps, and ShowGame opens the page for the kept
 * id.
 */
#include "services/ButtonMoreGames.h"

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "platform/LinkOpener.h"
#include "platform/NetworkReachability.h"
#include "platform/PromotionSettings.h"
#include "services/WWWImage.h"

namespace blendrix {

namespace {
ButtonMoreGames::Reachability& ReachabilitySlot() {
    static ButtonMoreGames::Reachability query;
    return query;
}
}  // namespace

void ButtonMoreGames::SetReachability(Reachability query) {
    ReachabilitySlot() = std::move(query);
}

bool ButtonMoreGames::IsReachable() {
    const Reachability& query = ReachabilitySlot();
    // An empty query means the platform's own check is used.
    return query ? query() : NetworkReachability::IsReachable();
}

void ButtonMoreGames::Start() {
    if (button == nullptr)
        return;
    button->onClick.AddListener([this] { ShowGame(); });
    // Until its picture shows, the button is an invisible square: it takes no taps.
    button->interactable = wwwImage != nullptr && wwwImage->HasPicture();
    if (wwwImage != nullptr) {
        // Any callback already set is kept and runs after the button is enabled, so a subclass
        // must set its own before calling this Start.
        wwwImage->delegateImageLoaded = [this, then = wwwImage->delegateImageLoaded] {
            button->interactable = true;
            if (then)
                then();
        };
    }
}

bool ButtonMoreGames::LoadData(const std::string& data) {
    if (data.empty() || !IsReachable())
        return false;
    const size_t amp = data.find('&');
    // Anything after a second "&" is not ours to read.
    const size_t end = amp == std::string::npos ? amp : data.find('&', amp + 1);
    const std::string address = amp == std::string::npos ? data : data.substr(0, amp);
    // For "A&B&C", amp is 1 and end is 3, so the id is the 3 - 1 - 1 = 1 character "B". Without a
    // second "&" the count is huge and substr stops at the end of the text.
    const std::string app =
        amp == std::string::npos ? std::string() : data.substr(amp + 1, end - amp - 1);
    std::string refusal;
    if (amp == std::string::npos || app.empty())
        refusal = "it names no game";
    else if (!PromotionSettings::IsWebAddress(address))
        refusal = "its picture address is not http(s)";
    if (!refusal.empty()) {
        // Only the latest refusal is remembered, so two bad items taking turns are logged each
        // time.
        if (data != lastRefused)
            engine::Log::Warning("Promotion item '" + data + "' skipped: " + refusal);
        lastRefused = data;
        return false;
    }
    if (wwwImage == nullptr) {
        engine::Log::Warning("Promotion button " + gameObject().name + " has no picture");
        return false;
    }
    // Set only after all the checks, so a refused item leaves the earlier id in place. The true
    // result means that loading has started, not that the picture has arrived.
    appID = app;
    wwwImage->url = address;
    wwwImage->LoadUrl();
    return true;
}

void ButtonMoreGames::ShowGame() {
    if (appID.empty())
        return;  // nothing loaded yet: the button is still empty
    const std::string page = PromotionSettings::Current().AppPage(appID);
    if (page.empty()) {
        engine::Log::Warning("The store's app page is not an http(s) address; nothing opened");
        return;
    }
    LinkOpener::Current().Open(page);
}

}  // namespace blendrix
