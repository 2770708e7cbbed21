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
    std::vector<SkinProperty> skinProperties;  // display order; the first is the fallback
    std::string currentSkin = "Default";
    // Set by the scene builder: carries a skin change to everything that draws with it.
    std::function<void()> onThemeChanged;
    // Set by the scene builder: builds the screens' lists the manager makes when it starts
    // (the records screen's rows).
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
    // Applies the remote skin prices; skins cannot be bought yet.
    static void UpdatePrice() {}

    // The skin used when no manager or no skin data is present.
    static const SkinProperty& BuiltInSkin();
};

}  // namespace blendrix
