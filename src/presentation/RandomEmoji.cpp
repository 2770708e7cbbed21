/*
 * Puts a texture from a list on a UI image, picked by index or at random; without an image or
 * textures it does nothing.
 */
#include "presentation/RandomEmoji.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/UIImage.h"

namespace blendrix {

void RandomEmoji::RandomImage(int index) {
    if (_img == nullptr || randomSprite.empty())
        return;
    const int count = static_cast<int>(randomSprite.size());
    // Replaced before the bounds check, which rejects every negative index.
    if (index == -1)
        index = engine::Random::Looks().Range(0, count);
    if (index < 0 || index >= count) {
        engine::Log::Warning("No picture " + std::to_string(index) + " of " +
                             std::to_string(count));
        return;
    }
    _img->texture = randomSprite[static_cast<size_t>(index)];
}

}  // namespace blendrix
