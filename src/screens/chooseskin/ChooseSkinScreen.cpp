/*
 * Builds the widget tree of the skin list and hands back the screen object with its pointers
 * filled in. No card is made here: the card and effect builders are wrapped as prefabs, and
 * StateChooseSkin::InitSkinUI later spawns the cards from the pool. Each builder wires its widgets
 * into the component it adds, so SkinUIElement and UnlockEffect work through plain pointers
 * instead of searching the tree. Skin names, colours, prices and button states are placeholders
 * until SkinUIElement's OnSpawn and UpdateState fill them in.
 */
#include "screens/chooseskin/ChooseSkinScreen.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "presentation/SkinManager.h"
#include "screens/chooseskin/SkinUIElement.h"
#include "screens/chooseskin/StateChooseSkin.h"
#include "screens/chooseskin/UnlockEffect.h"
#include "services/ButtonTapSound.h"
#include "ui/ScreenKit.h"

namespace blendrix {

namespace {
using engine::Color;
using engine::ShapeKind;
using engine::Vec2;

constexpr int SORTING_ORDER = 21;  // over the pause screen, under the diamond shop
constexpr float BACKDROP_ALPHA = 0.95f;
// The title's box is centred 320 below the top and is 120 tall, so it ends at 380, 10 above the
// list.
constexpr float LIST_TOP = 390;  // below the bar and the title, from the frame's top
constexpr float LIST_BOTTOM = 40;
constexpr int SWATCHES = 7;  // half of 13 block colours, rounded up
constexpr Vec2 SWATCH_SIZE{64, 46};
// Swatches 64 wide leave gaps of 12. The seventh is centred at 60 + 32 + 76 * 6 = 548 and ends at
// 580, clear of the pills, whose left edge is at 460 + 300 - 125 = 635.
constexpr float SWATCH_STEP = 76;
constexpr Vec2 PILL_SIZE{250, 110};
constexpr float PILL_X = 300;  // from the card's centre
const Color BADGE_RED = Color::FromHex("#FF4D5E");
const Color DIAMOND_BLUE = Color::FromHex("#5CD6FF");
const Color USE_GREEN = Color::FromHex("#2B8A3E");  // white reads on it
const Color BUY_FILL = Color::FromHex("#1C7ED6");

// Builds one card that belongs to no skin yet: skinProperty stays null, and the card's handlers
// return early until InitSkinUI sets it.
engine::GameObject* BuildCard(engine::Scene& scene) {
    engine::GameObject* root = engine::CreateUIObject(scene, "SkinCard", nullptr);
    auto* rect = root->GetComponent<engine::RectTransform>();
    rect->sizeDelta = SkinUIElement::CARD_SIZE;
    auto* card = root->AddComponent<SkinUIElement>();
    engine::Transform* t = &root->transform();

    // A faint outline so a card in the list's own colours still reads as a card.
    engine::UIImage* outline = engine::CreateImage(
        scene, "Outline", t, Color::White().WithAlpha(0.16f), ShapeKind::RoundedRect);
    // Four units wider than the card on each side, with a corner radius larger by the same 4, so
    // the rim keeps an even width round the corners. It is made first so that the card lies over
    // it.
    kit::Place(outline, {{0.5f, 0.5f}, {0, 0}, SkinUIElement::CARD_SIZE + Vec2{8, 8}});
    outline->cornerRadius = 44;
    outline->raycastTarget = false;

    // The card itself is the large use button.
    engine::Button* large =
        engine::CreateButton(scene, "Card", t, Color::White(), ShapeKind::RoundedRect);
    kit::Stretch(large);
    large->targetGraphic()->cornerRadius = 40;
    large->onClick.AddListener([card] { card->OnUseClicked(); });
    card->btnUseLarge = large;
    card->imgBg = large->targetGraphic();
    engine::Transform* face = &large->transform();

    // Centred at 340 and 560 wide, the label runs from 60, level with the first swatch, to 620,
    // just short of the pills.
    card->txtNameOfSkin = kit::Label(scene, face, "Name", "", 60, Color::White(),
                                     {{0, 1}, {60 + 280, -62}, {560, 80}});
    card->txtNameOfSkin->alignment = engine::TextAlign::Left;
    for (int j = 0; j < SWATCHES; ++j) {
        engine::UIImage* swatch =
            engine::CreateImage(scene, "Swatch", face, Color::White(), ShapeKind::RoundedRect);
        kit::Place(swatch, {{0, 0},
                            {60 + SWATCH_SIZE.x / 2 + SWATCH_STEP * static_cast<float>(j), 58},
                            SWATCH_SIZE});
        swatch->cornerRadius = 12;
        // Swatches lie on the large button; as raycast targets they would take the taps meant for
        // it.
        swatch->raycastTarget = false;
        card->blocksColor.push_back(swatch);
    }

    // Shares its handler with the large button, so a tap on the pill and a tap elsewhere on the
    // card act alike.
    engine::Button* use =
        kit::TextButton(scene, face, "OnUseClicked", "USE", USE_GREEN, Color::White(),
                        {{0.5f, 0.5f}, {PILL_X, 0}, PILL_SIZE}, [card] { card->OnUseClicked(); });
    card->btnUse = use;
    // The label is looked up under the new button so that UpdateState can switch it between USE
    // and USED.
    card->txtUse = use->gameObject().GetComponentInChildren<engine::UILabel>(true);

    // Buy takes exactly the place of the use pill and is made after it, so it lies on top while
    // shown. That is why UpdateState switches only the buy button on and off and leaves the use
    // pill active beneath.
    engine::Button* buy =
        engine::CreateButton(scene, "OnBuyClicked", face, BUY_FILL, ShapeKind::RoundedRect);
    kit::Place(buy, {{0.5f, 0.5f}, {PILL_X, 0}, PILL_SIZE});
    buy->targetGraphic()->cornerRadius = PILL_SIZE.y / 2;
    buy->onClick.AddListener([card] { card->OnBuyClicked(); });
    card->btnBuy = buy;
    kit::IconImage(scene, &buy->transform(), "Gem", Icon::Diamond, DIAMOND_BLUE,
                   {{0.5f, 0.5f}, {-70, 2}, {56, 56}});
    card->txtSkinPrice = kit::Label(scene, &buy->transform(), "Price", "0", 50, Color::White(),
                                    {{0.5f, 0.5f}, {30, 2}, {150, 70}});

    // Hangs from the card's top right corner and is a child of the root, made after the card's
    // face, so it sits over it.
    card->notiImage = engine::CreateImage(scene, "NewBadge", t, BADGE_RED, ShapeKind::RoundedRect);
    kit::Place(card->notiImage, {{1, 1}, {-90, -30}, {100, 44}});
    card->notiImage->cornerRadius = 22;
    card->notiImage->raycastTarget = false;
    kit::Label(scene, &card->notiImage->transform(), "NewText", "NEW", 32, Color::White(),
               {{0.5f, 0.5f}, {0, 0}, {100, 46}});
    // Hidden until UpdateState finds the skin marked as newly unlocked.
    card->notiImage->gameObject().SetActive(false);
    // Cards are made after the scene's buttons got their tap sound.
    for (engine::Button* b : {large, use, buy})
        ButtonTapSound::Of(*b);
    return root;
}

engine::GameObject* BuildUnlockEffect(engine::Scene& scene) {
    engine::GameObject* root = engine::CreateUIObject(scene, "UnlockEffect", nullptr);
    // Built asleep: the pool wakes it, and waking it is what plays it.
    root->SetActive(false);
    // The root has the card's size, so the stretched flash covers exactly the card the effect is
    // later parented to.
    root->GetComponent<engine::RectTransform>()->sizeDelta = SkinUIElement::CARD_SIZE;
    auto* effect = root->AddComponent<UnlockEffect>();
    engine::Transform* t = &root->transform();
    effect->flash = engine::CreateImage(scene, "Flash", t, Color::White(), ShapeKind::RoundedRect);
    kit::Stretch(effect->flash);
    effect->flash->cornerRadius = 40;
    effect->flash->raycastTarget = false;
    effect->ring =
        engine::CreateImage(scene, "Ring", t, Color::FromHex("#FFE066"), ShapeKind::Ring);
    kit::Place(effect->ring, {{0.5f, 0.5f}, {0, 0}, {200, 200}});
    effect->ring->thickness = 10;
    effect->ring->raycastTarget = false;
    const Color sparkColors[] = {Color::FromHex("#FFE066"), DIAMOND_BLUE, Color::White()};
    // All twelve sparks start stacked at the centre; i % 3 deals the colours in turn, four of
    // each.
    for (int i = 0; i < 12; ++i) {
        engine::UIImage* spark =
            engine::CreateImage(scene, "Spark", t, sparkColors[i % 3], ShapeKind::Circle);
        kit::Place(spark, {{0.5f, 0.5f}, {0, 0}, {36, 36}});
        spark->raycastTarget = false;
        effect->sparks.push_back(spark);
    }
    return root;
}
}  // namespace

StateChooseSkin* BuildChooseSkinScreen(engine::Scene& scene) {
    StateChooseSkin* state =
        kit::CreateScreen<StateChooseSkin>(scene, ScreenName::CHOOSE_SKIN, SORTING_ORDER);
    StateChooseSkin& s = *state;
    engine::Transform* root = &state->transform();
    // These are the colours at build time. UpdateTheme repaints the backdrop and the title later,
    // while the cards keep the colours of their own skins.
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();

    s.imgTransparentBg = kit::Backdrop(scene, root, skin.bgColor.WithAlpha(BACKDROP_ALPHA));
    s.txtTitle = kit::Label(scene, root, "Title", "SKINS", 88, skin.gBScoreText,
                            {{0.5f, 1}, {0, -320}, {800, 120}});

    engine::ScrollView* scroll = engine::CreateScrollView(scene, "SkinList", root);
    auto* scrollRect = scroll->GetComponent<engine::RectTransform>();
    scrollRect->Stretch();
    scrollRect->SetOffsets({0, LIST_BOTTOM}, {0, -LIST_TOP});
    s.scrollRect = scroll;
    s.contentPanel = scroll->content;
    s.skinUIParent = &scroll->content->transform();

    // The screen owns both prefabs through templates, and the raw pointers only refer to them.
    // They stay valid when the second push_back makes the vector grow, because that moves the
    // unique_ptrs and not the prefabs.
    s.templates.push_back(std::make_unique<engine::Prefab>("SkinUIElement", BuildCard));
    s.skinUIElementPrefab = s.templates.back().get();
    s.templates.push_back(std::make_unique<engine::Prefab>("UnlockEffect", BuildUnlockEffect));
    s.unLockEffect = s.templates.back().get();
    return state;
}

}  // namespace blendrix
