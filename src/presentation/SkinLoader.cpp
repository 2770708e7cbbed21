/*
 * Turns JSON text into SkinProperty values. LoadFolder reads each .json file under a size cap,
 * passes its text to FromJson, and sorts what comes back. FromJson insists on an object, a
 * non-empty "ID" and at least one usable block colour; other colours are optional and go through
 * ParseColor, which leaves the default in place on failure. Rejected files are logged and do not
 * stop the rest.
 */
#include "presentation/SkinLoader.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Log.h"
#include "framework/JsonReader.h"
#include "platform/DataFile.h"

namespace blendrix {

namespace {
using nlohmann::json;

// The screens' colours, read by name.
constexpr std::pair<const char*, engine::Color SkinProperty::*> UI_COLOR_FIELDS[] = {
    {"gTapPlayBG", &SkinProperty::gTapPlayBG},
    {"gTapPlayFG", &SkinProperty::gTapPlayFG},
    {"gBTopAndBot", &SkinProperty::gBTopAndBot},
    {"gBModeAndPause", &SkinProperty::gBModeAndPause},
    {"gBScoreText", &SkinProperty::gBScoreText},
    {"gBBestText", &SkinProperty::gBBestText},
    {"gBThemeBg", &SkinProperty::gBThemeBg},
    {"gBThemeAnim01", &SkinProperty::gBThemeAnim01},
    {"gBThemeAnim02", &SkinProperty::gBThemeAnim02},
    {"gBDiamonTab", &SkinProperty::gBDiamonTab},
    {"gBDiamonPlus", &SkinProperty::gBDiamonPlus},
    {"cMClassicBtn", &SkinProperty::cMClassicBtn},
    {"cMClassicText", &SkinProperty::cMClassicText},
    {"cMTimeBtn", &SkinProperty::cMTimeBtn},
    {"cMTimeText", &SkinProperty::cMTimeText},
    {"cContinueText", &SkinProperty::cContinueText},
    {"cCountNumberText", &SkinProperty::cCountNumberText},
    {"cBackwardCircke", &SkinProperty::cBackwardCircke},
    {"cFrontCircle", &SkinProperty::cFrontCircle},
    {"cPlayOnBtn", &SkinProperty::cPlayOnBtn},
    {"cPlayOnTextAndIcon", &SkinProperty::cPlayOnTextAndIcon},
    {"cNoThanksText", &SkinProperty::cNoThanksText},
    {"eGameOverText", &SkinProperty::eGameOverText},
    {"eScoreText", &SkinProperty::eScoreText},
    {"eScoreValue", &SkinProperty::eScoreValue},
    {"eBestValue", &SkinProperty::eBestValue},
    {"ePlayBtn", &SkinProperty::ePlayBtn},
    {"eIcon", &SkinProperty::eIcon},
    {"eLeaderBoard", &SkinProperty::eLeaderBoard},
    {"eRateUs", &SkinProperty::eRateUs},
    {"eMail", &SkinProperty::eMail},
    {"eShare", &SkinProperty::eShare},
    {"pLeaderBoard", &SkinProperty::pLeaderBoard},
    {"pMute", &SkinProperty::pMute},
    {"pVibrate", &SkinProperty::pVibrate},
    {"pShopCoin", &SkinProperty::pShopCoin},
    {"pNoAd", &SkinProperty::pNoAd},
    {"pPlay", &SkinProperty::pPlay},
    {"pReplay", &SkinProperty::pReplay},
    {"pIconAndText", &SkinProperty::pIconAndText},
    {"nBg", &SkinProperty::nBg},
    {"aText", &SkinProperty::aText},
    {"aIcon", &SkinProperty::aIcon},
    {"rText", &SkinProperty::rText},
    {"rButton", &SkinProperty::rButton},
    {"rActiveStar", &SkinProperty::rActiveStar},
    {"rInActiveStar", &SkinProperty::rInActiveStar},
    {"dElementBG", &SkinProperty::dElementBG},
    {"brightLine", &SkinProperty::brightLine},
};

// Accepts "#" followed by six or eight hex digits, such as "#1A2B3C" or "#1A2B3C80". `out` is
// written only after all checks pass, which is what lets callers keep their defaults.
bool ParseColor(const json& value, engine::Color& out) {
    if (!value.is_string())
        return false;
    const std::string text = value.get<std::string>();
    if (text.size() != 7 && text.size() != 9)
        return false;
    if (text[0] != '#')
        return false;
    // The cast matters: isxdigit is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    if (!std::all_of(text.begin() + 1, text.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
        return false;
    }
    out = engine::Color::FromHex(text.c_str());
    return true;
}

// Holds references only, so it must not outlive the document or the origin string.
struct Reader {
    const json& doc;
    const std::string& origin;
    void Color(const char* key, engine::Color& into) const {
        auto it = doc.find(key);
        // An absent key is normal and stays silent; only a present but malformed value is logged.
        if (it == doc.end())
            return;
        if (!ParseColor(*it, into)) {
            engine::Log::Warning("Skin " + origin + ": \"" + key + "\" is not a #RRGGBB colour");
        }
    }
};
}  // namespace

std::optional<SkinProperty> SkinLoader::FromJson(const std::string& text,
                                                 const std::string& origin) {
    const json doc = JsonReader::Parse(text, "Skin " + origin);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Warning("Skin " + origin + " is not a JSON object; skipped");
        return std::nullopt;
    }
    SkinProperty s;
    auto id = doc.find("ID");
    // The order of the tests counts: get<std::string>() throws on a value of another type, so
    // is_string() must come first.
    if (id == doc.end() || !id->is_string() || id->get<std::string>().empty()) {
        engine::Log::Warning("Skin " + origin + " has no \"ID\"; skipped");
        return std::nullopt;
    }
    s.ID = id->get<std::string>();
    const Reader r{doc, origin};
    r.Color("verticalLineColor", s.verticalLineColor);
    r.Color("topLimit", s.topLimit);
    r.Color("black", s.black);
    r.Color("white", s.white);
    r.Color("bgColor", s.bgColor);
    auto blocks = doc.find("blockColors");
    if (blocks != doc.end() && blocks->is_array()) {
        for (const json& b : *blocks) {
            BlockColor bc;
            // contains() guards the lookup, since operator[] on a const json object must not be
            // given a missing key.
            if (!b.is_object() || !b.contains("bgColor") || !ParseColor(b["bgColor"], bc.bgColor)) {
                engine::Log::Warning("Skin " + origin + ": a block colour is malformed; skipped");
                // Only this entry is dropped, and later ones move up: if the second of three is
                // malformed, the third ends at index 1.
                continue;
            }
            // Only the two names are known: anything else would give an unreadable number.
            const auto tc = b.find("textColor");
            // A missing "textColor" is accepted and becomes White below. Any other unknown value
            // rejects the whole skin, unlike a bad "bgColor", which costs one entry.
            const bool known =
                tc == b.end() || (tc->is_string() && (*tc == "White" || *tc == "Black"));
            if (!known) {
                engine::Log::Warning(
                    "Skin " + origin +
                    ": a block \"textColor\" is not \"White\" or \"Black\"; skipped");
                return std::nullopt;
            }
            bc.textColor = tc != b.end() && *tc == "Black" ? ColorOfTextOfBlock::Black
                                                           : ColorOfTextOfBlock::White;
            s.blockColors.push_back(bc);
        }
    }
    // Also catches a "blockColors" that is absent, is not an array, or had every entry dropped.
    if (s.blockColors.empty()) {
        engine::Log::Warning("Skin " + origin + " has no block colours; skipped");
        return std::nullopt;
    }
    if (auto inf = doc.find("infBlock"); inf != doc.end() && inf->is_object()) {
        // A second Reader looks inside the nested object, with the same rule that a bad colour
        // keeps the default.
        Reader{*inf, origin}.Color("bgColor", s.infBlock.bgColor);
    }
    if (auto stops = doc.find("rainbowStops"); stops != doc.end() && stops->is_array()) {
        for (const json& c : *stops) {
            engine::Color color;
            // A malformed stop is left out without a warning, and the remaining stops keep their
            // order.
            if (ParseColor(c, color))
                s.rainbowStops.push_back(color);
        }
    }
    // Each row pairs a JSON key with a member pointer, so a new screen colour needs a SkinProperty
    // member and a row in the table, with no change here.
    for (const auto& [key, field] : UI_COLOR_FIELDS)
        r.Color(key, s.*field);
    if (auto sprites = doc.find("skinSprites"); sprites != doc.end() && sprites->is_array()) {
        for (const json& p : *sprites) {
            if (p.is_string())
                s.skinSprites.push_back(p.get<std::string>());
        }
    }
    return s;
}

std::vector<SkinProperty> SkinLoader::LoadFolder(const std::string& folder) {
    // `order` and `file` exist only for sorting and are dropped when the skins are moved out.
    struct Entry {
        int order;
        std::string file;
        SkinProperty skin;
    };
    std::vector<Entry> entries;
    std::error_code ec;
    // Given an error_code, opening an unreadable folder does not throw: the loop runs zero times,
    // the warning after it reports the cause, and the result is empty.
    for (const auto& f : std::filesystem::directory_iterator(folder, ec)) {
        // The comparison is exact, so "a.JSON" is passed over.
        if (f.path().extension() != ".json")
            continue;
        // A skin is a few kilobytes: a huge file, a pipe or a device under a skin's name
        // is skipped, not read until it ends.
        std::string body, error;
        if (!DataFile::ReadAll(f.path().string(), MAX_FILE_BYTES, body, error,
                               DataFile::Links::Follow)) {
            engine::Log::Warning("Skin " + f.path().filename().string() + " is skipped: " + error);
            continue;
        }
        if (auto skin = FromJson(body, f.path().filename().string())) {
            // FromJson does not hand back "order", so the text is parsed a second time to get it.
            const json doc = JsonReader::Parse(body, "Skin " + f.path().filename().string());
            // A missing or non-integer order, such as 1.5 or "2", counts as 1000, which puts the
            // skin after those with smaller numbers.
            const int order =
                doc.is_object() && doc.contains("order") && doc["order"].is_number_integer()
                    ? doc["order"].get<int>()
                    : 1000;
            entries.push_back({order, f.path().filename().string(), std::move(*skin)});
        }
    }
    if (ec)
        engine::Log::Warning("Skins folder " + folder + " cannot be read: " + ec.message());
    // Directory iteration has no specified order, so the file name settles ties and keeps the
    // result stable between runs: order 2 "a.json", order 2 "b.json", then an unnumbered "c.json".
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.file < b.file;
    });
    std::vector<SkinProperty> out;
    for (auto& e : entries)
        out.push_back(std::move(e.skin));
    return out;
}

}  // namespace blendrix
