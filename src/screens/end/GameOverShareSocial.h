#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
class Transform;
class WorldText;
}  // namespace engine

namespace blendrix {

// The share picture: the final board with score, best score and the run's time, drawn
// off-screen, saved as "screenshot.png" in the data folder and handed to the share
// sheet. The board is borrowed for the capture and put back in the same call.
class GameOverShareSocial : public engine::Component {
public:
    static constexpr const char* FACEBOOK_APP = "com.facebook.katana";
    static constexpr const char* TWITTER_APP = "com.twitter.android";
    static constexpr const char* FILE_NAME = "screenshot.png";
    // Where the board goes under the share camera, from its start height.
    static constexpr float BOARD_X = -3;
    static constexpr float BOARD_DROP = 10.16f;

    // Off-screen and never found as the main camera: it stays disabled and only lends its view.
    engine::Camera* myCamera = nullptr;
    int width = 1000;
    int height = 628;
    engine::Transform* blockHolder = nullptr;
    engine::GameObject* BlockHolderBoarder = nullptr;
    engine::GameObject* newBest = nullptr;
    engine::WorldText* txtScore = nullptr;
    engine::WorldText* txtScoreTitle = nullptr;
    engine::WorldText* txtBest = nullptr;
    engine::WorldText* txtBestTitle = nullptr;
    engine::WorldText* txtDuration = nullptr;
    engine::WorldText* txtHashtash = nullptr;
    std::vector<engine::SpriteRenderer*> imgBG;
    std::vector<engine::SpriteRenderer*> imgBG01;
    engine::Camera* cMain = nullptr;
    // The folder the picture is written to; empty keeps no picture.
    std::string dataDir;

    // True when the share sheet came up (the game then waits for it to go).
    bool LayoutAndCapture(bool isFacebook);
    // The steps of a capture: the board borrowed under the share camera with the texts
    // filled in, the picture drawn and saved (its path, or empty when nothing was saved),
    // and everything put back.
    void Layout();
    std::string Capture();
    void PutBack();
    // The picture's colours from the current skin, every text reading on its background.
    void ApplySkin();

    // 1234567 -> "1,234,567" above 999999; plain digits otherwise.
    static std::string ScoreText(long long value);
    // "59m30s" under an hour, "2h5m" from an hour on.
    static std::string DurationText(double seconds);

private:
    engine::Vec3 borrowedAt;  // the board's place while it is borrowed
    float sink = 0;
    std::vector<std::pair<engine::Transform*, engine::Transform*>> lanes;  // lane, its parent
};

}  // namespace blendrix
