/*
 * Builds store links from one process-wide settings value, which starts as the built-in addresses
 * with the environment's overrides laid on top. The slot is filled on the first Current call
 * unless Install came earlier, and later changes to the environment go unnoticed. Both page
 * builders go through WithQuery, which checks the base address and encodes the value.
 */
#include "platform/PromotionSettings.h"

#include <cctype>
#include <cstdlib>
#include <optional>

#include "engine/Log.h"
#include "platform/PercentEncoding.h"

namespace blendrix {

namespace {
std::optional<PromotionSettings>& Slot() {
    static std::optional<PromotionSettings> settings;
    return settings;
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

// A query value added to `base`, after "?" or "&" as the base already has a query.
std::string WithQuery(const std::string& base, const std::string& key, const std::string& value) {
    // Checked here as well as in Override, because Install takes settings without checking them.
    if (!PromotionSettings::IsWebAddress(base))
        return {};
    const char joint = base.find('?') == std::string::npos ? '?' : '&';
    return base + joint + key + "=" + PercentEncoding::Encode(value);
}

void Override(const char* variable, std::string& value, bool mustBeWebAddress) {
    const char* text = std::getenv(variable);
    // A variable set to empty text counts as unset, so it cannot blank a built-in value.
    if (text == nullptr || *text == '\0')
        return;
    if (mustBeWebAddress && !PromotionSettings::IsWebAddress(text)) {
        engine::Log::Warning(std::string(variable) +
                             " is not an http(s) address; the built-in one stays");
        return;
    }
    value = text;
}
}  // namespace

std::string PromotionSettings::AppPage(const std::string& appId) const {
    return WithQuery(storeDetailsUrl, "id", appId);
}

std::string PromotionSettings::PublisherPage() const {
    return WithQuery(storeSearchUrl, "q", "pub:" + publisherName);
}

const PromotionSettings& PromotionSettings::Current() {
    if (!Slot())
        Slot() = FromEnvironment();
    return *Slot();
}

void PromotionSettings::Install(const PromotionSettings& settings) {
    // Later Current calls skip the environment, since the slot is now filled.
    Slot() = settings;
}

PromotionSettings PromotionSettings::FromEnvironment() {
    PromotionSettings settings;
    Override("BLENDRIX_STORE_DETAILS_URL", settings.storeDetailsUrl, true);
    Override("BLENDRIX_STORE_SEARCH_URL", settings.storeSearchUrl, true);
    Override("BLENDRIX_MORE_GAMES", settings.moreGames, false);
    return settings;
}

bool PromotionSettings::IsWebAddress(const std::string& url) {
    if (url.size() > MAX_URL_LENGTH)
        return false;
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#')
        return false;  // no host
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are refused too, so a non-ASCII address must arrive already encoded.
        if (std::iscntrl(u) || c == ' ' || u >= 0x80)
            return false;
    }
    return true;
}

}  // namespace blendrix
