/*
 * Keeps the one installed decoder in a function-local static, created on first use, so it does not
 * depend on static initialisation order.
 */
#include "engine/picture/PictureDecoder.h"

namespace engine {

namespace {
std::unique_ptr<PictureDecoder>& Slot() {
    static std::unique_ptr<PictureDecoder> decoder;
    return decoder;
}
}  // namespace

void PictureDecoder::Install(std::unique_ptr<PictureDecoder> decoder) {
    Slot() = std::move(decoder);
}

PictureDecoder* PictureDecoder::Current() {
    return Slot().get();
}

}  // namespace engine
