#pragma once

namespace blendrix {

struct LinkSettings;

// Sends the player to the game's store page and remembers that they went, so the launch
// rating prompt stops asking. Used by the rating prompt and the game-over screen.
class RatingCotroller {
public:
    // Where the store page comes from; until set, the environment's links.
    static void UseLinks(const LinkSettings& links);

    // Opens the store page and stores "rate" = 1 if it was not set yet.
    static void Rate();
    static bool isRated();
    // Opens the store page only.
    static void RedirectRate();
};

}  // namespace blendrix
