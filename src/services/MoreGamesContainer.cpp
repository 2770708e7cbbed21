/*
 * Fills the panel's buttons from a comma-separated list when it starts, or hides the panel when
 * the list is empty or the network is out of reach, and opens the publisher's page on request.
 */
#include "services/MoreGamesContainer.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/LinkOpener.h"
#include "platform/PromotionSettings.h"
#include "services/ButtonMoreGames.h"
#include "services/FirebaseRemoteConfigMgr.h"

namespace blendrix {

void MoreGamesContainer::Start() {
    // The setting first, else the remote values; with neither, nothing to show or fetch.
    const std::string& setting = PromotionSettings::Current().moreGames;
    const std::string& list = setting.empty() ? FirebaseRemoteConfigMgr::moreGames() : setting;
    if (list.empty() || !ButtonMoreGames::IsReachable()) {
        gameObject().SetActive(false);
        return;
    }
    size_t from = 0;
    // Items go to buttons by position: "a,b,c" with two buttons loads "a" and "b" and ignores "c".
    // After a trailing comma, from equals the list's size and the next button gets an empty item.
    for (size_t i = 0; i < buttons.size() && from <= list.size(); ++i) {
        const size_t comma = list.find(',', from);
        const std::string item =
            list.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        // An empty slot still uses up its item.
        if (buttons[i] != nullptr)
            buttons[i]->LoadData(item);
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
}

void MoreGamesContainer::ButtonShowDeleloperPage() {
    const std::string page = PromotionSettings::Current().PublisherPage();
    if (page.empty()) {
        engine::Log::Warning("The store's search is not an http(s) address; nothing opened");
        return;
    }
    LinkOpener::Current().Open(page);
}

}  // namespace blendrix
