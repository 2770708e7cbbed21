#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace blendrix {

// Keeps a secret in the preferences without its text showing: AES-256-GCM under a key
// drawn from this install's device id, as the save files are scrambled with it. A sealed
// text copied to another machine, or altered, does not open.
class TokenSeal {
public:
    // "s1." + hex(nonce, ciphertext, tag); empty if sealing failed.
    static std::string Seal(std::string_view secret, std::string_view deviceId);
    static std::optional<std::string> Open(std::string_view sealed, std::string_view deviceId);
    // 16 hex digits of the text's SHA-256: tells two identifiers apart without keeping either.
    static std::string Tag(std::string_view text);
};

}  // namespace blendrix
