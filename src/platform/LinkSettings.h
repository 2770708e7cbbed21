#pragma once

#include <string>

namespace blendrix {

// Where the game's outward links go, and what the feedback mail tells about the app and
// the device. The defaults are built in; BLENDRIX_STORE_URL replaces the store page's
// address format (a phone store's page, say), BLENDRIX_POLICY_URL the privacy page
// (checked where it is opened).
struct LinkSettings {
    static constexpr const char* STORE_URL_VARIABLE = "BLENDRIX_STORE_URL";
    static constexpr const char* POLICY_URL_VARIABLE = "BLENDRIX_POLICY_URL";
    static constexpr size_t MAX_URL_LENGTH = 2048;
    static constexpr const char* PACKAGE_PLACEHOLDER = "{0}";

    // The store page of an app, "{0}" standing for its package identifier. On the desktop
    // the game's page in the software centre, under the id of the metainfo the package
    // installs (packaging/com.blendrix.game.metainfo.xml).
    std::string storeUrl = "appstream://{0}";
    std::string packageId = "com.blendrix.game";
    std::string supportEmail = "support@blendrix.game";
    std::string productName = "Blendrix";
    std::string version = "1.0.0";
    std::string systemLanguage = "Unknown";  // a language name, as "English"
    std::string deviceModel = "Unknown";
    // The privacy page: an http(s) address or the name of an ".html" page of the game's assets.
    std::string policyUrl = "privacy.html";

    // The game's own store page: the format with every "{0}" replaced by the package.
    std::string StorePage() const;

    // The defaults with the environment's store page, language and machine filled in.
    static LinkSettings FromEnvironment();
    // "de_DE.UTF-8" -> "German"; "Unknown" for anything not in the table.
    static std::string LanguageName(const std::string& locale);
    // A store page from outside: kept only when it has a scheme and a sane length.
    static bool AcceptableUrl(const std::string& url);
};

}  // namespace blendrix
