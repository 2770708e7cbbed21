/*
 * Draws random tokens, hashes text and compares secrets with OpenSSL, writing bytes as lower-case
 * hex.
 */
#include "Secrets.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <vector>

namespace blendrix::server {

namespace {
std::string Hex(const unsigned char* data, std::size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // The high four bits come first: 0xA7 gives "a7".
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}
}  // namespace

std::string Secrets::RandomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    // RAND_bytes answers 1 only on success. A request for 16 bytes gives 32 digits, so an empty
    // result for a non-zero size means failure.
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1)
        return {};
    return Hex(buffer.data(), buffer.size());
}

std::string Secrets::Sha256Hex(std::string_view text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return Hex(digest, sizeof digest);
}

bool Secrets::ConstantTimeEqual(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp reads a.size() bytes from both sides, so the sizes must match first.
    if (a.size() != b.size())
        return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool Secrets::IsLowerHex(std::string_view text, std::size_t length) {
    if (text.size() != length)
        return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

std::string Secrets::LogTag(std::string_view id) {
    // Eight hex digits are 32 bits of the hash: one id gives the same tag each time, so its log
    // lines can be matched up.
    return Sha256Hex(id).substr(0, 8);
}

}  // namespace blendrix::server
