/*
 * Makes the score picture by lending the live board to a second camera for the length of one call.
 * LayoutAndCapture runs Layout, Capture and PutBack in that order, then offers the saved path to
 * the share sheet. Layout remembers the board's place, the lanes' parents and the height
 * correction in members, and PutBack needs exactly those values to undo the move. The background
 * colour copied from the main camera serves both the ink choice and the off-screen clear.
 */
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
#include "framework/ColorContrast.h"
#include "game/Constant.h"
#include "game/GameManager.h"
#include "game/VerticalLine.h"
#include "platform/ShareSheet.h"
#include "presentation/SkinManager.h"
#include "services/GameEventLog.h"
#include "services/ShareCallback.h"

namespace blendrix {

namespace {
constexpr float PLATE_ALPHA = 0.07f;
}  // namespace

// Digits are built from the absolute value and the sign goes back on last. Negative values get no
// commas, as the grouping test looks at the signed value.
std::string GameOverShareSocial::ScoreText(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value > 999999) {
        // Working from the right keeps the positions still to come valid: 1234567 becomes 1234,567
        // at index 4, then 1,234,567 at index 1. Stopping before 0 avoids a leading comma, as with
        // 123,456,789.
        for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
            digits.insert(static_cast<size_t>(at), ",");
    }
    return value < 0 ? "-" + digits : digits;
}

std::string GameOverShareSocial::DurationText(double d) {
    // Negative, infinite and NaN durations all read as "0m0s"; casting a non-finite value to an
    // integer would be undefined.
    if (!std::isfinite(d) || d < 0)
        d = 0;
    // 3570 seconds gives h = 0, m = 59 and s = 30, so "59m30s". 7500 gives h = 2 and m = 125 - 120
    // = 5, so "2h5m", with the seconds dropped.
    const auto h = static_cast<long long>(std::floor(d / 3600));
    const auto m = static_cast<long long>(std::floor(d / 60 - 60.0 * static_cast<double>(h)));
    if (h <= 0) {
        const auto s = static_cast<long long>(d - 3600.0 * static_cast<double>(h) -
                                              60.0 * static_cast<double>(m));
        return std::to_string(m) + "m" + std::to_string(s) + "s";
    }
    return std::to_string(h) + "h" + std::to_string(m) + "m";
}

bool GameOverShareSocial::LayoutAndCapture(bool isFacebook) {
    // These three pointers are used without null checks from here on, and the assert vanishes in
    // builds with NDEBUG. The text fields are optional and tested where they are used.
    assert(myCamera && blockHolder && BlockHolderBoarder && "the share picture is wired");
    // Leaving for the share sheet is not a new session; a sheet that leaves the game's
    // window where it was sends nobody away.
    if (ShareSheet::Current().LeavesApp())
        GameEventLog::sessionFlag() = false;
    Layout();
    const std::string path = Capture();
    // The board goes home before the sheet is asked to show, and also when Capture returned an
    // empty path.
    PutBack();
    const bool shown = ShareSheet::Current().Show({path, isFacebook ? FACEBOOK_APP : TWITTER_APP});
    if (ShareCallback* callback = ShareCallback::instance())
        callback->DidShareSocialIOSDone();
    return shown;
}

void GameOverShareSocial::Layout() {
    GameManager* gm = GameManager::instance();
    if (txtDuration)
        txtDuration->gameObject().SetActive(true);
    // Must be read before the board moves, since PutBack and the sink both depend on it.
    borrowedAt = blockHolder->position();
    gameObject().SetActive(true);
    if (cMain)
        myCamera->backgroundColor = cMain->backgroundColor;
    BlockHolderBoarder->SetActive(true);

    // Under the share camera at its resting height, whatever a Time run has sunk it to: the
    // board and its frame stay whole in the picture, and the lanes keep their place on it.
    sink = borrowedAt.y - Constant::BLOCKS_HOLDER_START_Y;
    lanes.clear();
    if (gm) {
        for (int col = 0; col < Constant::MAX_COLLUMN; ++col) {
            if (VerticalLine* lane = gm->Lane(col)) {
                lanes.emplace_back(&lane->transform(), lane->transform().parent());
                // A board 2 units below its start gives a sink of -2. The lanes did not go down
                // with it, so they sit 2 too high relative to the board, and adding the sink
                // brings them level again.
                lane->transform().SetParent(blockHolder, true);
                lane->transform().localPosition.y += sink;
            }
        }
    }
    blockHolder->SetPosition({BOARD_X, -BOARD_DROP, borrowedAt.z});

    const long long score = gm ? gm->Score() : 0;
    const long long best = GameData::GetHighScore();
    if (txtScore)
        txtScore->text = ScoreText(score);
    if (txtBest)
        txtBest->text = ScoreText(best);
    // A tie counts as a record: once the run's score is committed, a new best equals the score and
    // the difference is 0.
    if (newBest)
        newBest->SetActive(score - best >= 0);
    if (txtDuration)
        txtDuration->text = DurationText(gm ? gm->GameDuration() : 0);
    // Comes after the background copy above, because the inks are chosen against that colour.
    ApplySkin();
}

void GameOverShareSocial::ApplySkin() {
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    const engine::Color ground = myCamera->backgroundColor;
    for (engine::SpriteRenderer* image : imgBG)
        image->color = ColorContrast::InkOn(ground, skin.rText, skin.gBScoreText);
    for (engine::SpriteRenderer* image : imgBG01)
        image->color = ground;
    // The board's plate: a breath of the skin's ink over the picture.
    if (auto* plate = BlockHolderBoarder->GetComponent<engine::SpriteRenderer>())
        plate->color = skin.gBScoreText.WithAlpha(PLATE_ALPHA);
    // Takes the preferred colour and a fallback for each text, and skips texts that are not wired.
    const auto ink = [ground](engine::WorldText* text, engine::Color preferred,
                              engine::Color fallback) {
        if (text)
            text->color = ColorContrast::InkOn(ground, preferred, fallback);
    };
    ink(txtScore, skin.eScoreValue, skin.gBScoreText);
    // The titles in the bar's light colour, or the bar's ink where that fades into the board.
    ink(txtScoreTitle, skin.gBTopAndBot, skin.gBScoreText);
    ink(txtBestTitle, skin.gBTopAndBot, skin.gBScoreText);
    ink(txtBest, skin.eBestValue, skin.gBScoreText);
    ink(txtDuration, skin.gBScoreText, skin.rText);
    ink(txtHashtash, skin.gBScoreText, skin.rText);
    if (newBest != nullptr)
        ink(newBest->GetComponent<engine::WorldText>(), skin.eBestValue, skin.gBScoreText);
}

void GameOverShareSocial::PutBack() {
    BlockHolderBoarder->SetActive(false);
    // The board returns to its height before the lanes leave it. Detached while still under the
    // share camera, they would keep that place instead of their own.
    blockHolder->SetPosition({0, borrowedAt.y, borrowedAt.z});
    // Back where the game controller keeps them.
    for (auto& [lane, parent] : lanes) {
        lane->localPosition.y -= sink;
        lane->SetParent(parent, true);
    }
    lanes.clear();
    gameObject().SetActive(false);
}

std::string GameOverShareSocial::Capture() {
    engine::RenderBackend* backend = engine::OffscreenTarget::Current();
    if (backend == nullptr || dataDir.empty()) {
        engine::Log::Warning("No renderer or data folder for the share picture; nothing saved");
        return {};
    }
    // A failed begin returns without EndOffscreen; after a successful one, EndOffscreen runs
    // whether or not the save worked.
    if (!backend->BeginOffscreen(myCamera->backgroundColor))
        return {};
    engine::SceneRenderer renderer;
    renderer.RenderWorld(gameObject().scene(), *backend, myCamera->View());
    const std::string path = (std::filesystem::path(dataDir) / FILE_NAME).string();
    // Whatever has the name goes first, so a link planted there is not written through.
    std::error_code gone;
    // With an error code the removal does not throw, and its result is ignored: a first capture
    // has no file to remove.
    std::filesystem::remove(path, gone);
    const bool saved = backend->SaveOffscreenPng(width, height, path);
    backend->EndOffscreen();
    if (!saved)
        return {};
    std::error_code ec;
    // A failed size query only makes the log say 0Kb; the path is still returned. Whole kilobytes
    // are logged, so 2500 bytes shows as 2.
    const auto bytes = std::filesystem::file_size(path, ec);
    engine::Log::Warning(std::to_string(ec ? 0 : bytes / 1024) + "Kb was saved as: " + path);
    return path;
}

}  // namespace blendrix
