/*
 * Polls the ad stage and turns what it reports into the overlay: Update pumps the stage, opens or
 * closes the panel to match Showing(), and runs the countdown. The overlay answers the stage when
 * the ad's early close time comes, when its full length has run, or when the close control is
 * used, and it hides the panel before each answer. Build makes the whole tree once and leaves it
 * hidden, so later showings only change texts, fills and visibility. With no stage set, Update
 * does nothing.
 */
#include "screens/ad/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "platform/AdStage.h"
#include "ui/ScreenKit.h"

namespace blendrix {

namespace {
using engine::Color;

// Kept in the engine's globals, so the stage can be set before an overlay exists.
struct StageStatics {
    AdStage* stage = nullptr;
};

// The ad is the network's content, not the game's: its own colours, whatever the skin.
const Color SCREEN = Color::FromHex("#07080D");
const Color CARD = Color::FromHex("#F4F1EA");
const Color CARD_INK = Color::FromHex("#1B1F2B");
const Color ACCENT = Color::FromHex("#FFB547");
const Color MUTED = Color::FromHex("#FFFFFFB0");
const Color TRACK = Color::FromHex("#FFFFFF26");

constexpr float RING_DIAMETER = 200;
constexpr float BAR_WIDTH = 860;
}  // namespace

void AdOverlay::UseStage(AdStage* stage) {
    engine::Engine::Get().Globals<StageStatics>().stage = stage;
}

// Unlike UseStage, this copes with having no engine and then returns null.
AdStage* AdOverlay::Stage() {
    engine::Engine* eng = engine::Engine::TryGet();
    return eng != nullptr ? eng->Globals<StageStatics>().stage : nullptr;
}

AdOverlay* AdOverlay::Build(engine::Scene& scene) {
    engine::Canvas* canvas = engine::CreateCanvas(scene, "AdOverlay", SORTING_ORDER);
    auto* overlay = canvas->gameObject().AddComponent<AdOverlay>();
    engine::Transform* root = &canvas->transform();

    engine::UIImage* screen = kit::Backdrop(scene, root, SCREEN);
    screen->gameObject().name = "AdScreen";
    engine::Transform* s = &screen->transform();
    // Only this backdrop is switched off between ads. The component sits on the canvas object
    // above it, which stays active so that Update can go on polling the stage.
    overlay->panel = &screen->gameObject();

    engine::UIImage* badge =
        kit::Panel(scene, s, "AdBadge", {{0, 1}, {110, -110}, {120, 70}}, ACCENT, 18);
    kit::Label(scene, &badge->transform(), "AdBadgeText", "AD", 44, CARD_INK,
               {{0.5f, 0.5f}, {0, 0}, {120, 70}});
    overlay->txtTitle =
        kit::Label(scene, s, "AdTitle", "SPONSORED", 44, MUTED, {{0.5f, 1}, {0, -110}, {560, 70}});
    // Neither the close nor the link is where a key held through the ad's arrival may land.
    kit::IconButton(scene, s, "OnAdCloseClicked", Icon::Close, TRACK, Color::White(),
                    {{1, 1}, {-110, -110}, {110, 110}}, [overlay] { overlay->OnAdCloseClicked(); })
        ->firstFocusable = false;

    // The "creative": a card with a product shot and a tag line.
    engine::UIImage* card =
        kit::Panel(scene, s, "AdCard", {{0.5f, 0.5f}, {0, 160}, {860, 980}}, CARD, 56);
    engine::Transform* c = &card->transform();
    engine::UIImage* hero =
        kit::Panel(scene, c, "AdHero", {{0.5f, 1}, {0, -300}, {740, 520}}, ACCENT, 40);
    kit::IconImage(scene, &hero->transform(), "AdHeroIcon", Icon::Play, CARD_INK,
                   {{0.5f, 0.5f}, {0, 0}, {220, 220}});
    kit::Label(scene, c, "AdHeadline", "Your game, your break", 62, CARD_INK,
               {{0.5f, 0}, {0, 300}, {780, 90}});
    engine::UILabel* tag = kit::Label(scene, c, "AdTagline", "A message from our sponsors", 42,
                                      CARD_INK.WithAlpha(0.7f), {{0.5f, 0}, {0, 200}, {780, 70}});
    tag->bold = false;
    // Opens the ad's link; an ad that leads nowhere shows no such button.
    engine::Button* install = kit::TextButton(scene, c, "AdInstall", "LEARN MORE", CARD_INK,
                                              Color::White(), {{0.5f, 0}, {0, 90}, {460, 110}}, [] {
                                                  // The stage is looked up at the click, not captured
                                                  // when the button is built.
                                                  if (AdStage* stage = Stage())
                                                      stage->Click();
                                              });
    install->firstFocusable = false;
    overlay->learnMore = &install->gameObject();

    // The countdown: a ring with the seconds left, and a bar along the bottom.
    engine::UIImage* track =
        engine::CreateImage(scene, "AdRingTrack", s, TRACK, engine::ShapeKind::Ring);
    kit::Place(track, {{0.5f, 0}, {0, 390}, {RING_DIAMETER, RING_DIAMETER}});
    track->thickness = 16;
    track->raycastTarget = false;
    // Lies in the same box as the track, so the track shows through where the ring has drained.
    overlay->imgRing = engine::CreateImage(scene, "AdRing", s, ACCENT, engine::ShapeKind::Ring);
    kit::Place(overlay->imgRing, {{0.5f, 0}, {0, 390}, {RING_DIAMETER, RING_DIAMETER}});
    overlay->imgRing->thickness = 16;
    overlay->imgRing->fillMethod = engine::FillMethod::Radial360;
    overlay->imgRing->raycastTarget = false;
    // The "5" is a placeholder; the first Refresh of each showing overwrites it.
    overlay->txtCount =
        kit::Label(scene, s, "AdCount", "5", 90, Color::White(), {{0.5f, 0}, {0, 390}, {180, 120}});
    overlay->txtCaption =
        kit::Label(scene, s, "AdCaption", "", 40, MUTED, {{0.5f, 0}, {0, 240}, {940, 60}});
    overlay->txtHint =
        kit::Label(scene, s, "AdHint", "", 36, MUTED, {{0.5f, 0}, {0, 180}, {940, 56}});
    overlay->txtHint->bold = false;
    engine::UIImage* barTrack =
        kit::Panel(scene, s, "AdBarTrack", {{0.5f, 0}, {0, 110}, {BAR_WIDTH, 14}}, TRACK, 7);
    barTrack->raycastTarget = false;
    overlay->imgBar =
        kit::Panel(scene, s, "AdBar", {{0.5f, 0}, {0, 110}, {BAR_WIDTH, 14}}, ACCENT, 7);
    overlay->imgBar->fillMethod = engine::FillMethod::Horizontal;
    overlay->imgBar->raycastTarget = false;

    // Starts hidden, in step with visible being false.
    overlay->panel->SetActive(false);
    return overlay;
}

// Every frame while an ad plays (its countdown moves); otherwise when the network has
// something to hand over.
int64_t AdOverlay::WakeInMicros(const engine::TimeState& time) const {
    if (visible)
        return 0;
    const AdStage* stage = Stage();
    if (stage == nullptr)
        return engine::NO_WAKE;
    // Asked on the same unscaled clock that Pump is given, so both measure due times alike.
    const double due = stage->SecondsUntilWork(engine::MicrosToSeconds(time.unscaledMicros));
    // A negative answer means there is nothing to wake for; zero or more becomes a wake delay.
    return due < 0 ? engine::NO_WAKE : engine::DeadlineWakeMicros(due);
}

void AdOverlay::Update() {
    AdStage* stage = Stage();
    if (stage == nullptr)
        return;
    // Pumped before Showing is read, so an ad handed over in this frame can also open in it.
    stage->Pump(engine::MicrosToSeconds(engine::Engine::Get().time.unscaledMicros));
    const AdShowing* ad = stage->Showing();
    // The stage has no ad any more, so an open panel closes without giving an answer.
    if (ad == nullptr) {
        if (visible)
            Hide();
        return;
    }
    if (!visible)
        Show(*ad);
    if (ad->waitsForAnswer)
        return;
    // Real time: the ad plays on whatever the board's clock does.
    elapsed += engine::Time::unscaledDeltaTime();
    // A negative closesAfter turns the early close off. For a 5 s ad with closesAfter 2, the first
    // frame at or past 2 s answers Closed; with -1 the ad runs to 5 s and answers Watched. This
    // test comes first, so Closed wins if one long frame passes both limits.
    if (ad->closesAfter >= 0 && elapsed >= ad->closesAfter) {
        // Hidden before the answer, so whatever the answer sets off finds the overlay already
        // down. The return then keeps the ad from being read after the stage has been told it is
        // over.
        Hide();
        stage->Answer(AdAnswer::Closed);
        return;
    }
    if (elapsed >= ad->seconds) {
        Hide();
        stage->Answer(AdAnswer::Watched);
        return;
    }
    Refresh(*ad);
}

void AdOverlay::OnAdCloseClicked() {
    // A click that arrives after the ad has ended must not give a second answer.
    if (!visible)
        return;
    Hide();
    if (AdStage* stage = Stage())
        stage->Answer(AdAnswer::Closed);
}

void AdOverlay::Show(const AdShowing& ad) {
    visible = true;
    elapsed = 0;
    // No real count is negative, so the first Refresh writes the texts even if the last ad stopped
    // on the same number.
    shownNumber = -1;
    const bool video = ad.kind == AdShowKind::RewardedVideo;
    txtTitle->text = video ? "REWARDED VIDEO" : "SPONSORED";
    txtHint->text = video ? "Closing now forfeits the reward" : "";
    learnMore->SetActive(!ad.link.empty());
    panel->SetActive(true);
    Refresh(ad);
}

void AdOverlay::Hide() {
    visible = false;
    panel->SetActive(false);
}

void AdOverlay::Refresh(const AdShowing& ad) {
    // The floor keeps the division below defined for an ad of zero length.
    const float length = std::max(ad.seconds, 0.001f);
    const float done = std::clamp(elapsed / length, 0.0f, 1.0f);
    imgRing->fillAmount = 1 - done;
    imgBar->fillAmount = done;
    // Rounded up, so a started second still counts. For a 5 s ad at 1.2 s, the bar is at 0.24, the
    // ring at 0.76 and the number is 4.
    const int left = std::max(0, static_cast<int>(std::ceil(length - elapsed)));
    // The fills above move on every call, but the texts are rebuilt only when the whole number
    // changes.
    if (left == shownNumber)
        return;
    shownNumber = left;
    txtCount->text = std::to_string(left);
    const bool video = ad.kind == AdShowKind::RewardedVideo;
    txtCaption->text = ad.waitsForAnswer
                           ? "Waiting for an answer: ad watch, ad close or ad fail"
                           : (video ? "Reward in " : "Ad ends in ") + std::to_string(left) + " s";
}

}  // namespace blendrix
