#pragma once

#include <string>

namespace blendrix {

// Where the promotion buttons lead and what the panel promotes. Built in, with
// environment overrides: BLENDRIX_STORE_DETAILS_URL, BLENDRIX_STORE_SEARCH_URL, and
// BLENDRIX_MORE_GAMES, the panel's list (which the remote values may give instead).
struct PromotionSettings {
    static constexpr size_t MAX_URL_LENGTH = 2048;

    // The store's app page; the package goes into the query key `id`.
    std::string storeDetailsUrl = "https://play.google.com/store/apps/details";
    // The store's search; the publisher's name goes into the query key `q`.
    std::string storeSearchUrl = "https://play.google.com/store/search";
    std::string publisherName = "Blendrix Games";
    // The panel's games: "image-address&package-id" items joined by ",". None is built in:
    // without a list the panel shows no buttons and asks no host for anything.
    std::string moreGames;

    // The store page of `appId`, or empty when the details address is not a web address.
    std::string AppPage(const std::string& appId) const;
    // The store's list of the publisher's apps, or empty like AppPage.
    std::string PublisherPage() const;

    // The process-wide settings (the environment's, read on first use); tests replace them.
    static const PromotionSettings& Current();
    static void Install(const PromotionSettings& settings);
    static PromotionSettings FromEnvironment();

    // Only http and https with a host, no spaces or control characters, of sane length.
    static bool IsWebAddress(const std::string& url);
};

}  // namespace blendrix
