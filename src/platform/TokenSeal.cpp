/*
 * Turns a secret into printable text that opens only with the same device id, using AES-256-GCM.
 * Seal and Open must agree on the key derivation, the prefix and the byte order of nonce,
 * ciphertext and tag. Tag stands apart: it is a short unkeyed digest of a text.
 */
#include "platform/TokenSeal.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <memory>
#include <vector>

namespace blendrix {

namespace {

constexpr std::string_view PREFIX = "s1.";
constexpr int NONCE_BYTES = 12;
constexpr int TAG_BYTES = 16;

struct CipherDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// The key is derived anew on each call and never stored. Its 32 digest bytes are just what AES-256
// takes; changing the material string would make text sealed earlier impossible to open.
std::vector<unsigned char> KeyFor(std::string_view deviceId) {
    const std::string material = "blendrix services account\n" + std::string(deviceId);
    std::vector<unsigned char> key(SHA256_DIGEST_LENGTH);
    SHA256(reinterpret_cast<const unsigned char*>(material.data()), material.size(), key.data());
    return key;
}

std::string Hex(const std::vector<unsigned char>& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Accepts only the lower-case digits Hex writes; an odd length or any other character fails. "1f"
// gives 1 * 16 + 15 = 31.
bool FromHex(std::string_view text, std::vector<unsigned char>& out) {
    if (text.size() % 2 != 0)
        return false;
    const auto nibble = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    out.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = nibble(text[i]), lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return true;
}

}  // namespace

std::string TokenSeal::Seal(std::string_view secret, std::string_view deviceId) {
    const std::vector<unsigned char> key = KeyFor(deviceId);
    // A 5-byte secret takes 12 + 5 + 16 = 33 bytes, so 66 hex digits and 69 characters with the
    // prefix.
    std::vector<unsigned char> out(NONCE_BYTES + secret.size() + TAG_BYTES);
    // GCM must not repeat a nonce under one key, and the key is fixed per device, so each call
    // draws a new one.
    if (RAND_bytes(out.data(), NONCE_BYTES) != 1)
        return {};
    std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter> ctx(EVP_CIPHER_CTX_new());
    int length = 0;
    // The tag exists only once the final step has run, so it is fetched last.
    if (!ctx ||
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), out.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data() + NONCE_BYTES, &length,
                          reinterpret_cast<const unsigned char*>(secret.data()),
                          static_cast<int>(secret.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + NONCE_BYTES + length, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TAG_BYTES,
                            out.data() + NONCE_BYTES + secret.size()) != 1)
        return {};
    return std::string(PREFIX) + Hex(out);
}

std::optional<std::string> TokenSeal::Open(std::string_view sealed, std::string_view deviceId) {
    std::vector<unsigned char> bytes;
    // The prefix is compared before it is cut off, since substr throws when its start lies past
    // the end. The minimum size keeps the subtraction below from wrapping.
    if (sealed.size() > 4096 || sealed.substr(0, PREFIX.size()) != PREFIX ||
        !FromHex(sealed.substr(PREFIX.size()), bytes) || bytes.size() < NONCE_BYTES + TAG_BYTES)
        return std::nullopt;
    const std::vector<unsigned char> key = KeyFor(deviceId);
    const std::size_t textBytes = bytes.size() - NONCE_BYTES - TAG_BYTES;
    std::string plain(textBytes, '\0');
    std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter> ctx(EVP_CIPHER_CTX_new());
    int length = 0;
    // The expected tag must be set before the final step, which compares it. The decrypted bytes
    // are unverified until then, so a mismatch returns nothing.
    if (!ctx ||
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), bytes.data()) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &length,
                          bytes.data() + NONCE_BYTES, static_cast<int>(textBytes)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TAG_BYTES,
                            bytes.data() + NONCE_BYTES + textBytes) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + length,
                            &length) != 1)
        return std::nullopt;
    return plain;
}

std::string TokenSeal::Tag(std::string_view text) {
    std::vector<unsigned char> digest(SHA256_DIGEST_LENGTH);
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    // Keeps 8 of the 32 digest bytes, which makes 16 hex digits.
    digest.resize(8);
    return Hex(digest);
}

}  // namespace blendrix
