#pragma once

#include <functional>

#include <string>
#include <vector>

#include "framework/MonoSingleton.h"
#include "presentation/SkinProperty.h"

namespace blendrix {

// Knows the skins and the one in use, and answers the colour questions of the
// blocks and screens. The queries are static so views built without a manager
// (tests, previews) still get the built-in look.
class SkinManager : public MonoSingleton<SkinManager> {
public:
    static constexpr int DEFAULT_PRICE = 1000;
    static constexpr int FREE = -1;  // a price that needs no purchase

    std::vector<SkinProperty> skinProperties;  // display order; the first is the fallback
    std::string currentSkin = "Default";
    // Set by the scene builder: carries a skin change to everything that draws with it.
    std::function<void()> onThemeChanged;
    // Set by the scene builder: builds the lists the manager makes when it starts, the
    // skin cards and then the records screen's rows.
    std::function<void()> onStartScreens;

    void Awake() override;
    void Start() override;

    static const SkinProperty& CurrentSkinProperty();
    static std::string CurrentSkinID();
    static int CurrentSkinIndex();
    static const SkinProperty* GetSkinByID(const std::string& skinID);
    static engine::Color GetBlockColor(int index);
    static engine::Color GetTextBlockColor(int index);
    static const InfBlock& GetInfBlock();
    static bool IsSpriteSkin();
    static const std::string& GetSpriteSkinByIndex(int index);
    void UpdateCurrentSkin(const std::string& value);
    // Applies the remote "SkinPrice" document to every skin.
    static void UpdatePrice();
    // Prices from a document: empty text puts every skin at DEFAULT_PRICE; a named skin
    // takes its member, an unnamed one 0, and -1 makes it free. A document that is not an
    // object of whole numbers (-1 or more) is logged and read as empty text.
    void ApplyPrice(const std::string& document);
    // Skins bought but not yet put on (the bar's badge count).
    static int IsSomethingNew();
    // The first new skin in list order, else the current skin: where the list scrolls to.
    static int GetIndexToSnap();

    // The skin used when no manager or no skin data is present.
    static const SkinProperty& BuiltInSkin();
};

}  // namespace blendrix
