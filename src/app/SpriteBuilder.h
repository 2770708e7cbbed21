#pragma once

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/graphics/SpriteRenderer.h"
#include "game/Constant.h"

namespace blendrix::sprites {

// A tile fills its cell but for a 4 % gap on each side, with corners rounded by
// 18 % of its height. Blocks and the effects drawn over them share it.
constexpr float TILE_W = Constant::ROW_WIDTH * 0.92f;
constexpr float TILE_H = Constant::ROW_HEIGHT * 0.92f;
constexpr float TILE_RADIUS = TILE_H * 0.18f;

// A world-space shape on its own object under `parent`.
template <class T = engine::SpriteRenderer>
T* Sprite(engine::Scene& scene, const char* name, engine::Transform* parent,
          engine::SpriteKind kind, engine::Vec2 size, engine::Color color, float radius = 0) {
    engine::GameObject* go = scene.CreateObject(name, parent);
    auto* s = go->AddComponent<T>();
    s->kind = kind;
    s->size = size;
    s->color = color;
    s->cornerRadius = radius;
    return s;
}

}  // namespace blendrix::sprites
