#pragma once

#include "engine/picture/PictureDecoder.h"

namespace engine {

// Decodes pictures with SDL_image into RGBA pixels.
class SdlPictureDecoder final : public PictureDecoder {
public:
    bool Decode(std::string_view bytes, DecodedPicture& out) override;
};

}  // namespace engine
