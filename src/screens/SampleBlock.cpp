/*
 * Builds a block's object tree under the given parent and hands each part to the BlockUI that will
 * drive it. Sizes follow the box height, so a sample keeps its proportions at different sizes.
 * Creation order matters, because later siblings are drawn over earlier ones.
 */
#include "screens/SampleBlock.h"

#include "engine/GameObject.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "game/BlockUI.h"

namespace blendrix {

BlockUI* SampleBlock::Build(engine::Scene& scene, engine::Transform* parent,
                            const kit::Box& box) {
    using engine::Color;
    // Rounded like the board's tiles: 18 % of the height.
    const float radius = box.size.y * 0.18f;
    engine::GameObject* go = engine::CreateUIObject(scene, "BlockUI", parent);
    auto* block = go->AddComponent<BlockUI>();
    kit::Place(block, box);

    engine::UIImage* tile = engine::CreateImage(scene, "Block", &go->transform(), Color::White(),
                                                engine::ShapeKind::RoundedRect);
    kit::Stretch(tile);
    tile->cornerRadius = radius;
    // The images take no raycasts, so they do not block a touch meant for something behind them.
    tile->raycastTarget = false;
    block->imgBlock = tile;

    // Value 10's gloss over the top half.
    engine::UIImage* gloss = engine::CreateImage(scene, "BlockTransparent", &tile->transform(),
                                                 Color::White(), engine::ShapeKind::RoundedRect);
    // The gloss is 8 narrower than the tile and half its height. A 120 by 100 box gives 112 by 50
    // with a y offset of -29, and a corner radius of 14 inside the tile's 18.
    kit::Place(gloss,
               {{0.5f, 1}, {0, -box.size.y * 0.25f - 4}, {box.size.x - 8, box.size.y * 0.5f}});
    gloss->cornerRadius = radius - 4;
    gloss->gradientStops = {Color::White().WithAlpha(0.42f), Color::White().WithAlpha(0.06f)};
    gloss->raycastTarget = false;
    // Gloss and rainbow start hidden; a plain tile is the starting look.
    gloss->gameObject().SetActive(false);
    block->imgBlockTransparent = gloss;

    engine::UILabel* number =
        engine::CreateLabel(scene, "Number", &go->transform(), "", box.size.y * 0.56f);
    kit::Stretch(number);
    number->autoShrink = true;
    number->minFontSize = box.size.y * 0.3f;
    block->txtNumber = number;

    // Last, so the rainbow covers the number: the board's rainbow shows none either.
    engine::UIImage* rainbow = engine::CreateImage(scene, "Rainbow", &go->transform(),
                                                   Color::White(), engine::ShapeKind::RoundedRect);
    kit::Stretch(rainbow);
    rainbow->cornerRadius = radius;
    rainbow->raycastTarget = false;
    rainbow->gameObject().SetActive(false);
    block->imgRainbow = rainbow;
    return block;
}

}  // namespace blendrix
