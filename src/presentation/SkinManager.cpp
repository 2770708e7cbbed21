/*
 * Answers what the skin in use looks like and what skins cost. Most queries go through Manager()
 * and CurrentSkinProperty(), which fall back from the skin named by currentSkin to the first in
 * the list, and to the built-in one when there is no manager or list. Awake loads currentSkin from
 * GameData, and UpdateCurrentSkin later changes it, stores it and announces it. Prices take a
 * separate path: remote text is parsed as a whole and then written onto the skins. Returned
 * references and pointers can point into skinProperties, so they must not be kept across a change
 * to that list.
 */
#include "presentation/SkinManager.h"

#include <limits>
#include <map>
#include <optional>

#include "data/GameData.h"
#include "engine/Log.h"
#include "services/FirebaseRemoteConfigMgr.h"

#include <nlohmann/json.hpp>

namespace blendrix {

namespace {
// The first match wins when two skins share an ID.
const SkinProperty* Find(const std::vector<SkinProperty>& skins, const std::string& id) {
    for (const SkinProperty& s : skins) {
        if (s.ID == id)
            return &s;
    }
    return nullptr;
}

// Treats an empty skin list like a missing manager, which is what lets callers use front() without
// a check of their own.
SkinManager* Manager() {
    SkinManager* m = SkinManager::instance();
    return m != nullptr && !m->skinProperties.empty() ? m : nullptr;
}

// The members of a price document, or nothing when it is not an object whose members are
// all whole numbers in the remote price range (-1, free, up).
std::optional<std::map<std::string, int>> ReadPrices(const std::string& document) {
    // With exceptions switched off, malformed text parses to a discarded value, which is not an
    // object and so fails the next test.
    const nlohmann::json doc = nlohmann::json::parse(document, nullptr, false);
    if (!doc.is_object())
        return std::nullopt;
    std::map<std::string, int> prices;
    for (const auto& [id, value] : doc.items()) {
        // One bad member refuses the whole document: {"A": 50, "B": "x"} gives no price for A
        // either. 5.0 is refused too, being a float.
        if (!value.is_number_integer())
            return std::nullopt;
        // The range is tested before narrowing to int; cast first, 4294967301 would turn into 5
        // and could pass.
        const auto v = value.get<long long>();
        if (v < RemoteValueTable::SKIN_PRICE_MIN || v > RemoteValueTable::SKIN_PRICE_MAX)
            return std::nullopt;
        prices[id] = static_cast<int>(v);
    }
    return prices;
}

const BlockColor& Entry(const SkinProperty& skin, int index) {
    const int count = static_cast<int>(skin.blockColors.size());
    if (count == 0) {
        engine::Log::Warning("Skin " + skin.ID + " has no block colours");
        // Static because the function returns a reference, which must outlive the call.
        static const BlockColor none{engine::Color::White(), ColorOfTextOfBlock::Black};
        return none;
    }
    // The second modulo keeps the result in range for a negative index as well. With 13 colours,
    // 14 gives 1 and -1 gives 12.
    const int i = ((index % count) + count) % count;
    return skin.blockColors[static_cast<size_t>(i)];
}
}  // namespace

void SkinManager::Awake() {
    currentSkin = GameData::GetCurrentSkin();
}

void SkinManager::Start() {
    // Here rather than in Awake: the pool the cards and rows come from is awake by now.
    if (onStartScreens)
        onStartScreens();
}

const SkinProperty& SkinManager::BuiltInSkin() {
    // Built once, on the first call. Fields not set here keep the SkinProperty defaults, so
    // skinSprites stays empty and IsSpriteSkin() is false for this skin.
    static const SkinProperty skin = [] {
        SkinProperty s;
        s.ID = "Default";
        for (const char* hex :
             {"#8E9AAF", "#FCE94A", "#FA7B20", "#F03E3E", "#B5174F", "#D054E0", "#5B3FD9",
              "#1C7ED6", "#15AABF", "#37B24D", "#E0A200", "#E0B8FF", "#74C0FC"}) {
            s.blockColors.push_back({engine::Color::FromHex(hex), ColorOfTextOfBlock::White});
        }
        s.infBlock.bgColor = engine::Color::White();
        return s;
    }();
    return skin;
}

const SkinProperty& SkinManager::CurrentSkinProperty() {
    SkinManager* m = Manager();
    if (m == nullptr)
        return BuiltInSkin();
    const SkinProperty* s = Find(m->skinProperties, m->currentSkin);
    return s != nullptr ? *s : m->skinProperties.front();
}

std::string SkinManager::CurrentSkinID() {
    // Asks instance() rather than Manager(), so the chosen ID is reported even while the skin list
    // is empty. It may name a skin that is not in the list.
    SkinManager* m = instance();
    return m != nullptr ? m->currentSkin : "Default";
}

int SkinManager::CurrentSkinIndex() {
    SkinManager* m = Manager();
    if (m == nullptr)
        return 0;
    for (size_t i = 0; i < m->skinProperties.size(); ++i) {
        if (m->skinProperties[i].ID == m->currentSkin)
            return static_cast<int>(i);
    }
    // An unknown ID gives 0, matching the front() fallback in CurrentSkinProperty().
    return 0;
}

const SkinProperty* SkinManager::GetSkinByID(const std::string& skinID) {
    SkinManager* m = Manager();
    return m != nullptr ? Find(m->skinProperties, skinID) : nullptr;
}

engine::Color SkinManager::GetBlockColor(int index) {
    const SkinProperty& skin = CurrentSkinProperty();
    // -1 is the index of the infBlock, not an error; lower values get the same colour but are
    // logged.
    if (index == -1)
        return skin.infBlock.bgColor;
    if (index < 0) {
        engine::Log::Warning("Block colour asked for index " + std::to_string(index));
        return skin.infBlock.bgColor;
    }
    return Entry(skin, index).bgColor;
}

engine::Color SkinManager::GetTextBlockColor(int index) {
    const SkinProperty& skin = CurrentSkinProperty();
    if (index < 0)
        return skin.white;
    return Entry(skin, index).textColor == ColorOfTextOfBlock::White ? skin.white : skin.black;
}

const InfBlock& SkinManager::GetInfBlock() {
    return CurrentSkinProperty().infBlock;
}

bool SkinManager::IsSpriteSkin() {
    return !CurrentSkinProperty().skinSprites.empty();
}

const std::string& SkinManager::GetSpriteSkinByIndex(int index) {
    static const std::string none;
    const auto& sprites = CurrentSkinProperty().skinSprites;
    if (sprites.empty())
        return none;
    // Out of range falls back to the first sprite, unlike block colours, which wrap round.
    if (index < 0 || index >= static_cast<int>(sprites.size()))
        return sprites.front();
    return sprites[static_cast<size_t>(index)];
}

void SkinManager::UpdatePrice() {
    if (SkinManager* m = instance())
        m->ApplyPrice(FirebaseRemoteConfigMgr::skinPrice());
}

void SkinManager::ApplyPrice(const std::string& document) {
    std::optional<std::map<std::string, int>> prices;
    if (!document.empty()) {
        prices = ReadPrices(document);
        if (!prices)
            engine::Log::Warning("SkinPrice is not an object of whole prices; every skin costs " +
                                 std::to_string(DEFAULT_PRICE));
    }
    for (SkinProperty& skin : skinProperties) {
        if (!prices) {
            skin.dimondToUnlock = DEFAULT_PRICE;
            continue;
        }
        const auto it = prices->find(skin.ID);
        // "{}" differs from empty text: it parses to an empty map, so every skin costs 0 instead
        // of DEFAULT_PRICE.
        skin.dimondToUnlock = it != prices->end() ? it->second : 0;
    }
}

int SkinManager::IsSomethingNew() {
    SkinManager* m = Manager();
    if (m == nullptr)
        return 0;
    int n = 0;
    for (const SkinProperty& skin : m->skinProperties) {
        if (GameData::IsNewUnlock(skin.ID))
            ++n;
    }
    return n;
}

int SkinManager::GetIndexToSnap() {
    SkinManager* m = Manager();
    if (m == nullptr)
        return 0;
    for (size_t i = 0; i < m->skinProperties.size(); ++i) {
        if (GameData::IsNewUnlock(m->skinProperties[i].ID))
            return static_cast<int>(i);
    }
    return CurrentSkinIndex();
}

void SkinManager::UpdateCurrentSkin(const std::string& value) {
    // The new ID is in place and stored before the callback runs, so whatever redraws from it
    // already reads the new skin. The ID is not checked against the list.
    currentSkin = value;
    GameData::SetCurrentSkin(value);
    if (onThemeChanged)
        onThemeChanged();
}

}  // namespace blendrix
