#pragma once

#include <optional>
#include <string_view>

namespace blendrix {

// The size a downloaded picture claims, read from its header alone, so a picture too
// large to hold is refused before anything decodes it. Knows PNG, JPEG and GIF.
struct PictureHeader {
    enum class Format { Png, Jpeg, Gif };

    Format format = Format::Png;
    int width = 0;
    int height = 0;

    // Nothing when the bytes are none of the three, are cut short, or claim no size.
    static std::optional<PictureHeader> Read(std::string_view bytes);
};

}  // namespace blendrix
