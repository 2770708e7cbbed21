#include "screens/end/GameOverShareSocial.h"

#include <cassert>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RenderBackend.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/WorldText.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SceneRenderer.h"
#include "game/Constant.h"
#include "game/GameManager.h"
#include "game/VerticalLine.h"
#include "platform/ShareSheet.h"
#include "presentation/SkinManager.h"
#include "services/GameEventLog.h"
#include "services/ShareCallback.h"

namespace blendrix {

std::string GameOverShareSocial::ScoreText(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value > 999999) {
        for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
            digits.insert(static_cast<size_t>(at), ",");
    }
    return value < 0 ? "-" + digits : digits;
}

std::string GameOverShareSocial::DurationText(double d) {
    if (!std::isfinite(d) || d < 0)
        d = 0;
    const auto h = static_cast<long long>(std::floor(d / 3600));
    const auto m = static_cast<long long>(std::floor(d / 60 - 60.0 * static_cast<double>(h)));
    if (h <= 0) {
        const auto s = static_cast<long long>(d - 3600.0 * static_cast<double>(h) -
                                              60.0 * static_cast<double>(m));
        return std::to_string(m) + "m" + std::to_string(s) + "s";
    }
    return std::to_string(h) + "h" + std::to_string(m) + "m";
}

void GameOverShareSocial::LayoutAndCapture(bool isFacebook) {
    GameManager* gm = GameManager::instance();
    assert(myCamera && blockHolder && BlockHolderBoarder && "the share picture is wired");
    // Leaving for the share sheet is not a new session; a sheet that leaves the game's
    // window where it was sends nobody away.
    if (ShareSheet::Current().LeavesApp())
        GameEventLog::sessionFlag() = false;

    if (txtDuration)
        txtDuration->gameObject().SetActive(true);
    const engine::Vec3 holderAt = blockHolder->position();
    const float y = holderAt.y;
    gameObject().SetActive(true);
    if (cMain)
        myCamera->backgroundColor = cMain->backgroundColor;
    BlockHolderBoarder->SetActive(true);

    // Under the share camera; a sunk board keeps its sink, and its frame follows it.
    const float sink = y - Constant::BLOCKS_HOLDER_START_Y;
    std::vector<std::pair<engine::Transform*, engine::Transform*>> lanes;  // lane, its parent
    if (gm) {
        for (int col = 0; col < Constant::MAX_COLLUMN; ++col) {
            if (VerticalLine* lane = gm->Lane(col)) {
                lanes.emplace_back(&lane->transform(), lane->transform().parent());
                lane->transform().SetParent(blockHolder, true);
            }
        }
    }
    blockHolder->SetPosition({BOARD_X, sink - BOARD_DROP, holderAt.z});
    engine::Transform& frame = BlockHolderBoarder->transform();
    frame.localPosition.y += sink;

    const long long score = gm ? gm->Score() : 0;
    const long long best = GameData::GetHighScore();
    if (txtScore)
        txtScore->text = ScoreText(score);
    if (txtBest)
        txtBest->text = ScoreText(best);
    if (newBest)
        newBest->SetActive(score - best >= 0);
    if (txtDuration)
        txtDuration->text = DurationText(gm ? gm->GameDuration() : 0);

    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    for (engine::SpriteRenderer* image : imgBG)
        image->color = skin.rText;
    for (engine::SpriteRenderer* image : imgBG01)
        image->color = myCamera->backgroundColor;
    if (txtScore)
        txtScore->color = skin.eScoreValue;
    if (txtScoreTitle)
        txtScoreTitle->color = skin.gBTopAndBot;
    if (txtBestTitle)
        txtBestTitle->color = skin.gBTopAndBot;
    if (txtHashtash)
        txtHashtash->color = skin.gBScoreText;

    const std::string path = Capture();

    BlockHolderBoarder->SetActive(false);
    blockHolder->SetPosition({0, y, holderAt.z});
    frame.localPosition.y -= sink;
    // Back where the game controller keeps them.
    for (auto& [lane, parent] : lanes)
        lane->SetParent(parent, true);

    ShareSheet::Current().Show({path, isFacebook ? FACEBOOK_APP : TWITTER_APP});
    if (ShareCallback* callback = ShareCallback::instance())
        callback->DidShareSocialIOSDone();
    gameObject().SetActive(false);
}

std::string GameOverShareSocial::Capture() {
    engine::RenderBackend* backend = engine::OffscreenTarget::Current();
    if (backend == nullptr || dataDir.empty()) {
        engine::Log::Warning("No renderer or data folder for the share picture; nothing saved");
        return {};
    }
    if (!backend->BeginOffscreen(myCamera->backgroundColor))
        return {};
    engine::SceneRenderer renderer;
    renderer.RenderWorld(gameObject().scene(), *backend, myCamera->View());
    const std::string path = (std::filesystem::path(dataDir) / FILE_NAME).string();
    // Whatever has the name goes first, so a link planted there is not written through.
    std::error_code gone;
    std::filesystem::remove(path, gone);
    const bool saved = backend->SaveOffscreenPng(width, height, path);
    backend->EndOffscreen();
    if (!saved)
        return {};
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(path, ec);
    engine::Log::Warning(std::to_string(ec ? 0 : bytes / 1024) + "Kb was saved as: " + path);
    return path;
}

}  // namespace blendrix
