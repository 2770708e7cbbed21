#pragma once

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace blendrix {

class GameManager;
class GameOverShareSocial;

// The share picture: a camera of its own below the play field, the frame around the
// borrowed board, the score, best score, run time and hashtag to its right. Inactive
// until a share draws it.
GameOverShareSocial* BuildShareCard(engine::Scene& scene, GameManager& gm, engine::Camera* main);

}  // namespace blendrix
