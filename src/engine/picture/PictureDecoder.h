#pragma once

#include <memory>
#include <string_view>

namespace engine {

struct DecodedPicture;

// Turns an encoded picture (PNG, JPEG, GIF) into pixels. The platform installs the real
// one; without it (headless runs) Current() is null and nothing is decoded. Main thread.
class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    // False, with `out` untouched, when the bytes are not a picture it can read.
    virtual bool Decode(std::string_view bytes, DecodedPicture& out) = 0;

    // nullptr takes the decoder away again.
    static void Install(std::unique_ptr<PictureDecoder> decoder);
    static PictureDecoder* Current();
};

}  // namespace engine
