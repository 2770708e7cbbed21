/*
 * Builds the two booster buttons, the overlay shown with them and the tools that fly over the
 * board. BuildBoosters creates the canvases, has BuildButton lay out each button, then adds the
 * overlay and the two tools, and stores the pieces in BoosterAnimHelper and the button components.
 * The helper's object is inactive while this goes on and is switched on as the last step. Buttons
 * and texts are placed in reference pixels, the tools in world units, with PX turning one into the
 * other so that icon and tool share their measurements.
 */
#include "app/BoosterBuilder.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "game/GameParts.h"
#include "presentation/BoosterAnimHelper.h"
#include "presentation/BoosterTarget.h"
#include "presentation/ButtonHammer.h"
#include "presentation/ButtonSpanner.h"
#include "presentation/Icons.h"
#include "presentation/LabelDiscountAnim.h"
#include "presentation/ToolAnimation.h"
#include "services/ButtonTapSound.h"
#include "ui/ScreenKit.h"

namespace blendrix {

namespace {
using engine::Color;
using engine::ShapeKind;
using engine::SpriteKind;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

// Button centres, from the frame's centre (y up): level with the current block, left and
// right of the two preview blocks.
constexpr Vec2 HAMMER_POS{-340, -630};
constexpr Vec2 SPANNER_POS{340, -630};
constexpr float DISK = 176;
// The ring is 20 wider than the disk, so it reaches 10 px beyond the disk's edge all round.
constexpr float RING = 196;
constexpr float RING_BAND = 12;
constexpr float ICON = 110;
// Reference pixels to world units for the lifted (doubled) icon: the flying tool matches it.
constexpr float PX = 2.0f / 195.918f;
// The hammer's head and face add 1 and 2 to this, so the tools take orders 60 to 62, above the
// world cover at 0.
constexpr int ORDER_TOOL = 60;

const Color DISK_COLOUR = Color::FromHex("#2C3350");
const Color RING_TRACK = Color::White().WithAlpha(0.10f);
const Color CHARGE = Color::FromHex("#FFC94D");
const Color METAL = Color::FromHex("#E4E9F4");
const Color WOOD = Color::FromHex("#F2A65A");
const Color STEEL = Color::FromHex("#9FB4D9");
const Color BADGE_RED = Color::FromHex("#FF4D5E");
const Color COUNT_GREEN = Color::FromHex("#35C98A");
const Color PILL = Color::FromHex("#151928");
const Color DIAMOND_BLUE = Color::FromHex("#5CD6FF");
const Color COVER = Color::FromHex("#080A12");

using kit::RectOf;

// Places any element RectOf accepts and hands the same pointer back, so creating, placing and
// storing it can be one expression.
template <class T>
T* At(T* element, Vec2 pos, Vec2 size) {
    engine::RectTransform* r = RectOf(element);
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return element;
}

engine::UIImage* Image(engine::Scene& s, const char* name, Transform* parent, Color color,
                       ShapeKind shape, Vec2 pos, Vec2 size, float radius = 0) {
    engine::UIImage* img = At(engine::CreateImage(s, name, parent, color, shape), pos, size);
    img->cornerRadius = radius;
    // These pictures lie over the buttons' own hit areas; as raycast targets they could take the
    // press meant for the button.
    img->raycastTarget = false;
    return img;
}

// A canvas whose content sits in a child with a group of its own: the helper dims the
// content and cloaks the canvas.
Transform* LayeredCanvas(engine::Scene& s, const char* name, int order, engine::Canvas*& out) {
    // Set through the reference: the caller passes a field of the helper, which is filled here
    // while the content's transform is the return value.
    out = engine::CreateCanvas(s, name, order);
    out->gameObject().AddComponent<engine::CanvasGroup>()->blocksRaycasts = true;
    engine::GameObject* content = engine::CreateUIObject(s, "Content", &out->transform());
    // Stretched over the whole canvas, so positions inside it are measured as they would be on the
    // canvas itself.
    RectOf(content->AddComponent<engine::CanvasGroup>())->Stretch();
    return &content->transform();
}

// The icons on the buttons, upright, in a 110 px box.
void HammerIcon(engine::Scene& s, Transform* icon) {
    // The pieces go from back to front. The head spans -42 to 42 across and the face 30 to 42, so
    // the face colours the head's right end and must come after it.
    Image(s, "Handle", icon, WOOD, ShapeKind::RoundedRect, {0, -14}, {20, 78}, 10);
    Image(s, "Head", icon, METAL, ShapeKind::RoundedRect, {0, 30}, {84, 34}, 9);
    Image(s, "Face", icon, STEEL, ShapeKind::RoundedRect, {36, 30}, {12, 34}, 5);
}
void SpannerIcon(engine::Scene& s, Transform* icon) {
    // The two rings lie 70 px apart, at 34 and -36. SpannerTool repeats this spacing, so a change
    // here needs the same change there.
    Image(s, "Handle", icon, METAL, ShapeKind::RoundedRect, {0, 0}, {20, 70}, 10);
    engine::UIImage* top = Image(s, "Ring", icon, METAL, ShapeKind::Ring, {0, 34}, {46, 46});
    top->thickness = 13;
    engine::UIImage* bottom = Image(s, "Ring2", icon, METAL, ShapeKind::Ring, {0, -36}, {38, 38});
    bottom->thickness = 11;
}

// The world-space counterpart of Image: position, size and corner radius are given in pixels and
// scaled by PX, so the numbers can match the icon's. A length of 70 px becomes about 0.715 units.
engine::SpriteRenderer* Piece(engine::Scene& s, const char* name, Transform* parent,
                              SpriteKind kind, Vec2 posPx, Vec2 sizePx, Color color,
                              float radiusPx = 0, int order = ORDER_TOOL) {
    engine::GameObject* go = s.CreateObject(name, parent);
    go->transform().localPosition = {posPx.x * PX, posPx.y * PX, 0};
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->kind = kind;
    sprite->size = {sizePx.x * PX, sizePx.y * PX};
    sprite->cornerRadius = radiusPx * PX;
    sprite->color = color;
    sprite->sortingOrder = order;
    return sprite;
}

// The flying hammer turns about its grip, so its strike brings the head down.
ToolAnimation* HammerTool(engine::Scene& s, Transform*& part) {
    engine::GameObject* root = s.CreateObject("HammerTool");
    auto* anim = root->AddComponent<ToolAnimation>();
    engine::GameObject* swing = s.CreateObject("HammerSwing", &root->transform());
    constexpr float GRIP = -52;  // px below the picture's centre
    // The pivot drops 52 px and the pieces rise by as much: the handle goes from -14 in the icon
    // to 38, the head from 30 to 82. At rest the picture is therefore still centred on the root,
    // and turning the pivot swings it about the grip. Change GRIP and the piece positions
    // together.
    swing->transform().localPosition = {0, GRIP * PX, 0};
    Transform* t = &swing->transform();
    Piece(s, "Handle", t, SpriteKind::RoundedRect, {0, 38}, {20, 78}, WOOD, 10);
    Piece(s, "Head", t, SpriteKind::RoundedRect, {0, 82}, {84, 34}, METAL, 9, ORDER_TOOL + 1);
    Piece(s, "Face", t, SpriteKind::RoundedRect, {36, 82}, {12, 34}, STEEL, 5, ORDER_TOOL + 2);
    anim->part = t;
    // No offset is needed, as the picture's centre lies on the root.
    anim->centreOffset = {0, 0, 0};
    part = t;
    return anim;
}

// The flying spanner turns about its upper ring, which it sets on the block.
ToolAnimation* SpannerTool(engine::Scene& s, Transform*& part) {
    engine::GameObject* root = s.CreateObject("SpannerTool");
    auto* anim = root->AddComponent<ToolAnimation>();
    engine::GameObject* turn = s.CreateObject("SpannerTurn", &root->transform());
    // The ring lands on the block: 0.3 right and up of where the tool is sent.
    turn->transform().localPosition = {0.3f, 0.3f, 0};
    Transform* t = &turn->transform();
    // The icon's positions less 34 px, which puts the upper ring on the pivot: the handle goes
    // from 0 to -34, the rings from 34 and -36 to 0 and -70.
    Piece(s, "Handle", t, SpriteKind::RoundedRect, {0, -34}, {20, 70}, METAL, 10);
    auto* top = Piece(s, "Ring", t, SpriteKind::Ring, {0, 0}, {46, 46}, METAL);
    // Thickness is in world units here, so the icon's 13 px is scaled too, to about 0.133.
    top->ringThickness = 13 * PX;
    auto* bottom = Piece(s, "Ring2", t, SpriteKind::Ring, {0, -70}, {38, 38}, METAL);
    bottom->ringThickness = 11 * PX;
    anim->part = t;
    // The picture's centre: the ring sits 34 px above it.
    anim->centreOffset = {0.3f, 0.3f - 34 * PX, 0};
    // The same transform as anim->part, handed back so that the helper can hold it as well.
    part = t;
    return anim;
}

// The pieces of a button that the helper and the discount wiggle need, as opposed to those stored
// in the button component itself. The pointers refer to scene objects and own nothing.
struct ButtonParts {
    engine::Button* hit = nullptr;
    engine::RectTransform* icon = nullptr;
    engine::GameObject* glow = nullptr;
    engine::Transform* discount = nullptr;
};

// One button: its disk on the parent canvas, the rest on the booster canvas.
template <class B>
ButtonParts BuildButton(engine::Scene& s, B& button, const char* handler, Vec2 pos,
                        Transform* parentContent, Transform* content, bool hammer) {
    Image(s, "Disk", parentContent, DISK_COLOUR, ShapeKind::Circle, pos, {DISK, DISK});

    // A clear circle of the ring's full size takes the press, so the outer band can be pressed as
    // well as the disk. The object carries the handler's name, and object names are what DumpGame
    // lists under "buttons".
    engine::Button* hit =
        engine::CreateButton(s, handler, content, Color::Clear(), ShapeKind::Circle);
    At(hit, pos, {RING, RING});
    Transform* root = &hit->transform();
    ButtonParts parts;
    parts.hit = hit;

    engine::UIImage* track =
        Image(s, "RingTrack", root, RING_TRACK, ShapeKind::Ring, {}, {RING, RING});
    track->thickness = RING_BAND;
    engine::UIImage* fill = Image(s, "Charge", root, CHARGE, ShapeKind::Ring, {}, {RING, RING});
    fill->thickness = RING_BAND;
    // The charge is drawn as a part of the circle, starting empty at 0; an amount of 0.25 would
    // show a quarter of the ring over the faint track.
    fill->fillMethod = engine::FillMethod::Radial360;
    fill->fillAmount = 0;
    // The fields are set by name on the template type, so ButtonHammer and ButtonSpanner must both
    // have each field used in this function.
    button.fillImage = fill;
    // This light and the shine below start with alpha 0: they are in place, but show nothing until
    // their alpha is raised.
    button.completeLight =
        Image(s, "CompleteLight", root, CHARGE.WithAlpha(0), ShapeKind::Circle, {}, {DISK, DISK});
    button.shiny =
        Image(s, "Shine", root, Color::White().WithAlpha(0), ShapeKind::Circle, {}, {DISK, DISK});

    engine::UIImage* glow = Image(s, hammer ? "LightHammer" : "LightSpanner", root,
                                  CHARGE.WithAlpha(0.28f), ShapeKind::Circle, {}, {150, 150});
    // Unlike the two lights above, the glow already has its visible alpha and is hidden by
    // switching its object off.
    glow->gameObject().SetActive(false);
    parts.glow = &glow->gameObject();

    engine::GameObject* icon =
        engine::CreateUIObject(s, hammer ? "RectHammer" : "RectSpanner", root);
    // The group on the icon's root lets all its pieces fade as one, and gives At an element to
    // place.
    At(icon->AddComponent<engine::CanvasGroup>(), {}, {ICON, ICON});
    if (hammer)
        HammerIcon(s, &icon->transform());
    else
        SpannerIcon(s, &icon->transform());
    parts.icon = RectOf(icon->GetComponent<engine::CanvasGroup>());

    // The price pill under the button, with a diamond.
    engine::UIImage* pill =
        Image(s, "Price", root, PILL, ShapeKind::RoundedRect, {0, -118}, {150, 56}, 28);
    engine::UILabel* gem =
        At(engine::CreateLabel(s, "Gem", &pill->transform(), "\u25C6", 34, DIAMOND_BLUE), {-44, 0},
           {40, 50});
    gem->bold = false;
    button.txtPrice =
        At(engine::CreateLabel(s, "TxtPrice", &pill->transform(), "50", 36), {16, 0}, {90, 50});
    // The pill is the parent of both the gem and the number, so switching it off hides the whole
    // price.
    button.priceParent = &pill->gameObject();

    engine::UIImage* count =
        Image(s, "Count", root, COUNT_GREEN, ShapeKind::Circle, {66, 66}, {62, 62});
    button.txtQuanlity =
        At(engine::CreateLabel(s, "TxtQuanlity", &count->transform(), "0", 34), {}, {60, 50});
    // Here too the disc is the parent, so the number disappears with it.
    button.quanlityParent = &count->gameObject();

    // Pill and text on one object, so the wiggle turns both.
    engine::UIImage* badge =
        Image(s, "Discount", root, BADGE_RED, ShapeKind::RoundedRect, {-70, 74}, {108, 46}, 23);
    // Inside the pill's round ends; a long discount shrinks rather than spills.
    engine::UILabel* badgeText =
        At(engine::CreateLabel(s, "TxtDiscount", &badge->transform(), "", 28), {}, {90, 44});
    // The label is 90 wide in a pill of 108, which leaves 9 px at each end. The text starts at
    // size 28 and may shrink to half of that.
    badgeText->autoShrink = true;
    badgeText->minFontSize = 14;
    button.txtDiscount = badgeText;
    button.discountParent = &badge->gameObject();
    // Starts hidden, with an empty text.
    badge->gameObject().SetActive(false);
    parts.discount = &badge->transform();

    return parts;
}
}  // namespace

// The helper and both buttons keep the address of target, so it must outlive them. bar may be
// null: the helper then gets a null canvas, and its group is not set here.
void BuildBoosters(engine::Scene& s, BoosterTarget& target, GameParts& parts, engine::Canvas* bar) {
    engine::GameObject* helperObject = s.CreateObject("BoosterAnimHelper");
    helperObject->SetActive(false);  // wired before its Awake
    auto* helper = helperObject->AddComponent<BoosterAnimHelper>();
    helper->gamebarCavas = bar;
    if (bar != nullptr) {
        helper->gamebarGroup = bar->GetComponent<engine::CanvasGroup>();
        // The helper needs a group on the bar's canvas, so one is added where the canvas has none.
        if (helper->gamebarGroup == nullptr)
            helper->gamebarGroup = bar->gameObject().AddComponent<engine::CanvasGroup>();
    }
    helper->target = &target;
    parts.boosterAnimHelper = helper;

    // The canvas orders stack the parts: the overlay at 12, the disks at 13, the rings, icons and
    // badges at 15. The buttons thus lie above the overlay, and a disk below all the rest of its
    // button.
    Transform* hammerParent =
        LayeredCanvas(s, "BoosterRemoveParent", 13, helper->boosterRemoveParentCanVas);
    Transform* spannerParent =
        LayeredCanvas(s, "BoosterSwapParent", 13, helper->boosterSwapParentCanVas);
    Transform* hammerContent = LayeredCanvas(s, "BoosterRemove", 15, helper->boosterRemoveCanVas);
    Transform* spannerContent = LayeredCanvas(s, "BoosterSwap", 15, helper->boosterSwapCanVas);

    engine::GameObject* hammerObject = s.CreateObject("ButtonHammer", hammerContent);
    auto* hammer = hammerObject->AddComponent<ButtonHammer>();
    engine::GameObject* spannerObject = s.CreateObject("ButtonSpanner", spannerContent);
    auto* spanner = spannerObject->AddComponent<ButtonSpanner>();
    hammer->target = spanner->target = &target;
    parts.buttonHammer = hammer;
    parts.buttonSpanner = spanner;

    const ButtonParts h =
        BuildButton(s, *hammer, "OnHammerClicked", HAMMER_POS, hammerParent, hammerContent, true);
    const ButtonParts p = BuildButton(s, *spanner, "OnSpannerClicked", SPANNER_POS, spannerParent,
                                      spannerContent, false);
    // The listener holds a plain pointer to the component, which sits under the same content
    // object as the button that calls it.
    h.hit->onClick.AddListener([hammer] { hammer->OnHammerClicked(); });
    p.hit->onClick.AddListener([spanner] { spanner->OnSpannerClicked(); });
    // A booster's tap answers with its own sound and tick: chosen, or too dear.
    for (engine::Button* b : {h.hit, p.hit}) {
        ButtonTapSound* tap = ButtonTapSound::Of(*b);
        tap->playSoundByDefault = false;
        tap->vibrateByDefault = false;
    }
    helper->rectHammer = h.icon;
    helper->rectSpanner = p.icon;
    helper->lightHammerParent = h.glow;
    helper->lightSpannerParent = p.glow;
    // On the helper's object, which is still inactive, so both labels are set before this
    // component wakes.
    auto* wiggle = helperObject->AddComponent<LabelDiscountAnim>();
    wiggle->label01 = h.discount;
    wiggle->label02 = p.discount;

    // The overlay: the texts, the close button and the glow.
    engine::Canvas* cover = engine::CreateCanvas(s, "BoosterCover", 12);
    helper->fullCoverCanVas = cover;
    Transform* c = &cover->transform();
    helper->imgLight = Image(s, "Light", c, CHARGE.WithAlpha(0), ShapeKind::Circle, {}, {300, 300});
    helper->txtBoosterName =
        At(engine::CreateLabel(s, "TxtBoosterName", c, "", 64), {0, -810}, {900, 80});
    // The name's box spans -850 to -770 and the instruction's -910 to -850, so the two lines meet
    // without overlapping.
    helper->txtInstruction =
        At(engine::CreateLabel(s, "TxtInstruction", c, "", 40, Color::FromHex("#C9D1E6")),
           {0, -880}, {960, 60});
    // The disk colour is kept and just the alpha is 0, so raising the alpha is enough to bring the
    // button in.
    engine::Button* close = engine::CreateButton(s, "OnCloseBoosterClicked", c,
                                                 DISK_COLOUR.WithAlpha(0), ShapeKind::Circle);
    // The button's edges reach 487 across and 907 up, which leaves 53 px to the side and to the
    // top of the 1080 x 1920 frame.
    At(close, {425, 845}, {124, 124});
    close->onClick.AddListener([helper] { helper->OnCloseBoosterClicked(); });
    helper->imgButtonClose = close->targetGraphic();
    IconView::Create(s, &close->transform(), "CloseIcon", Icon::Close, Color::White(), 64);
    // Switched off after its content is built; the helper keeps the pointers it needs to the
    // texts, the light and the close button.
    cover->gameObject().SetActive(false);

    engine::GameObject* world = s.CreateObject("BoosterWorldCover");
    auto* dim = world->AddComponent<engine::SpriteRenderer>();
    dim->size = {8, 12};
    dim->color = COVER.WithAlpha(0);
    dim->sortingOrder = 0;  // under the board's blocks, over the lanes and preview blocks
    // Hidden twice over, by alpha 0 and by the inactive object: both must change before the board
    // is dimmed.
    world->SetActive(false);
    helper->worldCover = dim;

    // Each tool is a root object in world space, outside the canvases. The second argument is the
    // helper's own field, filled by the call with the part that turns.
    helper->hammerAnimation = HammerTool(s, helper->hammerAnimationChildren);
    helper->spannerAnimation = SpannerTool(s, helper->spannerAnimationChildren);
    helper->boosterHammerDisplayName = "HAMMER";
    helper->hammerInstruction = "Tap a block to smash it";
    helper->boosterSwapDisplayName = "SPANNER";
    helper->swapInstruction = "Tap two blocks to swap them";

    // Must stay last: a field set after this would come too late for the Awake it sets off.
    helperObject->SetActive(true);
}

}  // namespace blendrix
