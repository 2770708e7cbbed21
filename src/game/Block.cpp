/*
 * Draws one block and plays its reactions, from leaving the pool to going back. OnEnable wipes
 * what the last use left behind; SetNumber then turns the tile on and gives it colour, label and
 * num, and merges, skin changes and boosters work on the same parts. Tweens are filed under the
 * object they change, the Graphic for colours and the Transform for movement and scale, so one
 * effect can kill or complete another by that key. While canDrag is set, Update lets the block
 * follow the touch; OnStartShoot clears the flag.
 */
#include "game/Block.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/graphics/WorldText.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "framework/SoundName.h"
#include "game/Constant.h"
#include "game/GPoolManager.h"
#include "game/GameManager.h"
#include "game/ScreenHost.h"
#include "presentation/BoosterAnimHelper.h"
#include "presentation/FlashEffect.h"
#include "presentation/GemEffectManager.h"
#include "presentation/SkinManager.h"
#include "services/AudioSystem.h"
#include "services/GameEventLog.h"

namespace blendrix {

namespace {
using engine::Color;
using engine::Graphic;
using engine::Vec3;

constexpr float COLOR_TIME = 0.3f;
constexpr float SELECT_TIME = 0.15f;
constexpr float DRAG_LIFT = 1.0f;
constexpr float DRAG_LIFT_TIME = 0.15f;
constexpr Color RAINBOW_GLOW{1, 0.918f, 0.65f, 1};
// On a numbered block the gem is small and sits in the tile's top-right corner; a
// diamond-only block shows it whole in the middle of the cell.
constexpr float GEM_ON_TILE_SCALE = 0.55f;
constexpr float GEM_INSET_X = 0.14f;
constexpr float GEM_INSET_Y = 0.12f;

// Keys for the tween manager: fades and colour tweens target the Graphic.
const void* Key(const Graphic* g) {
    return g;
}

void SetAlpha(Graphic* g, float alpha) {
    if (g != nullptr)
        g->color.a = alpha;
}

void SetActive(engine::Component* c, bool active) {
    if (c != nullptr)
        c->gameObject().SetActive(active);
}

// Counts as 0 while there is no manager, so labels then show the plain value.
int RainbowCount() {
    const GameManager* gm = GameManager::instance();
    return gm != nullptr ? gm->RainbowCount() : 0;
}

// The selection frame stands out against the board: dark on a light skin, light on a dark one.
Color FrameColour() {
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    const Color bg = skin.bgColor;
    // Green weighs most, as the eye sees it brightest: a background of (0.2, 0.2, 0.8) gives about
    // 0.24 and so the light frame, pure white gives 1 and the dark one.
    const float luma = 0.2126f * bg.r + 0.7152f * bg.g + 0.0722f * bg.b;
    return luma > 0.5f ? skin.black : skin.white;
}

bool IsPureWhite(Color c) {
    return c.r >= 0.9999f && c.g >= 0.9999f && c.b >= 0.9999f;
}
}  // namespace

std::string Block::LabelFor(int value) {
    // Widened before adding, so a large value cannot overflow int. With 2 rainbow blocks made,
    // value 5 reads "7".
    return std::to_string(static_cast<long long>(value) + RainbowCount());
}

float Block::LabelScale(const std::string& text) {
    // Goes by characters: "64" stays full size, "128" takes 0.8, and four or more characters share
    // 0.64.
    if (text.size() <= 2)
        return 1.0f;
    return text.size() == 3 ? 0.8f : 0.64f;
}

Color Block::MergeColor(long long index) {
    if (index < 0) {
        engine::Log::Warning("Merge colour asked for index " + std::to_string(index));
        return SkinManager::GetInfBlock().bgColor;
    }
    // MAX_INDEX itself still has a colour of its own: 308 is looked up, 309 and above fall to the
    // rainbow's. The range check also makes the cast to int lossless.
    if (index < Constant::MAX_INDEX + 1)
        return SkinManager::GetBlockColor(static_cast<int>(index));
    return SkinManager::GetInfBlock().bgColor;
}

std::vector<Color> Block::RainbowStops() {
    const auto& stops = SkinManager::CurrentSkinProperty().rainbowStops;
    if (!stops.empty())
        return stops;
    return {Color::FromHex("#FF6B6B"), Color::FromHex("#FFD43B"), Color::FromHex("#51CF66"),
            Color::FromHex("#339AF0"), Color::FromHex("#CC5DE8")};
}

// --- pool life ---

void Block::OnEnable() {
    // Kills and completions go through the object's own scene: blocks may be
    // enabled or disabled while no scene is the active one (building, teardown).
    engine::TweenManager& tweens = gameObject().scene().tweens();
    // The fade is killed before the alpha is reset; a fade left over from the last use would
    // otherwise bring the frame back on the reused block.
    if (blockSelection != nullptr) {
        tweens.KillTweensOf(Key(blockSelection));
        SetActive(blockSelection, false);
        SetAlpha(blockSelection, 0);
    }
    UpdateSortingOrder(1);
    transform().localScale = Vec3::One();
    transform().localRotation = 0;
    if (trail != nullptr) {
        trail->Clear();
        trail->SetEnabled(false);
    }
    // Completed, not killed: the label's shake ends on the scale it started from, so killing it
    // halfway would leave the text distorted for the next use.
    if (numberText != nullptr) {
        tweens.CompleteTweensOf(Key(numberText));
        tweens.CompleteTweensOf(&numberText->transform());
    }
    canDrag = false;
    beingDragged = false;  // a reused block must not pick up an old drag
    isCoin = false;
    SetActive(flashEffect, false);
    if (diamondParent != nullptr)
        diamondParent->SetActive(false);
    // The tile stays off until SetNumber turns it on, and its local position is cleared because a
    // drag may have left the picture lifted.
    if (renderer != nullptr) {
        tweens.KillTweensOf(&renderer->transform());
        renderer->transform().localPosition = {};
        SetActive(renderer, false);
    }
    if (diamondStaEffect != nullptr) {
        tweens.KillTweensOf(diamondStaEffect);
        diamondStaEffect->localScale = {0, 0, 0};
    }
    isHasCoin = false;
}

void Block::OnDisable() {
    // Covers the block's own movement and scale; tweens on the label, tile, frame and sparkle are
    // dealt with by the next OnEnable.
    gameObject().scene().tweens().KillTweensOf(&transform());
}

// --- drawing a value ---

void Block::SetLabelText(const std::string& text) {
    if (numberText == nullptr)
        return;
    // The full size is read before the first shrink. Scaling the current size instead would add
    // up: 40 becomes 32 for a three-digit label, then 25.6 for the next one.
    if (labelFontSize <= 0)
        labelFontSize = numberText->fontSize;
    numberText->text = text;
    numberText->fontSize = labelFontSize * LabelScale(text);
}

void Block::SetNumber(int value) {
    SetActive(renderer, true);
    PreSetNumber(value, false);
    // Comes after PreSetNumber, which writes the whole label colour including its alpha. A rainbow
    // tile shows its picture instead of the number, so its label is made transparent.
    SetAlpha(numberText, value == Constant::RAINBOW_BLOCK ? 0.0f : 1.0f);
    num = value;
}

// Repaints the block for a value without touching num, which the callers store themselves. The
// rainbow value returns early, since it has its own picture and takes its tile colour from the
// skin's block past the last index.
void Block::PreSetNumber(int value, bool doAnim) {
    // A colour set now must not be overwritten by an older tween still running.
    if (renderer != nullptr)
        engine::KillTweensOf(Key(renderer));
    if (value == Constant::RAINBOW_BLOCK) {
        const Color bg = SkinManager::GetInfBlock().bgColor;
        SetAlpha(fntRenderer, 0);
        SetLabelText(std::to_string(value));
        if (rainbow != nullptr) {
            rainbow->gradientStops = RainbowStops();
            SetActive(rainbow, true);
            engine::KillTweensOf(Key(rainbow));
        }
        if (doAnim) {
            if (renderer != nullptr)
                engine::DOColor(*renderer, bg, COLOR_TIME).SetUpdate(true);
            if (rainbow != nullptr) {
                // Starts from transparent so the picture fades in over the same COLOR_TIME as the
                // tile's colour change.
                rainbow->color.a = 0;
                engine::DOFade(*rainbow, 1, COLOR_TIME).SetUpdate(true);
            }
        } else {
            if (renderer != nullptr)
                renderer->color = bg;
            SetAlpha(rainbow, 1);
        }
        return;
    }
    SetActive(rainbow, false);
    if (fntRenderer != nullptr) {
        const bool front = value == 10;
        SetActive(fntRenderer, front);
        if (front)
            fntRenderer->color.a = 1;
    }
    if (numberText != nullptr) {
        SetActive(numberText, true);
        SetLabelText(LabelFor(value));
        // A glow from OnRainbow may still be heading for the old value's text colour and would
        // overwrite the one set next.
        engine::KillTweensOf(Key(numberText));
        numberText->color = SkinManager::GetTextBlockColor(value);
    }
    if (renderer == nullptr)
        return;
    const Color bg = SkinManager::GetBlockColor(value);
    if (doAnim)
        engine::DOColor(*renderer, bg, COLOR_TIME).SetUpdate(true);
    else
        renderer->color = bg;
}

// Despite its name this does store num. It differs from SetNumber in that the tile's colour fades
// to the new value, and that it neither activates the tile nor sets the label's alpha itself.
void Block::DoAnimSetNumberWithoutActualySetNumber(int value) {
    PreSetNumber(value, true);
    num = value;
}

// Starts the colour change of a merge; num stays as it is until a later call sets the result.
// Without a partner the block counts from its own num: num 4 with offset 1 heads for the colour of
// 5.
void Block::OnStartMerge(Block* block, int offset) {
    const Block* source = block != nullptr ? block : this;
    UpdateSortingOrder(2);
    if (numberText != nullptr) {
        // Running label tweens are completed before the alpha goes to 0; a colour tween finished
        // afterwards would make the number visible again.
        engine::CompleteTweensOf(Key(numberText));
        engine::CompleteTweensOf(&numberText->transform());
        numberText->color.a = 0;
    }
    if (renderer == nullptr)
        return;
    engine::KillTweensOf(Key(renderer));
    // Summed as long long so the total cannot overflow before MergeColor checks its range.
    const long long index = static_cast<long long>(offset) + source->num;
    engine::DOColor(*renderer, MergeColor(index), COLOR_TIME).SetUpdate(true);
}

void Block::OnRainbow() {
    if (numberText == nullptr)
        return;
    engine::Transform& label = numberText->transform();
    // A shake ends on the scale it started from: finish the last one first.
    engine::CompleteTweensOf(&label);
    engine::DOShakeScale(label, 0.5f, Vec3{1, 1, 1}, 10, 90, true).SetUpdate(true);
    // A hidden label, such as the one on a rainbow tile, must stay hidden: RAINBOW_GLOW has alpha
    // 1 and would reveal it.
    if (numberText->color.a > 0) {
        engine::KillTweensOf(Key(numberText));
        numberText->color = RAINBOW_GLOW;
        engine::DOColor(*numberText, SkinManager::GetTextBlockColor(num), 0.5f).SetUpdate(true);
    }
}

void Block::UpdateTheme() {
    // A diamond-only block has no tile to recolour, and SetNumber would switch one on.
    if (!isCoin)
        SetNumber(num);
}

// Keeps the layers of one block in a fixed stack around its order. For order 1 the trail is at -1,
// the glow at 0, tile and frame at 1, front and rainbow pictures at 2, the number at 6 and the gem
// at 7.
void Block::UpdateSortingOrder(int order) {
    sortingOrder = order;
    if (trail != nullptr)
        trail->sortingOrder = order - 2;
    if (flashEffect != nullptr && flashEffect->bg != nullptr)
        flashEffect->bg->sortingOrder = order - 1;
    if (renderer != nullptr)
        renderer->sortingOrder = order;
    if (blockSelection != nullptr)
        blockSelection->sortingOrder = order;
    if (fntRenderer != nullptr)
        fntRenderer->sortingOrder = order + 1;
    if (rainbow != nullptr)
        rainbow->sortingOrder = order + 1;
    if (numberText != nullptr)
        numberText->sortingOrder = order + 5;
    if (diamondParent != nullptr) {
        // The gem is drawn from several pieces; all of them share its order.
        std::vector<engine::SpriteRenderer*> gem;
        diamondParent->GetComponentsInChildren(gem, true);
        for (engine::SpriteRenderer* piece : gem)
            piece->sortingOrder = order + 6;
    }
}

// --- diamonds ---

void Block::StopSparkle() {
    if (diamondStaEffect == nullptr)
        return;
    engine::KillTweensOf(diamondStaEffect);
    diamondStaEffect->localScale = {0, 0, 0};
}

// A couple of twinkles when the gem arrives, to catch the eye; then it rests, so a
// still board with a gem on it draws nothing.
void Block::StartSparkle() {
    if (diamondStaEffect == nullptr)
        return;
    StopSparkle();
    engine::Transform& sta = *diamondStaEffect;
    // One round takes 0.9 + 0.22 + 0.28 = 1.4 s, so two twinkles are over after 2.8 s. The
    // sequence is filed under the sparkle's transform, which is the key StopSparkle kills by.
    engine::DOSequence()
        .AppendInterval(0.9f)
        .Append(engine::DOScale(sta, 1.0f, 0.22f).SetEase(engine::Ease::OutBack))
        .Append(engine::DOScale(sta, 0.0f, 0.28f).SetEase(engine::Ease::InQuad))
        .SetLoops(SPARKLE_TWINKLES)
        .SetTarget(&sta)
        .SetLink(&sta.gameObject());
}

// Makes this a diamond-only block. Position and scale are reset because a pooled gem may still be
// small and in the corner from SetIsHasDiamond.
void Block::SetDiamond() {
    if (diamondParent != nullptr) {
        engine::KillTweensOf(&diamondParent->transform());
        diamondParent->transform().localScale = Vec3::One();
        diamondParent->SetActive(true);
    }
    if (diamond != nullptr) {
        diamond->transform().localPosition = {};
        diamond->transform().localScale = Vec3::One();
    }
    isCoin = true;
    StartSparkle();
}

void Block::SetIsHasDiamond(bool hasCoin, bool isAnim) {
    // Asking for the state the block already has changes nothing, so a gem in place does not pop
    // in or twinkle again.
    if (isHasCoin == hasCoin)
        return;
    if (diamondParent == nullptr) {
        isHasCoin = hasCoin;
        return;
    }
    engine::Transform& parent = diamondParent->transform();
    if (hasCoin) {
        isHasCoin = true;
        if (diamond != nullptr) {
            const engine::Vec2 tile = renderer != nullptr ? renderer->size : engine::Vec2{1, 0.5f};
            // Measured from the tile's centre: a 1 by 0.5 tile puts the gem at 0.5 - 0.14 = 0.36
            // across and 0.25 - 0.12 = 0.13 up.
            diamond->transform().localPosition = {tile.x / 2 - GEM_INSET_X,
                                                  tile.y / 2 - GEM_INSET_Y, 0};
            diamond->transform().localScale = Vec3::One() * GEM_ON_TILE_SCALE;
        }
        diamondParent->SetActive(true);
        engine::KillTweensOf(&parent);
        if (isAnim) {
            parent.localScale = {0, 0, 0};
            engine::DOScale(parent, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
        } else {
            parent.localScale = Vec3::One();
        }
        StartSparkle();
        return;
    }
    if (!isAnim) {
        isHasCoin = false;
        StopSparkle();
        diamondParent->SetActive(false);
        return;
    }
    // Two tweens in a row on one transform: it grows to 1.3 in 0.2 s, then from 0.3 s shrinks to
    // nothing by 0.5 s. isHasCoin turns false when the growth ends, the object is switched off
    // after the shrink.
    engine::KillTweensOf(&parent);
    engine::DOScale(parent, 1.3f, 0.2f).OnComplete([this] { isHasCoin = false; });
    engine::DOScale(parent, 0.0f, 0.2f).SetDelay(0.3f).OnComplete([this] {
        StopSparkle();
        diamondParent->SetActive(false);
    });
}

bool Block::FlyDiamond() {
    if (!isHasCoin)
        return false;
    const Vec3 from = diamond != nullptr ? diamond->transform().position() : transform().position();
    // Taken off without animation, so isHasCoin is false at once and a second call returns false
    // instead of reporting the same diamond again.
    SetIsHasDiamond(false, false);
    if (auto* gems = GemEffectManager::instance())
        gems->DoAnimSingleGem(from);
    return true;
}

// --- the shot ---

void Block::ResetBlockLocalPos() {
    if (renderer == nullptr)
        return;
    // The lift tween goes first; left running, it would raise the picture again after the reset.
    engine::KillTweensOf(&renderer->transform());
    renderer->transform().localPosition = {};
}

void Block::OnStartShoot() {
    canDrag = false;
    ResetBlockLocalPos();
    if (trail != nullptr) {
        trail->SetEnabled(true);
        trail->SetEmitting(true);
        // Drops points kept from an earlier flight, so the streak begins where this shot does.
        trail->Clear();
        Color c = renderer != nullptr ? renderer->color : Color::White();
        // A pure white tile says nothing about the block's colour, so the streak borrows the
        // number's.
        if (IsPureWhite(c) && numberText != nullptr)
            c = numberText->color;
        trail->startColor = c.WithAlpha(0.8f);
        trail->endColor = c.WithAlpha(0);
    }
    UpdateSortingOrder(1);
    GameEventLog::LogUseTap();
}

void Block::OnFinishShoot() {
    if (trail != nullptr)
        trail->SetEnabled(false);
}

// The block goes back to the pool only when it has shrunk away, and OnEnable gives it full scale
// again on its next use.
void Block::DoAnimDestroy() {
    engine::KillTweensOf(&transform());
    engine::DOScale(transform(), 0.0f, 0.4f).OnComplete([this] {
        if (auto* pool = GPoolManager::instance())
            pool->Despawn(&gameObject());
    });
}

void Block::OnReplay() {
    // Low enough for the whole stack: even the gem, 6 above the tile, ends up at -4.
    UpdateSortingOrder(-10);
}

// --- boosters ---

void Block::AfterSwapAnim(int magicIndex) {
    if (flashEffect == nullptr)
        return;
    SetActive(flashEffect, true);
    flashEffect->DoAnimFlash(magicIndex);
}

void Block::OnChooseToSwap() {
    AudioSystem::playEffect(SoundName::SELECT);
    if (blockSelection != nullptr) {
        SetActive(blockSelection, true);
        engine::KillTweensOf(Key(blockSelection));
        blockSelection->color = FrameColour().WithAlpha(0);
        engine::DOFade(*blockSelection, 1, SELECT_TIME).SetUpdate(true);
    }
    engine::KillTweensOf(&transform());
    // The whole block shrinks, not just the picture; OnUnChooseToSwap brings it back to 1, while
    // AfterSwap alone leaves the scale as it is.
    engine::DOScale(transform(), 0.9f, SELECT_TIME).SetUpdate(true);
}

void Block::OnUnChooseToSwap() {
    AfterSwap();
    engine::DOScale(transform(), 1.0f, SELECT_TIME).SetUpdate(true);
}

void Block::AfterSwap() {
    if (blockSelection == nullptr)
        return;
    engine::KillTweensOf(Key(blockSelection));
    // The frame's object is switched off only after the fade, or it would vanish at once.
    engine::DOFade(*blockSelection, 0, SELECT_TIME).SetUpdate(true).OnComplete([this] {
        SetActive(blockSelection, false);
    });
}

// --- dragging the current block ---

void Block::EnableDrag() {
    canDrag = true;
    // Order 10 lifts the block above resting ones at 1 and merging ones at 2. While a booster's
    // cover is up, the order is left alone.
    if (!BoosterAnimHelper::IsCoverUp())
        UpdateSortingOrder(10);
}

bool Block::DragAllowed() const {
    const GameManager* gm = GameManager::instance();
    if (gm == nullptr || gm->GameState() != State::Playing || gm->IsDoingAnimShoot())
        return false;
    return gm->Parts().screens->IsInGame();
}

bool Block::IsOverSprite() const {
    const engine::Camera* camera = engine::Camera::main();
    const GameManager* gm = GameManager::instance();
    return camera != nullptr && gm != nullptr &&
           PointerOverPicture(camera->ScreenToWorldPoint(gm->TouchPosition()));
}

// Tests an upright box around the picture, edges included, and ignores rotation. World scale
// counts, so a tile 1 wide at scale 0.9 reaches 0.45 to each side; fabs keeps a mirrored picture
// from getting a negative size.
bool Block::PointerOverPicture(Vec3 world) const {
    if (renderer == nullptr)
        return false;
    const engine::Transform& picture = renderer->transform();
    const Vec3 centre = picture.position();
    const Vec3 scale = picture.lossyScale();
    const float halfW = renderer->size.x * std::fabs(scale.x) / 2;
    const float halfH = renderer->size.y * std::fabs(scale.y) / 2;
    return std::fabs(world.x - centre.x) <= halfW && std::fabs(world.y - centre.y) <= halfH;
}

void Block::OnStartDrag() {
    if (renderer != nullptr) {
        engine::Transform& picture = renderer->transform();
        engine::KillTweensOf(&picture);
        // Lifts the picture inside the block while Update moves the block itself, so the two do
        // not fight over one position. ResetBlockLocalPos takes the lift back.
        engine::DOLocalMoveY(picture, DRAG_LIFT, DRAG_LIFT_TIME);
    }
    GameEventLog::LogUseDrag();
}

void Block::Update() {
    // The cheap test first: most blocks on the board can never be dragged, and the
    // manager's lookup runs for every block every frame otherwise.
    if (!canDrag || !DragAllowed()) {
        beingDragged = false;
        return;
    }
    // The board's touch, as the touch panel handed it to the controller.
    const GameManager* gm = GameManager::instance();
    if (gm == nullptr || !gm->TouchHeld()) {
        beingDragged = false;
        return;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr)
        return;
    const Vec3 pointer = camera->ScreenToWorldPoint(gm->TouchPosition());
    // The pointer has to be over the picture only to begin. From then on the block follows it
    // anywhere until the touch ends or dragging is no longer allowed, and OnStartDrag runs once
    // per drag.
    if (!beingDragged && PointerOverPicture(pointer)) {
        beingDragged = true;
        OnStartDrag();
    }
    if (beingDragged)
        transform().SetPosition({pointer.x, pointer.y, 0});
}

}  // namespace blendrix
