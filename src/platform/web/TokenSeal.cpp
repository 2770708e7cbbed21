// The browser build's seal: no crypto library is built for the browser, so nothing is
// sealed here and the game services stay off in the browser (GameApp).
#include "platform/TokenSeal.h"

namespace blendrix {

std::string TokenSeal::Seal(std::string_view, std::string_view) {
    return {};
}

std::optional<std::string> TokenSeal::Open(std::string_view, std::string_view) {
    return std::nullopt;
}

std::string TokenSeal::Tag(std::string_view) {
    return {};
}

}  // namespace blendrix
