#pragma once

#include <string>
#include <string_view>

namespace blendrix::server {

// Random tokens, their hashes and the comparison of secrets.
struct Secrets {
    // `bytes` random bytes from OpenSSL's generator, as lower-case hex; empty if it failed.
    static std::string RandomHex(std::size_t bytes);
    static std::string Sha256Hex(std::string_view text);
    // Equal lengths compare in time that does not depend on where they differ.
    static bool ConstantTimeEqual(std::string_view a, std::string_view b);
    static bool IsLowerHex(std::string_view text, std::size_t length);
    // What the request log says instead of a player id: a short, one-way tag.
    static std::string LogTag(std::string_view id);
};

}  // namespace blendrix::server
