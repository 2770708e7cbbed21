#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace blendrix {

// TokenSeal's work through OpenSSL. Lives in the platform module (PlatformModule) beside
// the HTTP transfers, which every run with the game services loads anyway, so a run
// without them never loads OpenSSL.
class TokenCipher {
public:
    static std::string Seal(std::string_view secret, std::string_view deviceId);
    static std::optional<std::string> Open(std::string_view sealed, std::string_view deviceId);
    static std::string Tag(std::string_view text);
};

}  // namespace blendrix
