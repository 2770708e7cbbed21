#pragma once

#include <string>

#include "engine/RenderBackend.h"
#include "engine/graphics/WorldRenderer.h"

namespace engine {

// Text placed in the world (numbers on tiles). `text` may carry `<size=70%>`
// and `<sup>` tags. The alignment also sets which side of the text sits on the
// transform's position: the left edge, the centre or the right edge.
class WorldText : public WorldRenderer {
public:
    std::string text;
    float fontSize = 0.3f;  // world units; the pixel size is fontSize * pixels per unit
    bool bold = true;
    TextAlign alignment = TextAlign::Center;

    void Draw(const WorldView& view, RenderBackend& backend) override;

private:
    std::string parsedText;  // what command.runs was parsed from
    bool parsed = false;
    TextCommand command;
};

}  // namespace engine
