#pragma once

namespace engine {
class Camera;
class Scene;
class Transform;
}  // namespace engine

namespace blendrix {

class GameOverShareSocial;

// The share picture: a camera of its own below the play field, the frame around the
// borrowed board, the score, best score, run time and hashtag to its right. Inactive
// until a share draws it.
// `blockHolder` is the board the picture borrows.
GameOverShareSocial* BuildShareCard(engine::Scene& scene, engine::Transform* blockHolder,
                                    engine::Camera* main);

}  // namespace blendrix
