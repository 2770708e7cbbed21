/*
 * Gives GameParts its special members and a check that names the first single part left null.
 */
#include "game/GameParts.h"

#include "game/ScreenHost.h"

namespace blendrix {

// Defined here, where ScreenHost is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
GameParts::GameParts() = default;
GameParts::GameParts(GameParts&&) noexcept = default;
GameParts& GameParts::operator=(GameParts&&) noexcept = default;
GameParts::~GameParts() = default;

const char* GameParts::Missing() const {
    // The order of the table decides which name is reported when several parts are null. The lists
    // endLine and stars are not in it, so empty ones pass.
    const struct {
        const void* part;
        const char* name;
    } parts[] = {
        {blockPrefab, "blockPrefab"},
        {verticalLinePrefab, "verticalLinePrefab"},
        {mergeEffectPrefab, "mergeEffectPrefab"},
        {hammerEffectPrefab, "hammerEffectPrefab"},
        {exploseConfeti, "exploseConfeti"},
        {tutorialPrefab, "tutorialPrefab"},
        {blockHolder, "blockHolder"},
        {topLimit, "topLimit"},
        {notBlock, "notBlock"},
        {alertSignController, "alertSignController"},
        {spawnDiamondTimer, "spawnDiamondTimer"},
        {goodJobText, "goodJobText"},
        {underGoodJobText, "underGoodJobText"},
        {scoreText, "scoreText"},
        {bestScoreText, "bestScoreText"},
        {buttonHammer, "buttonHammer"},
        {buttonSpanner, "buttonSpanner"},
        {boosterAnimHelper, "boosterAnimHelper"},
        {screens.get(), "screens"},
    };
    for (const auto& p : parts) {
        if (p.part == nullptr)
            return p.name;
    }
    return nullptr;
}

}  // namespace blendrix
