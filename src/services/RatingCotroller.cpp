/*
 * Opens the store page through LinkOpener and marks the game as rated in GameData the first time.
 * The link settings live in the engine's globals.
 */
#include "services/RatingCotroller.h"

#include <optional>

#include "data/GameData.h"
#include "engine/Engine.h"
#include "platform/LinkOpener.h"
#include "platform/LinkSettings.h"

namespace blendrix {

namespace {
struct RatingStatics {
    std::optional<LinkSettings> links;
};

const LinkSettings& Links() {
    std::optional<LinkSettings>& links = engine::Engine::Get().Globals<RatingStatics>().links;
    // The environment is read only on first use and then kept; a UseLinks call replaces whatever
    // is held.
    if (!links)
        links = LinkSettings::FromEnvironment();
    return *links;
}
}  // namespace

void RatingCotroller::UseLinks(const LinkSettings& links) {
    engine::Engine::Get().Globals<RatingStatics>().links = links;
}

void RatingCotroller::Rate() {
    // The flag is stored once, whatever came of opening the page.
    const bool wasRated = isRated();
    RedirectRate();
    if (!wasRated)
        GameData::Rate();
}

bool RatingCotroller::isRated() {
    return GameData::isRated();
}

void RatingCotroller::RedirectRate() {
    LinkOpener::Current().Open(Links().StorePage());
}

}  // namespace blendrix
