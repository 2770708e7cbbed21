/*
 * Builds the ad network's settings in layers, where a later layer overwrites only the fields it
 * names. Resolve starts from the defaults, applies the JSON file in the data folder, then the
 * command-line option, either as a list or as a second file. Both forms end in Set, which takes a
 * key and a value as text and changes a field only once the value has passed its checks. A missing
 * file or a refused value is skipped, and the remaining settings still apply.
 */
#include "platform/AdSettings.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"
#include "framework/JsonReader.h"
#include "platform/DataFile.h"
#include "platform/LinkSettings.h"

namespace blendrix {

namespace {
// A settings file is a handful of keys; anything larger is not one.
constexpr std::uintmax_t MAX_FILE_BYTES = 64 * 1024;

// The whole text has to be a number: "5s" leaves a character over and is refused, as are an empty
// string and a leading space. from_chars also reads "inf" and "nan", hence the isfinite test.
bool ToFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// A link is followed for a file named on the command line, not in the data folder.
bool ReadFile(const std::string& path, std::string& out, DataFile::Links links) {
    // A missing file returns false without a warning, so the caller decides whether that is worth
    // one.
    if (!DataFile::Exists(path))
        return false;
    std::string error;
    if (!DataFile::ReadAll(path, MAX_FILE_BYTES, out, error, links)) {
        engine::Log::Warning("Ad settings are ignored: " + error);
        return false;
    }
    return true;
}

// Only `s` is lowered, so `prefix` has to be passed in lower case.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i] != '\0'; ++i) {
        if (i >= s.size() ||
            std::tolower(static_cast<unsigned char>(s[i])) != static_cast<unsigned char>(prefix[i]))
            return false;
    }
    return true;
}

// The address is handed to the platform's opener as it is: nothing but a web page.
bool IsWebAddress(const std::string& url) {
    const bool web = StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://");
    const size_t scheme = StartsWithNoCase(url, "https://") ? 8 : 7;
    return web && url.size() > scheme && LinkSettings::AcceptableUrl(url);
}

struct Range {
    const char* key;
    float AdSettings::*field;
    float low, high;
};

// Both bounds are themselves allowed. Set finds a row by its key and writes through the member
// pointer, so a further float setting needs a field and a row here, but no new branch.
constexpr Range RANGES[] = {
    {"latency", &AdSettings::latency, 0, 60},
    {"fillInterstitial", &AdSettings::fillInterstitial, 0, 1},
    {"fillRewarded", &AdSettings::fillRewarded, 0, 1},
    {"fillBanner", &AdSettings::fillBanner, 0, 1},
    {"failShow", &AdSettings::failShow, 0, 1},
    {"closeEarly", &AdSettings::closeEarly, 0, 1},
    {"length", &AdSettings::length, 1, 60},
};
}  // namespace

AdSettings AdSettings::Defaults(bool headless) {
    AdSettings s;
    if (headless) {
        s.fillInterstitial = s.fillRewarded = s.fillBanner = 0;
        s.answer = Answer::Wait;
    }
    return s;
}

bool AdSettings::Set(const std::string& key, const std::string& value, const std::string& where) {
    auto refuse = [&](const std::string& why) {
        engine::Log::Warning("Ad setting " + key + "=" + value + " in " + where + ": " + why +
                             "; the default is kept");
        return false;
    };
    if (key == "link") {
        if (!IsWebAddress(value))
            return refuse("not an http or https address");
        link = value;
        return true;
    }
    if (key == "answer") {
        static const std::pair<const char*, Answer> NAMES[] = {
            {"player", Answer::Player}, {"wait", Answer::Wait}, {"watch", Answer::Watch},
            {"close", Answer::Close},   {"fail", Answer::Fail},
        };
        for (const auto& [name, a] : NAMES) {
            if (value == name) {
                answer = a;
                return true;
            }
        }
        return refuse("not player, wait, watch, close or fail");
    }
    // Settings that take text have to be handled above this point, because everything from here on
    // must parse as a number first.
    float v = 0;
    if (!ToFloat(value, v))
        return refuse("not a number");
    if (key == "seed") {
        if (v < 0 || v > 4294967295.0f || v != std::floor(v))
            return refuse("not a whole number from 0");
        seed = static_cast<uint32_t>(v);
        return true;
    }
    // Sets all three rates, so order matters in a list: "fill=0,fillBanner=1" leaves only banners
    // filled, while the reverse order ends with none. In a JSON object the keys come sorted, which
    // puts "fill" before the single rates.
    if (key == "fill") {
        if (v < 0 || v > 1)
            return refuse("out of range 0..1");
        fillInterstitial = fillRewarded = fillBanner = v;
        return true;
    }
    for (const Range& r : RANGES) {
        if (key != r.key)
            continue;
        // For example, length=0.5 is below the low bound of 1 and is refused with "out of range
        // 1..60".
        if (v < r.low || v > r.high) {
            std::ostringstream range;
            range << "out of range " << r.low << ".." << r.high;
            return refuse(range.str());
        }
        this->*r.field = v;
        return true;
    }
    return refuse("unknown setting");
}

void AdSettings::ApplyJson(const std::string& text, const std::string& where) {
    const nlohmann::json doc = JsonReader::Parse(text, where);
    if (!doc.is_object()) {
        engine::Log::Warning("Ad settings in " + where + " are not a JSON object; ignored");
        return;
    }
    for (const auto& [key, value] : doc.items()) {
        // A string is unwrapped because dump() would keep its quotes, and "wait" in quotes matches
        // no answer. Other values become their JSON text, so 2.5 arrives as "2.5" and true is
        // refused as not a number.
        Set(key, value.is_string() ? value.get<std::string>() : value.dump(), where);
    }
}

void AdSettings::ApplyList(const std::string& list) {
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');) {
        if (item.empty())
            continue;
        // The first '=' splits the item, so a value may contain more of them, as a link with a
        // query does. A comma always ends the item.
        const size_t eq = item.find('=');
        if (eq == std::string::npos) {
            engine::Log::Warning("Ad setting '" + item + "' in --ads has no '='; ignored");
            continue;
        }
        Set(item.substr(0, eq), item.substr(eq + 1), "--ads");
    }
}

bool AdSettings::IsList(const std::string& option) {
    return option.find('=') != std::string::npos;
}

AdSettings AdSettings::Resolve(const std::string& dataDir, const std::string& option,
                               bool headless) {
    AdSettings s = Defaults(headless);
    std::string text;
    if (!dataDir.empty()) {
        const std::string path = (std::filesystem::path(dataDir) / FILE_NAME).string();
        if (ReadFile(path, text, DataFile::Links::Refuse))
            s.ApplyJson(text, path);
    }
    if (option.empty())
        return s;
    if (IsList(option)) {
        s.ApplyList(option);
    } else if (ReadFile(option, text, DataFile::Links::Follow)) {
        s.ApplyJson(text, option);
    } else {
        // A file named on the command line is expected to exist, so its absence is logged here,
        // unlike that of the data folder's file.
        engine::Log::Warning("Ad settings file " + option + " cannot be read; ignored");
    }
    return s;
}

}  // namespace blendrix
