#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class UIImage;
}

namespace blendrix {

// Varies a picture: one of a few faces (textures under the asset folder) on a UI image.
class RandomEmoji : public engine::Component {
public:
    std::vector<std::string> randomSprite;
    engine::UIImage* _img = nullptr;

    // Picture `index`, or a random one for -1. An index outside the list is logged
    // and leaves the picture as it is.
    void RandomImage(int index = -1);
};

}  // namespace blendrix
