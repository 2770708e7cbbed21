/*
 * Gathers the link settings from built-in defaults, the environment and the system.
 * FromEnvironment replaces a default only when its variable is set and not empty; a store address
 * must also pass AcceptableUrl, while the policy address is taken as it stands. The locale becomes
 * a language name through a table, and StorePage puts the package into the address format each
 * time it is called.
 */
#include "platform/LinkSettings.h"

#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/Log.h"

namespace blendrix {

namespace {
struct LanguageEntry {
    const char* code;
    const char* name;
};

// Codes must be in lower case, since LanguageName lowers its input before comparing. Norwegian has
// two codes, "nb" and "no".
constexpr LanguageEntry LANGUAGES[] = {
    {"ar", "Arabic"},     {"cs", "Czech"},    {"da", "Danish"},    {"de", "German"},
    {"el", "Greek"},      {"en", "English"},  {"es", "Spanish"},   {"fi", "Finnish"},
    {"fr", "French"},     {"he", "Hebrew"},   {"hi", "Hindi"},     {"hu", "Hungarian"},
    {"id", "Indonesian"}, {"it", "Italian"},  {"ja", "Japanese"},  {"ko", "Korean"},
    {"nb", "Norwegian"},  {"nl", "Dutch"},    {"no", "Norwegian"}, {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"}, {"ru", "Russian"},   {"sv", "Swedish"},
    {"th", "Thai"},       {"tr", "Turkish"},  {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
    {"zh", "Chinese"},
};

// POSIX order: the first of these that is set names the language of messages.
const char* LocaleFromEnvironment() {
    // A variable that is set but empty counts as unset, and the search goes on to the next one.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return "";
}

std::string MachineName() {
    utsname info{};
    if (uname(&info) != 0)
        return "Unknown";
    // The fields are fixed arrays; bound the read in case one is not terminated.
    const std::string system(info.sysname, strnlen(info.sysname, sizeof(info.sysname)));
    const std::string machine(info.machine, strnlen(info.machine, sizeof(info.machine)));
    if (system.empty() && machine.empty())
        return "Unknown";
    return machine.empty() ? system : system + " " + machine;
}
}  // namespace

std::string LinkSettings::LanguageName(const std::string& locale) {
    std::string code;
    // Takes the leading letters and stops at the first other character or after four letters.
    // "pt_BR" gives "pt" and so "Portuguese"; "C" gives "c", which matches no entry. The cast to
    // unsigned char is needed because isalpha is undefined for negative values.
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c)) || code.size() > 3)
            break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const LanguageEntry& entry : LANGUAGES) {
        if (code == entry.code)
            return entry.name;
    }
    return "Unknown";
}

bool LinkSettings::AcceptableUrl(const std::string& url) {
    if (url.empty() || url.size() > MAX_URL_LENGTH)
        return false;
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    for (size_t i = 0; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    for (char c : url) {
        if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ')
            return false;
    }
    return true;
}

std::string LinkSettings::StorePage() const {
    const std::string placeholder = PACKAGE_PLACEHOLDER;
    std::string page;
    size_t from = 0;
    for (size_t at; (at = storeUrl.find(placeholder, from)) != std::string::npos;
         from = at + placeholder.size()) {
        page.append(storeUrl, from, at - from);
        page += packageId;
    }
    page.append(storeUrl, from, std::string::npos);
    return page;
}

LinkSettings LinkSettings::FromEnvironment() {
    LinkSettings settings;
    if (const char* store = std::getenv(STORE_URL_VARIABLE); store != nullptr && *store != '\0') {
        if (AcceptableUrl(store)) {
            settings.storeUrl = store;
        } else {
            engine::Log::Warning(std::string(STORE_URL_VARIABLE)
                                     .append(" is not an address; the built-in store page stays"));
        }
    }
    if (const char* policy = std::getenv(POLICY_URL_VARIABLE); policy != nullptr && *policy != '\0')
        settings.policyUrl = policy;
    settings.systemLanguage = LanguageName(LocaleFromEnvironment());
    settings.deviceModel = MachineName();
    return settings;
}

}  // namespace blendrix
