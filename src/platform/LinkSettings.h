#pragma once

#include <string>

namespace blendrix {

// Where the game's outward links go, and what the feedback mail tells about the app and
// the device. The defaults are built in; BLENDRIX_STORE_URL replaces the store page.
struct LinkSettings {
    static constexpr const char* STORE_URL_VARIABLE = "BLENDRIX_STORE_URL";
    static constexpr size_t MAX_URL_LENGTH = 2048;

    std::string storeUrl = "https://play.google.com/store/apps/details?id=com.blendrix.game";
    std::string supportEmail = "support@blendrix.game";
    std::string productName = "Blendrix";
    std::string version = "1.0.0";
    std::string systemLanguage = "Unknown";  // a language name, as "English"
    std::string deviceModel = "Unknown";

    // The defaults with the environment's store page, language and machine filled in.
    static LinkSettings FromEnvironment();
    // "de_DE.UTF-8" -> "German"; "Unknown" for anything not in the table.
    static std::string LanguageName(const std::string& locale);
    // A store page from outside: kept only when it has a scheme and a sane length.
    static bool AcceptableUrl(const std::string& url);
};

}  // namespace blendrix
